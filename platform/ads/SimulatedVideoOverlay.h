#pragma once
#include "engine/core/Behaviour.h"

namespace platform {

// The object shown while a simulated rewarded video plays: it moves the video on with
// game time and offers the player's two actions, close and click.
class SimulatedVideoOverlay : public engine::Behaviour {
 public:
  void Update() override;
  void Close();
  void Click();
  double RemainingSeconds() const;
};

}  // namespace platform
