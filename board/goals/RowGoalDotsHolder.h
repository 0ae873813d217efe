#pragma once

#include <vector>

#include "board/goals/IGoalBox.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

// The progress dots beside a board row; each dot's first child is its lit mark.
class RowGoalDotsHolder : public engine::Behaviour, public IRowGoalDots {
 public:
  void ActivateNumberOfDots(int dotsCount) override;
  void ActivateDot() override;
  void DeactivateDot() override;

  std::vector<engine::Ref<engine::GameObject>> dots;
  int nextDotToActivate = 0;

 private:
  engine::GameObject* LitMark(int dot) const;
  void Scale(engine::GameObject* mark, float from, float to, bool hideAtEnd);
};

}  // namespace game
