/*
 * Checks how a level's win conditions and the game mode become the list of goals to play. Targets
 * of zero or less yield no goal, and the daily mode replaces whatever the level asks for.
 */
#include "board/goals/LevelGoals.h"

#include <gtest/gtest.h>

namespace game {
namespace {

Level RowsOf(std::vector<int> spaces) {
  Level level;
  for (int s : spaces) level.rowDefinition.push_back(RowDefinition{s, false, {}, 0});
  return level;
}

TEST(LevelGoals, CountedGoalsComeInTheGoalManagersOrderAndSkipZeroTargets) {
  Level level = RowsOf({5, 5, 4});
  level.winCondition_wordCount = 5;
  level.winCondition_score = 300;
  level.winCondition_3CardWordsCount = 2;
  level.winCondition_6CardWordsCount = -1;
  level.winCondition_streakCount = 3;
  level.winCondition_vorna = true;
  const LevelGoals goals = LevelGoals::For(level, GameModes::Normal);
  // The score comes first although the word count was set before it. FULL takes its target from
  // the row spaces, 5 + 5 + 4 = 14, and the target of -1 gives no WORD6 entry.
  EXPECT_EQ(goals.numberGoals,
            (std::vector<GoalTarget>{{SCORE, 300}, {WORD3, 2}, {STREAK, 3}, {WORDS, 5}, {FULL, 14}}));
  EXPECT_FALSE(goals.rowTargets);
}

TEST(LevelGoals, TheRowGoalTakesEachRowsTargetAndReadsANegativeOneAsNone) {
  Level level = RowsOf({3, 4, 5});
  level.winCondition_wordsInRows = true;
  level.rowDefinition[0].winCondition_wordsInRowCount = 2;
  level.rowDefinition[2].winCondition_wordsInRowCount = -3;
  const LevelGoals goals = LevelGoals::For(level, GameModes::Normal);
  ASSERT_TRUE(goals.rowTargets);
  // Row 1 sets no target, row 2 has a negative one and there is no fourth row, so all three read
  // 0.
  EXPECT_EQ(*goals.rowTargets, (std::array<int, 4>{2, 0, 0, 0}));
  EXPECT_TRUE(goals.numberGoals.empty());
}

TEST(LevelGoals, TheDailyChallengeIsPlayedForFifteenHundredPointsWhateverTheLevelSays) {
  // A missing, a lower and a higher score target all end at 1500, so the level's own value is
  // replaced and not raised or capped.
  for (int score : {0, 40, 5000}) {
    Level level = RowsOf({4});
    level.winCondition_score = score;
    level.winCondition_wordCount = 3;
    level.winCondition_wordsInRows = true;
    const LevelGoals goals = LevelGoals::For(level, GameModes::Daily);
    EXPECT_EQ(goals.numberGoals, (std::vector<GoalTarget>{{SCORE, 1500}})) << score;
    EXPECT_FALSE(goals.rowTargets) << score;
  }
}

}  // namespace
}  // namespace game
