#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class LetterBox;

// The tap target over a box while the hammer is chosen.
class HammerPowerupTarget : public engine::Behaviour {
 public:
  void HammerTargetLetterBox();
  void CheckForActiveLetterBox();
  void TutorialDown();
  void TutorialUp();

  engine::Ref<LetterBox> targetLetterBox;
};

}  // namespace game
