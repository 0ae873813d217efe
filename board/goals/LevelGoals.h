#pragma once

#include <array>
#include <optional>
#include <vector>

#include "board/BoardServices.h"
#include "board/Level.h"
#include "board/goals/GoalNames.h"

namespace game {

struct GoalTarget {
  GoalNames kind;
  int target = 0;
  bool operator==(const GoalTarget&) const = default;
};

// What a level is played for, as the goal manager sets it up: the counted
// goals in its order (SCORE, WORD3 to WORD6, STREAK, WORDS, then FULL with
// every box of the board) and the per-row targets of the row goal. A target of
// 0 or less is no goal. The daily challenge is played for 1500 points alone.
struct LevelGoals {
  static constexpr int kDailyScoreGoal = 1500;

  std::vector<GoalTarget> numberGoals;
  std::optional<std::array<int, 4>> rowTargets;

  static LevelGoals For(const Level& level, GameModes mode);
  // The full board's target: every letter box of the level.
  static int BoardBoxes(const Level& level);
};

}  // namespace game
