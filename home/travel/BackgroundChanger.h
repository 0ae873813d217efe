#pragma once
#include <functional>
#include <string>

#include "app/extensions/OwnedListeners.h"
#include "app/records/BackgroundImageData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/presentation/LocationChanger.h"
#include "tween/flyby/AirplaneFlyby.h"

namespace game {

// Picks the scene's background from the player's location and, when the player has reached a
// new location, announces it with the new-location postcard. The location shown last is kept
// in "displayedChanged", so the home keeps the old location until the postcard announced the
// new one.
class BackgroundChanger : public engine::Behaviour, public ILocationChanger {
 public:
  // Set by the scene.
  engine::Ref<engine::Image> target;
  bool displayBgChange = false;
  // Builds the new-location popup (with its NewLocationPopup) under the parent.
  std::function<engine::GameObject*(engine::GameObject* parent)> popupTemplate;
  // Fired when a background is in place and changes are not announced.
  OwnedListeners onLoadComplete;
  // The home's location plate, which names the location the background shows.
  engine::Ref<engine::Text> locationName;
  engine::Ref<engine::Text> locationSubTitle;
  // The airplane that brings the player to a new location; its end fades the fact panel in.
  engine::Ref<AirplaneFlyby> flyby;

  // State.
  engine::Ref<engine::GameObject> popupObject;
  bool shouldDisplayNewBG = false;
  engine::Ref<engine::Image> popupImage;

  void Awake() override { ChangeBg(); }

  void ChangeBg();
  // Announces a location change when there is one.
  void DisplayBgChange(bool isInHomeScene) override;
  // Closes the popup: the card fades, the background clears to white, the chain goes on.
  void FadePopup(bool isInHomeScene) override;
  void FadeInFact() override;
  void SetFlyby(AirplaneFlyby* plane) override { flyby = plane; }
  void DestroyPopup();
  void ChangeBgAfterLogin(const std::string& bgId);
  bool ShouldDisplayNewBG() const { return shouldDisplayNewBG; }

  // The location of a level and the record of a location, from the shipped list.
  static std::string BackgroundIdFor(int level);
  static std::optional<BackgroundImageData> LocationOf(const std::string& backgroundId);
  // A "Prob_" picture's variant: the id with "2" appended when the roll (0 to 99) is below the
  // percentage written at its characters 5 and 6; any other id as it is.
  static std::string VariantOf(const std::string& id, int roll);

 private:
  bool InScene(const char* name) const;
  void Load(const std::string& id, bool announce);
  engine::Routine DisplayNewBg(std::string bgID, bool isInHomeScene);
  void FireLoadComplete();
  void NamePlate(const std::string& id);
  // The airplane is flying, or the reward's claim in front ends in its flight.
  bool PlaneWillArrive() const;
};

}  // namespace game
