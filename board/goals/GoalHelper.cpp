/*
 * Passes a tapped box's kind and transform to the goal manager, if there is one.
 */
#include "board/goals/GoalHelper.h"

#include "board/goals/GoalManager.h"

namespace game {

void GoalHelper::DisplayGoal() {
  if (GoalManager* goals = GoalManager::instance.get()) goals->DisplayGoalDescription(goalName, &transform());
}

}  // namespace game
