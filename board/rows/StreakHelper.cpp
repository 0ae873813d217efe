/*
 * Counts a streak up or back to zero, reports each change to the goals and keeps the prior count
 * for undo.
 */
#include "board/rows/StreakHelper.h"

#include "board/BoardServices.h"
#include "board/goals/GoalManager.h"
#include "board/turn/UndoManager.h"

namespace game {

void StreakHelper::StreakIncreased() {
  if (GoalManager* goals = GoalManager::instance.get()) goals->UpdateAndApplyValueToAllGoals(STREAK, 1, -1);
  BoardServices::UpdateMissionProgress(STREAK, 1);
  previousStreakCount = streakCount;
  ++streakCount;
  RegisterUndo();
}

void StreakHelper::StreakBroken() {
  if (streakCount == 0) return;
  // Takes the whole streak back, -4 after four, so it must run before streakCount is cleared.
  if (GoalManager* goals = GoalManager::instance.get())
    goals->UpdateAndApplyValueToAllGoals(STREAK, -streakCount, -1);
  previousStreakCount = streakCount;
  streakCount = 0;
  RegisterUndo();
}

void StreakHelper::RegisterUndo() { UndoManager::Register(this); }

}  // namespace game
