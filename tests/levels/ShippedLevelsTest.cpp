/*
 * Checks the shipped levels twice, at different cost. Data first: levels 1 to 150 are loaded by
 * number and must fit the board, have a goal and bring in special cards no earlier than the
 * generator's thresholds. Then play: for six sample numbers the bot looks for a deal it wins, the
 * game is seeded the same, and the deal is replayed by taps until the win is on screen.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/goals/LevelGoals.h"
#include "level/game/LevelCheck.h"
#include "platform/assets/Assets.h"
#include "tests/levels/BotOnTheBoard.h"

namespace game {
namespace {

using testing_support::FirstWonDeal;
using testing_support::GameSceneFixture;
using testing_support::ReplayOnTheBoard;
using testing_support::SeededRules;
using testing_support::ShippedBot;

// Held from both sides: levels 1 to 150 must load and level151 must not exist. Adding a level
// therefore means raising this number.
constexpr int kLevels = 150;

std::optional<Level> Shipped(int number) {
  const std::optional<std::string> text = platform::Assets::LoadText("level" + std::to_string(number));
  if (!text) return std::nullopt;
  return Level::FromJson(*text);
}

TEST(ShippedLevels, EveryLevelLoadsFitsTheBoardAndKeepsTheRulesOfTheEarlyLevels) {
  vtest::TestApp app;
  // The threshold checks in the loop sit behind conditions. These collect what was really met, so
  // that a set of levels without a single lock, say, cannot pass unnoticed.
  std::set<GoalNames> kinds;
  bool locks = false, multipliers = false, twoLetterCards = false;
  for (int n = 1; n <= kLevels; ++n) {
    SCOPED_TRACE("level" + std::to_string(n));
    const std::optional<Level> level = Shipped(n);
    ASSERT_TRUE(level);
    EXPECT_EQ(CheckLevelFits(*level, 4, 6, false), std::nullopt);
    EXPECT_EQ(level->levelNumber, n);
    const LevelGoals goals = LevelGoals::For(*level, GameModes::Normal);
    EXPECT_TRUE(!goals.numberGoals.empty() || goals.rowTargets) << "a level without goals is won at once";
    for (const GoalTarget& goal : goals.numberGoals) kinds.insert(goal.kind);
    // Row targets are held apart from numberGoals, so their kind is added by hand for the
    // comparison with the whole set after the loop.
    if (goals.rowTargets) kinds.insert(ROWWORDS);
    // Two-letter cards from their tutorial's level on, multiplier cards from theirs, locks from the
    // zodezaz's.
    if (!level->deckOverride && !level->deck_excludeDoubleLetterCards) {
      EXPECT_GE(n, LevelGenerator::kTwoLetterCardsFrom);
      twoLetterCards = true;
    }
    if (level->deck_doubleLetterCardsCount + level->deck_tripleLetterCardsCount > 0) {
      EXPECT_GE(n, LevelGenerator::kMultipliersFrom);
      multipliers = true;
    }
    for (const RowDefinition& row : level->rowDefinition) {
      for (const std::optional<StartingCard>& card : row.startingCards) {
        if (!card) continue;
        EXPECT_NE(card->letter, "Q");
        if (card->modifier == "lock") {
          EXPECT_GE(n, LevelGenerator::kLocksFrom);
          EXPECT_GE(card->modifierRequirement, 1);
          locks = true;
        }
        // Any modifier other than a lock is held to the multiplier threshold. Such starting cards
        // do not set the multipliers flag; the deck counts above do.
        if (!card->modifier.empty() && card->modifier != "lock") {
          EXPECT_GE(n, LevelGenerator::kMultipliersFrom);
        }
      }
    }
  }
  EXPECT_FALSE(platform::Assets::LoadText("level" + std::to_string(kLevels + 1)));
  EXPECT_EQ(kinds, (std::set<GoalNames>{SCORE, WORD3, WORD4, WORD5, WORD6, WORDS, STREAK, ROWWORDS, FULL}));
  EXPECT_TRUE(locks && multipliers && twoLetterCards);
}

// A sample across the travel: a plain early level, locks and streaks, multiplier cards, two-letter cards.
class BotWinsOnTheBoard : public ::testing::TestWithParam<int> {};

TEST_P(BotWinsOnTheBoard, ItsDealPlayedByTapsWinsTheLevel) {
  const int number = GetParam();
  GameSceneFixture scene;
  const std::optional<Level> level = Shipped(number);
  ASSERT_TRUE(level);
  const std::optional<std::uint32_t> seed = FirstWonDeal(*level, GameModes::Normal);
  ASSERT_TRUE(seed) << "the bot wins none of the first deals";
  const DealResult deal = ShippedBot().PlayRecorded(*level, GameModes::Normal, *seed);
  ASSERT_TRUE(deal.won);

  // Declared before Play so that the first deal draws from it, and alive until the test ends.
  SeededRules rules(*seed);
  ASSERT_TRUE(scene.Play(number));
  ReplayOnTheBoard(scene, deal);
  EXPECT_TRUE(scene.gm().GetWonStatus());
  EXPECT_EQ(static_cast<int>(scene.gm().GetCreatedWords().size()), deal.words);
  // Equal words and equal cards left show that game and bot agree on the whole course, not just on
  // the win.
  EXPECT_EQ(scene.gm().GetGameDeck()->GetDeckSizeRemaining(), deal.cardsLeft);
  // The player sees the level cleared.
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        // The dialog pointer is tested before it is followed, as it may still be null while the
        // win plays out.
        return scene.gm().levelClearedDialog &&
               scene.gm().levelClearedDialog->gameObject()->activeInHierarchy();
      },
      6.f));
  // A win stores the number after the one played: level 6 leaves 7. Level 150 leaves 151, a number
  // without a level asset.
  EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), number + 1);
}

INSTANTIATE_TEST_SUITE_P(Sample, BotWinsOnTheBoard, ::testing::Values(6, 12, 20, 33, 90, 150),
                         [](const ::testing::TestParamInfo<int>& level) {
                           // Gives instance names such as Level6 in place of an index. gtest takes
                           // letters, digits and underscores here, so the number alone needs no
                           // escaping.
                           return "Level" + std::to_string(level.param);
                         });

}  // namespace
}  // namespace game
