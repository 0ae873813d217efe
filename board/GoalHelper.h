#pragma once

#include "board/GoalNames.h"
#include "engine/core/Behaviour.h"

namespace game {

// The tag every goal box carries: its kind and its place from the left.
class GoalHelper : public engine::Behaviour {
 public:
  void SetGoalName(GoalNames name) { goalName = name; }
  GoalNames GetGoalName() const { return goalName; }
  void SetLeftToRightOrder(int order) { leftToRightOrder = order; }
  int GetLeftToRightOrder() const { return leftToRightOrder; }
  // The player tapped the box.
  void DisplayGoal();

  GoalNames goalName = SCORE;
  int leftToRightOrder = -1;
};

}  // namespace game
