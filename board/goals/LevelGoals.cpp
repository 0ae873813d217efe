/*
 * Translates a level's win conditions into a list of goals without touching any game state. Daily
 * mode returns early with its score goal, so the level's own conditions are not read there.
 */
#include "board/goals/LevelGoals.h"

#include <algorithm>

namespace game {

int LevelGoals::BoardBoxes(const Level& level) {
  int boxes = 0;
  for (const RowDefinition& row : level.rowDefinition) boxes += row.spaceCount;
  return boxes;
}

LevelGoals LevelGoals::For(const Level& level, GameModes mode) {
  LevelGoals goals;
  if (mode == GameModes::Daily) {
    goals.numberGoals.push_back({SCORE, kDailyScoreGoal});
    return goals;
  }
  const std::pair<GoalNames, int> counted[] = {
      {SCORE, level.winCondition_score},           {WORD3, level.winCondition_3CardWordsCount},
      {WORD4, level.winCondition_4CardWordsCount}, {WORD5, level.winCondition_5CardWordsCount},
      {WORD6, level.winCondition_6CardWordsCount}, {STREAK, level.winCondition_streakCount},
      {WORDS, level.winCondition_wordCount}};
  for (const auto& [kind, target] : counted) {
    if (target > 0) goals.numberGoals.push_back({kind, target});
  }
  if (level.winCondition_vorna && BoardBoxes(level) > 0)
    goals.numberGoals.push_back({FULL, BoardBoxes(level)});
  if (level.winCondition_wordsInRows) {
    // Rows the level lacks keep 0, rows past the fourth are dropped and negative counts become 0:
    // three rows with 2, -1 and 1 give {2, 0, 1, 0}.
    std::array<int, 4> targets{};
    const std::size_t rows = std::min<std::size_t>(level.rowDefinition.size(), targets.size());
    for (std::size_t i = 0; i < rows; ++i)
      targets[i] = std::max(0, level.rowDefinition[i].winCondition_wordsInRowCount);
    goals.rowTargets = targets;
  }
  return goals;
}

}  // namespace game
