#include <gtest/gtest.h>

#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

TEST(TurnRules, FlipDelayReadsAsSecondsOrNoPause) {
  const std::vector<std::pair<std::string, float>> cases = {
      {".2", 0.2f},
      {"0.5", 0.5f},
      {"1", 1.f},
      {"", 0.f},
      {"abc", 0.f},
      {"0.2s", 0.f},
      {"-1", 0.f},
      // Past a float, or no number at all: a flip that never comes would stop the game.
      {"1e300", 0.f},
      {"inf", 0.f},
      {"nan", 0.f}};
  for (const auto& [text, seconds] : cases)
    EXPECT_FLOAT_EQ(GameManager::ReadFlipDelay(text), seconds) << text;
}

TEST(TurnRules, RevavedBonusMultipliersFollowTheBonusLevel) {
  // {bonus level, multipliers of the first, second and third box}
  const std::vector<std::pair<int, std::vector<int>>> cases = {{1, {2}}, {2, {3, 2}}, {3, {3, 3, 2}}};
  for (const auto& [level, multipliers] : cases) {
    for (std::size_t i = 0; i < multipliers.size(); ++i) {
      EXPECT_EQ(GameManager::RevavedBonusMultiplier(static_cast<int>(i), level), multipliers[i])
          << level << ' ' << i;
    }
  }
}

TEST(TurnRules, TheFirstTimeBonusGoesToAStartingCardAndLeavesTheLockTargets) {
  GameSceneFixture scene;
  platform::Prefs::SetInt("revavedBonusLevel", 3);
  ASSERT_TRUE(scene.Play(1));
  // One candidate for three bonuses: it gets the first box's triple, the rest is lost.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Box(0, 0)->GetCard()->LetterMultiplier() == 3; }, 2.f));
  EXPECT_EQ(scene.gm().targetRevavedBoostBoxes.size(), 1u);
  const auto& targets = scene.gm().validZodezazTargets;
  EXPECT_EQ(std::find(targets.begin(), targets.end(), scene.Box(0, 0)), targets.end());
}

TEST(TurnRules, ABonusBoxRemovedDuringTheIntroTakesNoBonusAndTheDealGoesOn) {
  GameSceneFixture scene;
  platform::Prefs::SetInt("revavedBonusLevel", 3);
  platform::Prefs::SetInt("CurrentLevel", 1);
  ASSERT_TRUE(scene.app.LoadScene("Game"));
  ASSERT_TRUE(scene.app.RunUntil([&] { return !scene.gm().targetRevavedBoostBoxes.empty(); }, 1.f));
  // The bonus is handed out after a wait: the box it chose is gone by then.
  engine::Destroy(scene.Box(0, 0)->gameObject());
  ASSERT_TRUE(scene.WaitForTurn());
  scene.app.RunFor(2.f);
  EXPECT_EQ(scene.FaceUp(), "A");
  EXPECT_EQ(scene.Box(0, 0), nullptr);
}

TEST(TurnRules, TheIntroSpringsTheRowsInThenDealsAndInputWaitsForTheDeal) {
  GameSceneFixture scene;
  platform::Prefs::SetInt("CurrentLevel", 2);
  ASSERT_TRUE(scene.app.LoadScene("Game"));
  GameManager& gm = scene.gm();
  // Until the level is in, the fade screen covers the board.
  EXPECT_TRUE(gm.fadeScreen->gameObject()->activeSelf());
  ASSERT_TRUE(scene.app.RunUntil([&] { return !gm.fadeScreen->gameObject()->activeSelf(); }, 1.f));
  EXPECT_EQ(gm.GetGameRows()[0]->transform().localScale().x, 0.f);
  scene.app.RunFor(0.75f);  // row 0 springs at 0.4 s, row 1 at 0.5 s, each for 0.25 s
  EXPECT_FLOAT_EQ(gm.GetGameRows()[0]->transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(gm.GetGameRows()[1]->transform().localScale().x, 1.f);
  EXPECT_FALSE(gm.GetActiveCard());
  // A tap before the first deal places nothing.
  scene.app.Tap(scene.Box(0, 0)->gameObject());
  ASSERT_TRUE(scene.WaitForTurn(2.f));
  EXPECT_EQ(scene.Box(0, 0)->GetCard(), nullptr);
  EXPECT_EQ(scene.FaceUp(), "S");
}

TEST(TurnRules, TheClickBlockerHoldsTheBoardFromThePlacementToTheDeal) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(2));
  GameManager& gm = scene.gm();
  int rounds = 0;
  const engine::ListenerHandle listener = GameManager::roundComplete.AddListener([&] { ++rounds; });
  scene.app.Tap(scene.Box(0, 0)->gameObject());
  EXPECT_TRUE(gm.clickBlocker->activeSelf());
  // A second tap while the card flies lands on the blocker, not on a box.
  scene.app.Tap(scene.Box(1, 0)->gameObject());
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.Box(1, 0)->GetCard(), nullptr);
  EXPECT_EQ(scene.Box(0, 0)->GetCard()->CardLetters(), "S");
  EXPECT_EQ(rounds, 1);
  GameManager::roundComplete.RemoveListener(listener);
}

TEST(TurnRules, TheLastCardPlacedFindsTheDeckEmpty) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData =
      R"({"levelNumber":9,"winCondition_wordCount":2,"deckOverride":["A","E"],"rowDefinition":[{"spaceCount":3}]})";
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(20));
  scene.TapBox(0, 0);
  EXPECT_EQ(scene.FaceUp(), "E");
  EXPECT_TRUE(scene.gm().DeckIsEmptyTut());
  EXPECT_FALSE(scene.gm().DeckIsEmpty());
  scene.app.Tap(scene.Box(0, 1)->gameObject());
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.gm().outOfCards; }, 3.f));
  EXPECT_TRUE(scene.gm().DeckIsEmpty());
  EXPECT_FALSE(scene.gm().GetWonStatus());
  EXPECT_TRUE(scene.app.HasLog("GameManager: out of cards"));
}

TEST(TurnRules, ASkipWithNoCardIsRefused) {
  GameSceneFixture scene;
  platform::Prefs::SetInt("CurrentLevel", 1);
  ASSERT_TRUE(scene.app.LoadScene("Game"));
  scene.gm().SkipCard();
  EXPECT_TRUE(scene.app.HasLog("GameManager: trying to skip when no card"));
  EXPECT_FALSE(scene.gm().skipExecuted);
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.FaceUp(), "A");
}

}  // namespace
}  // namespace game
