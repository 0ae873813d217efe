#pragma once

namespace game {

class AirplaneFlyby;

// The game scene's location picture and its new-location postcard, which the home's scenes
// build: the game scene instantiates the object template kTemplate under its canvas (beside
// its "Background" image) and talks to it through this.
class ILocationChanger {
 public:
  static constexpr const char* kTemplate = "Location Changer";
  virtual ~ILocationChanger() = default;
  // Announces the current level's location with the postcard (in the game scene, always).
  virtual void DisplayBgChange(bool isInHomeScene) = 0;
  // Closes the postcard; outside the home the game scene then loads afresh.
  virtual void FadePopup(bool isInHomeScene) = 0;
  // Fades the postcard's fact panel in (the airplane has arrived).
  virtual void FadeInFact() = 0;
  // The airplane that brings the player there: while it flies, the fact waits for its end.
  virtual void SetFlyby(AirplaneFlyby* flyby) = 0;
};

}  // namespace game
