#pragma once

#include "board/goals/GoalNames.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace game {

// The tag every goal box carries: its kind and its place from the left. A tap on the box
// asks for the goal's description.
class GoalHelper : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void SetGoalName(GoalNames name) { goalName = name; }
  GoalNames GetGoalName() const { return goalName; }
  void SetLeftToRightOrder(int order) { leftToRightOrder = order; }
  int GetLeftToRightOrder() const { return leftToRightOrder; }
  // The player tapped the box.
  void DisplayGoal();
  void OnPointerClick(engine::PointerEventData&) override { DisplayGoal(); }

  GoalNames goalName = SCORE;
  int leftToRightOrder = -1;
};

}  // namespace game
