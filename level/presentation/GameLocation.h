#pragma once

namespace engine {
class GameObject;
}

namespace game {

class GameManager;

// The game scene's travel pieces: the location changer over the background (when the home's
// scenes are in the build) and the airplane that flies to the tutorial's new location.
class GameLocation {
 public:
  static void Build(engine::GameObject* canvas, GameManager* game);
};

}  // namespace game
