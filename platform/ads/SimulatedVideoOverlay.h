#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace platform {

// The screen shown while a simulated rewarded video plays: a dark page over the game with
// its title, the seconds left and a close button; a tap elsewhere counts as a click on the ad.
// It moves the video on with game time.
class SimulatedVideoOverlay : public engine::Behaviour {
 public:
  void Awake() override;
  void Update() override;
  void Close();
  void Click();
  double RemainingSeconds() const;

 private:
  void ShowSecondsLeft();
  engine::Ref<engine::Text> countdown_;
};

}  // namespace platform
