#pragma once

#include "board/TutorialHandlers.h"
#include "engine/core/Behaviour.h"

namespace game {

class LetterBox;

// The tap target over a box while the hammer is chosen.
class HammerPowerupTarget : public engine::Behaviour, public ITutorialUpHandler, public ITutorialDownHandler {
 public:
  void HammerTargetLetterBox();
  void CheckForActiveLetterBox();
  void TutorialDown() override;
  void TutorialUp() override;

  engine::Ref<LetterBox> targetLetterBox;
};

}  // namespace game
