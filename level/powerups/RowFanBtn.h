#pragma once

#include "board/TutorialHandlers.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace game {

// A row's fan target: a tap fans that row. A tutorial's first tap on it fans the first row
// the tutorial's way and tells the step.
class RowFanBtn : public engine::Behaviour, public ITutorialUpHandler {
 public:
  void ExecuteFanTargets() { fanTargets.Invoke(); }
  void TutorialUp() override;
  void ExecuteTutorialFanTarget();

  // The fan of its row.
  engine::UIEvent<> fanTargets;
};

}  // namespace game
