/*
 * Passes a tapped box's goal name and transform to the goal manager, or does nothing without one.
 */
#include "board/GoalHelper.h"

#include "board/GoalManager.h"

namespace game {

void GoalHelper::DisplayGoal() {
  if (GoalManager* goals = GoalManager::instance.get()) goals->DisplayGoalDescription(goalName, &transform());
}

}  // namespace game
