#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace game {

// Draws attention to a button: every 5 s it swings between -10 and about +10 degrees ten times,
// then settles back upright.
class BtnWiggle : public engine::Behaviour {
 public:
  void OnEnable() override;
  // The swing goes with the loop, so a new enabling never runs two at once.
  void OnDisable() override;

 private:
  engine::Routine WiggleLoop();
  int32_t swingId_ = 0, settleId_ = 0;
};

}  // namespace game
