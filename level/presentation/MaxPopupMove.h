#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// A popup of the Revaved that belongs to the level being played: once shown it moves onto the
// background canvas and it is gone when the level is won.
class MaxPopupMove final : public engine::Behaviour {
 public:
  void OnEnable() override;

 private:
  engine::Routine DestroyAtWin();
  engine::RoutineHandle waitForWin_;
};

}  // namespace game
