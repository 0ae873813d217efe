/*
 * Loads the game scene from shipped, downloaded and daily level data and checks what the load
 * leaves behind: a playable board or a return to Home, the header, the saved preferences and the
 * logged events. Level data reaches the scene through static members of LevelServices and the
 * CurrentLevel preference, so a test fills those first and then calls Play or LoadScene. Where a
 * test needs a win, it taps boxes until the row goals are met and waits for levelEnd before going
 * on.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "level/LevelCheck.h"
#include "platform/assets/Assets.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// The extra text is spliced in just before the closing brace, so it must be empty or start with a
// comma. With C already in box 0, taps on boxes 1 and 2 fill the only row and meet the one-word
// goal.
std::string DownloadedLevel(const std::string& extra, int levelNumber = 7) {
  return R"({"levelNumber":)" + std::to_string(levelNumber) + R"(,"levelId":900,"winCondition_wordCount":1,
        "deckOverride":["A","T","E","S"],
        "rowDefinition":[{"spaceCount":3,"startingCards":[{"letter":"C","modifier":"","modifierRequirement":0}]}])" +
         extra + "}";
}

// The name doubles as the test's suffix, so it must be unique and hold just letters, digits and
// spaces.
struct BadLevel {
  const char* name;
  std::string json;
};

class RefusedLevel : public ::testing::TestWithParam<BadLevel> {};

TEST_P(RefusedLevel, IsRefusedWithALogLineAndNoCardIsDealt) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = GetParam().json;
  platform::Prefs::SetInt("CurrentLevel", 5);
  // LoadScene is used instead of Play, which would wait for a face-up card that a refused level
  // never deals.
  ASSERT_TRUE(scene.app.LoadScene("Game"));
  EXPECT_TRUE(scene.app.RunUntil([&] { return scene.AtHome(); }, 2.f)) << GetParam().name;
  EXPECT_TRUE(scene.app.HasLog("GameManager: cannot play this level")) << GetParam().name;
  EXPECT_FALSE(GameManager::instance);
  // The level never started: leaving it costs no heart, and the next load comes from the shipped levels.
  EXPECT_FALSE(platform::Prefs::HasKey("InGameScene"));
  EXPECT_TRUE(LevelServices::downloadedLevelData.empty());
  EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), 5);
}

// Builds a level of identical rows. The starting cards are not held to the number of spaces, so
// Rows(1, 3, 4) gives one row of three spaces with four E cards, and Rows(0, 3, 0) gives an empty
// row list.
std::string Rows(int rows, int spaces, int startingCards) {
  std::string out = R"({"levelNumber":3,"deckOverride":["A"],"rowDefinition":[)";
  for (int r = 0; r < rows; ++r) {
    out += std::string(r ? "," : "") + R"({"spaceCount":)" + std::to_string(spaces) + R"(,"startingCards":[)";
    for (int c = 0; c < startingCards; ++c) out += std::string(c ? "," : "") + R"({"letter":"E"})";
    out += "]}";
  }
  return out + "]}";
}

// Five rows and seven spaces are each one past the 4 and 6 that the shipped levels are checked
// against below. The multiplier case asks for 4 + 2 = 6 special cards in a deck of 5.
INSTANTIATE_TEST_SUITE_P(
    GameScene, RefusedLevel,
    ::testing::Values(
        BadLevel{"five rows", Rows(5, 3, 0)}, BadLevel{"no rows", Rows(0, 3, 0)},
        BadLevel{"seven spaces", Rows(1, 7, 0)}, BadLevel{"more starting cards than spaces", Rows(1, 3, 4)},
        BadLevel{
            "more multiplier cards than cards",
            R"({"deck_cardCount":5,"deck_doubleLetterCardsCount":4,"deck_tripleLetterCardsCount":2,"rowDefinition":[{"spaceCount":3}]})"},
        BadLevel{"an empty deck", R"({"deckOverride":[],"rowDefinition":[{"spaceCount":3}]})"},
        BadLevel{"malformed JSON", R"({"levelNumber":3,"rowDefinition":[)"},
        BadLevel{"not an object", "[1,2,3]"}, BadLevel{"wrong types", R"({"rowDefinition":5})"}),
    [](const ::testing::TestParamInfo<BadLevel>& param) {
      std::string name = param.param.name;
      // GoogleTest accepts only letters, digits and underscores here: "five rows" becomes
      // "five_rows".
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

TEST(LevelLoading, AMissingShippedLevelLogsAndGoesHome) {
  GameSceneFixture scene;
  EXPECT_FALSE(scene.Play(99, 3.f));
  EXPECT_TRUE(scene.app.HasLog(
      "There is no level data for this level. Are you testing level data from the game scene?"));
  EXPECT_TRUE(scene.AtHome());
  EXPECT_FALSE(platform::Prefs::HasKey("InGameScene"));
}

TEST(LevelLoading, ADownloadedLevelIsATestLevelWhosePromptShowsOncePerRun) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = DownloadedLevel("");
  // The current level, 11, differs from the 7 in the data, so the checks can tell which number is
  // used where: the header and analytics keep 7, while the loaded level is renumbered to -1.
  ASSERT_TRUE(scene.Play(11));
  GameManager& gm = scene.gm();
  EXPECT_TRUE(gm.GetTestStatus());
  EXPECT_EQ(GameManager::currentLevelData->levelNumber, -1);
  EXPECT_EQ(gm.headerText->text(), "Test 7");
  EXPECT_EQ(GameManager::levelAnalyticData->levelNumber, "7");
  EXPECT_EQ(GameManager::levelAnalyticData->levelID, "900");
  EXPECT_TRUE(gm.playLevelDialog->activeSelf());
  EXPECT_EQ(gm.playLevelDialogHeader->text(), "Vorna University");
  EXPECT_EQ(gm.scoreBar->alpha, 1.f);
  EXPECT_EQ(scene.CountEvents("levelStart"), 0);

  // The same test level again: no prompt, and the header can read as the university.
  platform::Prefs::SetInt("ShowTestingLevelsAsVornaU", 1);
  // The reference gm belongs to the scene before this tap. The checks after it ask scene.gm()
  // again, because the level is loaded anew with another manager.
  scene.app.Tap(gm.playLevelDialog->transform().Find("PlayButton")->gameObject());
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_TRUE(scene.gm().GetTestStatus());
  EXPECT_FALSE(scene.gm().playLevelDialog->activeSelf());
  EXPECT_EQ(scene.gm().headerText->text(), "Vorna University");

  // Won on current level 11: the level does not move on and pays no level reward.
  int coins = 0;
  LevelServices::addCoins = [&](int amount, const std::string&) { coins += amount; };
  scene.TapBox(0, 1);
  scene.TapBox(0, 2);
  ASSERT_TRUE(scene.gm().GetWonStatus());
  // The won status is set before the end of the level is logged, so Next is pressed only once
  // levelEnd has appeared.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindEvent("levelEnd") != nullptr; }, 4.f));
  EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), 11);
  scene.gm().NextButtonClicked();
  EXPECT_EQ(coins, 0);
  EXPECT_TRUE(scene.gm().playLevelDialog->activeSelf());
}

TEST(LevelLoading, FromLevelFifteenNextCrossfadesHomeWithNoDownloadedLevelLeft) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = DownloadedLevel("");
  // Marks the once-per-run prompt as already shown, so the board comes up without it.
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(15));
  scene.TapBox(0, 1);
  scene.TapBox(0, 2);
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindEvent("levelEnd") != nullptr; }, 4.f));
  scene.gm().NextButtonClicked();
  ASSERT_TRUE(scene.app.RunUntil([] { return engine::SceneManager::GetActiveScene()->name == "Home"; }, 1.f));
  EXPECT_TRUE(LevelServices::downloadedLevelData.empty());
  EXPECT_FALSE(GameManager::levelAnalyticData);
  EXPECT_FALSE(platform::Prefs::HasKey("InGameScene"));
}

TEST(LevelLoading, ADailyLevelIsNumberedZeroAndHeadedWithItsDate) {
  GameSceneFixture scene;
  LevelServices::mode = GameModes::Daily;
  LevelServices::downloadedLevelData = DownloadedLevel(R"(,"dailyChallengeDate":"20260307")");
  ASSERT_TRUE(scene.Play(30));
  EXPECT_EQ(GameManager::currentLevelData->levelNumber, 0);
  EXPECT_FALSE(scene.gm().GetTestStatus());
  // The month digits 03 and day digits 07 read as "March 7", without the leading zero.
  EXPECT_EQ(scene.gm().headerText->text(), "March 7");
  EXPECT_EQ(scene.CountEvents("daily_challenge_start"), 1);
  EXPECT_EQ(scene.FindEvent("daily_challenge_start")->parameters.at("challengeDay"), "20260307");
  EXPECT_FALSE(scene.gm().playLevelDialog->activeSelf());
  EXPECT_FALSE(platform::Prefs::HasKey("InGameScene"));

  // A date that is no date is not cut up: the board still plays.
  LevelServices::downloadedLevelData = DownloadedLevel(R"(,"dailyChallengeDate":"2026033")");
  ASSERT_TRUE(scene.Play(30));
  EXPECT_TRUE(scene.app.HasLog("is no date"));
  // Events add up over both loads of this fixture, so a count still at 1 means the second load
  // sent no start event.
  EXPECT_EQ(scene.CountEvents("daily_challenge_start"), 1);
}

TEST(LevelLoading, SceneCreationOnLevelTwentyThreeShowsTheShieldTutorialAgain) {
  GameSceneFixture scene;
  platform::Prefs::SetInt("shieldBoostViewed", 1);
  // Play's result is left unchecked, as only the preference matters here. The default of -1 in the
  // reads keeps a missing key apart from a stored 0.
  scene.Play(22, 1.f);
  EXPECT_EQ(platform::Prefs::GetInt("shieldBoostViewed", -1), 1);
  scene.Play(23, 1.f);
  EXPECT_EQ(platform::Prefs::GetInt("shieldBoostViewed", -1), 0);
}

TEST(LevelLoading, TheSoundSettingAndTheDebugSwitchShapeTheScene) {
  GameSceneFixture scene;
  std::vector<std::string> pages;
  DebugManager::openPage = [&](const std::string& page) { pages.push_back(page); };
  ASSERT_TRUE(scene.Play(4));
  EXPECT_TRUE(scene.gm().timelineAudio->gameObject()->activeSelf());
  EXPECT_FALSE(scene.gm().timelineAudio->mute);
  scene.app.Tap(scene.gm().headerText->gameObject());
  EXPECT_TRUE(pages.empty());

  platform::Prefs::SetInt("Sound", 0);
  platform::Prefs::SetInt("Db_IsEnabled", 1);
  // Both preferences changed after the first load, so the scene is loaded again to be built with
  // them.
  ASSERT_TRUE(scene.Play(4));
  EXPECT_FALSE(scene.gm().timelineAudio->gameObject()->activeSelf());
  EXPECT_TRUE(scene.gm().timelineAudio->mute);
  scene.app.Tap(scene.gm().headerText->gameObject());
  EXPECT_EQ(pages, std::vector<std::string>{"PageTestBoard"});
}

TEST(LevelLoading, EveryShippedLevelFitsTheBoardAndIsWonByItsScript) {
  // Entry n - 1 holds the winning taps for level n, as row and box pairs in playing order. The
  // loop runs as far as this list, so a further level is covered only once its script is added.
  const std::vector<std::vector<std::pair<int, int>>> scripts = {
      {{0, 1}, {0, 2}},
      {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}},
      {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
      {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}},
      {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 3}},
  };
  for (std::size_t n = 1; n <= scripts.size(); ++n) {
    SCOPED_TRACE("level" + std::to_string(n));
    const std::optional<std::string> text = platform::Assets::LoadText("level" + std::to_string(n));
    ASSERT_TRUE(text);
    const std::optional<Level> level = Level::FromJson(*text);
    ASSERT_TRUE(level);
    EXPECT_EQ(CheckLevelFits(*level, 4, 6), std::nullopt);
    // A fixture per level gives each script its own app and event list.
    GameSceneFixture scene;
    ASSERT_TRUE(scene.Play(static_cast<int>(n)));
    for (auto [row, box] : scripts[n - 1]) scene.TapBox(row, box);
    EXPECT_TRUE(scene.gm().GetWonStatus());
    ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindEvent("levelEnd") != nullptr; }, 4.f));
    // A shipped level moves the player on, from 3 to 4 for instance, unlike the test level above
    // that stays on 11.
    EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), static_cast<int>(n) + 1);
  }
}

}  // namespace
}  // namespace game
