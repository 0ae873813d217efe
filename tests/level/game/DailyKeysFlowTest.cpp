#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/goals/KeyScoreTracker.h"
#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// A daily challenge of one row: the deck's first card makes CAT, 18 points.
bool PlayDaily(GameSceneFixture& scene) {
  LevelServices::mode = GameModes::Daily;
  LevelServices::downloadedLevelData = R"({"levelId":904,"dailyChallengeDate":"20260307",
      "deckOverride":["T","S","E","N","O","R"],
      "rowDefinition":[{"spaceCount":3,"startingCards":[{"letter":"C"},{"letter":"A"},null]}]})";
  return scene.Play(30);
}

// The keys as the player sees them: lit or not, left to right.
std::string Keys(const GameSceneFixture& scene) {
  std::string shown;
  const KeyScoreTracker* keys = scene.gm().dailyChallengeBox.get();
  if (!keys || !keys->gameObject()->activeInHierarchy()) return "hidden";
  for (int i = 0; i < KeyScoreTracker::kKeys; ++i) shown += keys->KeyShownEarned(i) ? "K" : "-";
  return shown;
}

TEST(DailyKeysFlow, KeysLightAsTheScoreReachesThemAndAnUndoTakesThemBack) {
  struct Case {
    int scoreBefore;
    int keysBefore;  // earned by that score
    std::string after;
    int earnedAfter;
  };
  const std::vector<Case> cases = {
      {0, 1, "K---", 1},    // 18: the first key only, lit at the start
      {481, 1, "K---", 1},  // 499 does not reach 500
      {482, 1, "KK--", 2},  // exactly 500 does
      {990, 2, "KKK-", 3},  // 1008
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scoreBefore);
    GameSceneFixture scene;
    ASSERT_TRUE(PlayDaily(scene));
    KeyScoreTracker& keys = *scene.gm().dailyChallengeBox;
    EXPECT_EQ(Keys(scene), "K---");
    EXPECT_EQ(keys.GetKeysEarned(), 1);
    // The points of earlier words, as the score keeper holds them.
    ScoreManager::instance->currentScore = c.scoreBefore;
    keys.CheckKeyEarned();
    ASSERT_EQ(keys.GetKeysEarned(), c.keysBefore);
    scene.TapBox(0, 2);
    scene.app.RunFor(1.f);
    EXPECT_EQ(ScoreManager::instance->currentScore, c.scoreBefore + 18);
    EXPECT_EQ(Keys(scene), c.after);
    EXPECT_EQ(keys.GetKeysEarned(), c.earnedAfter);

    UndoManager::instance->ExecuteUndo();
    scene.app.RunFor(0.5f);
    EXPECT_EQ(ScoreManager::instance->currentScore, c.scoreBefore);
    EXPECT_EQ(keys.GetKeysEarned(), c.keysBefore);
    std::string back = "K---";
    for (int i = 1; i < c.keysBefore; ++i) back[static_cast<std::size_t>(i)] = 'K';
    EXPECT_EQ(Keys(scene), back);
  }
}

TEST(DailyKeysFlow, SeveralKeysLightTogetherAndTheFourthIsTheLast) {
  GameSceneFixture scene;
  ASSERT_TRUE(PlayDaily(scene));
  KeyScoreTracker& keys = *scene.gm().dailyChallengeBox;
  ScoreManager::instance->currentScore = 1490;
  scene.TapBox(0, 2);  // 1508: keys 2, 3 and 4 at once
  scene.app.RunFor(1.f);
  EXPECT_EQ(Keys(scene), "KKKK");
  EXPECT_EQ(keys.GetKeysEarned(), 4);
  // Later points neither light nor register anything.
  ScoreManager::instance->currentScore = 3000;
  keys.CheckKeyEarned();
  EXPECT_EQ(keys.GetKeysEarned(), 4);
}

TEST(DailyKeysFlow, ANormalLevelShowsNoKeys) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(4));
  EXPECT_EQ(Keys(scene), "hidden");
}

}  // namespace
}  // namespace game
