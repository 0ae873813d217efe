#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

class HomeSceneCode;

// The home screen's location: the background that follows the player's journey and the
// postcard that announces a new location.
class LocationView {
 public:
  // After the location plate is built: the changer names the location it shows there.
  static void Attach(engine::GameObject* canvas, engine::Image* background, HomeSceneCode* home);
  // The new-location postcard under the parent (child 0 the card, whose child 0 is its picture;
  // child 1 the fact panel).
  static engine::GameObject* BuildPopup(engine::GameObject* parent);
  // Registers the game scene's location changer (ILocationChanger::kTemplate): built beside
  // the scene's "Background" image, it picks that image's picture and shows the postcard.
  static void Register();
};

}  // namespace game
