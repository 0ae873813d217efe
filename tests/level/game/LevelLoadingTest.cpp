/*
 * Starts the game scene on downloaded, daily and shipped levels and checks what the player ends up
 * with: a dealt board, the end dialog or the home scene. The string builders make level JSON,
 * which goes into LevelServices::downloadedLevelData; that text, the mode and the stored prefs are
 * shared state and must be set before the scene loads. Bad levels run through ExpectRefused, which
 * checks the way home, the log line and that nothing was recorded as started. The remaining tests
 * play real turns through GameSceneFixture, tapping boxes by row and box, both counted from zero.
 */
#include <gtest/gtest.h>

#include "board/cards/CardGui.h"
#include "level/game/LevelCheck.h"
#include "platform/assets/Assets.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// Box 0 already holds C and the deck begins A, T, so tapping boxes 1 and 2 spells CAT and meets
// the goal of one word. The extra members follow a closing bracket, so they must start with a
// comma.
std::string DownloadedLevel(const std::string& extra, int levelNumber = 7) {
  return R"({"levelNumber":)" + std::to_string(levelNumber) + R"(,"levelId":900,"winCondition_wordCount":1,
        "deckOverride":["A","T","E","S"],
        "rowDefinition":[{"spaceCount":3,"startingCards":[{"letter":"C","modifier":"","modifierRequirement":0}]}])" +
         extra + "}";
}

// One level that must be refused. The json owns its text because many cases are built at run time,
// while name and why point to literals.
struct BadLevel {
  const char* name;
  std::string json;
  // What the refusal's log line says.
  const char* why;
  // Starts the scene in daily mode, where the level's date is checked too.
  bool daily = false;
};
// A failing case names itself in the log rather than its bytes.
void PrintTo(const BadLevel& level, std::ostream* out) { *out << level.name; }

// Loads the game scene on the level and checks that the player is taken home, the way a
// level that cannot be played must end.
void ExpectRefused(const BadLevel& bad) {
  // A new fixture for each bad level, so the log lines and prefs that are checked come from this
  // level.
  GameSceneFixture scene;
  if (bad.daily) LevelServices::mode = GameModes::Daily;
  LevelServices::downloadedLevelData = bad.json;
  // Any level would do; 5 is compared again at the end to show that a refusal does not move the
  // player.
  platform::Prefs::SetInt("CurrentLevel", 5);
  ASSERT_TRUE(scene.app.LoadScene("Game"));
  EXPECT_TRUE(scene.app.RunUntil([&] { return scene.AtHome(); }, 2.f));
  EXPECT_TRUE(scene.app.HasLog("GameManager: cannot play this level: "));
  EXPECT_TRUE(scene.app.HasLog(bad.why)) << "no log line says: " << bad.why;
  // Outside text reaches the log only as a short prefix.
  for (const auto& [type, line] : scene.app.logs()) EXPECT_LE(line.size(), 300u) << line.substr(0, 300);
  // The manager must be gone after the way home, so no later code finds a half-started game.
  EXPECT_FALSE(GameManager::instance);
  // The level never started: leaving it costs no heart, and the next load comes from the shipped levels.
  EXPECT_FALSE(platform::Prefs::HasKey("InGameScene"));
  // The refused text must be dropped, or the next start would read it again and be refused again.
  EXPECT_TRUE(LevelServices::downloadedLevelData.empty());
  EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), 5);
}

class RefusedLevel : public ::testing::TestWithParam<BadLevel> {};

TEST_P(RefusedLevel, IsRefusedWithALogLineAndNoCardIsDealt) { ExpectRefused(GetParam()); }

// Builds levels without a goal on purpose: the row faults must be reported even though the goal is
// missing too. With zero rows the list is empty but the JSON is still valid.
std::string Rows(int rows, int spaces, int startingCards) {
  std::string out = R"({"levelNumber":3,"deckOverride":["A"],"rowDefinition":[)";
  for (int r = 0; r < rows; ++r) {
    out += std::string(r ? "," : "") + R"({"spaceCount":)" + std::to_string(spaces) + R"(,"startingCards":[)";
    for (int c = 0; c < startingCards; ++c) out += std::string(c ? "," : "") + R"({"letter":"E"})";
    out += "]}";
  }
  return out + "]}";
}

// A level that plays but for the given members.
std::string With(const std::string& members, const std::string& row = R"({"spaceCount":3})") {
  // The members are placed between two commas, so they must not be empty and must not bring a
  // comma at either end. The goal of one word is already set, which leaves the given members or
  // the row as the only fault.
  return R"({"levelNumber":3,"winCondition_wordCount":1,)" + members + R"(,"rowDefinition":[)" + row + "]}";
}

// Deck, row and goal are playable, so only the date can be the reason for a refusal. The date is
// not escaped.
std::string DailyOn(const std::string& date) {
  return With(R"("deckOverride":["A","T"],"dailyChallengeDate":")" + date + "\"");
}

// Alternates T and E, so three cards give "T","E","T".
std::string OverrideList(int cards) {
  std::string list;
  for (int i = 0; i < cards; ++i) list += std::string(i ? "," : "") + (i % 2 ? "\"E\"" : "\"T\"");
  return R"("deckOverride":[)" + list + "]";
}

// Values sit just past a limit or where careless arithmetic would let them through. Two counts of
// 2147483647 overflow an int when added, and the sum could look small. A space count of 4294967299
// is 2^32 + 3 and would become a legal 3 if cut to 32 bits, so it must be refused while reading.
// 20260230 has eight digits but names a day February does not have. The expected texts for
// oversized cards and dates also check that the log shows a short prefix and the full byte count.
INSTANTIATE_TEST_SUITE_P(
    GameScene, RefusedLevel,
    ::testing::Values(
        BadLevel{"five rows", Rows(5, 3, 0), "5 rows on a board of 4"},
        BadLevel{"no rows", Rows(0, 3, 0), "0 rows on a board of 4"},
        BadLevel{"seven spaces", Rows(1, 7, 0), "row 1 has 7 spaces; a row holds 3 to 6"},
        BadLevel{"one space", Rows(1, 1, 0), "row 1 has 1 spaces; a row holds 3 to 6"},
        BadLevel{"two spaces", Rows(2, 2, 0), "row 1 has 2 spaces; a row holds 3 to 6"},
        BadLevel{"more starting cards than spaces", Rows(1, 3, 4), "row 1 has 4 starting cards for 3 spaces"},
        BadLevel{
            "more multiplier cards than cards",
            With(R"("deck_cardCount":5,"deck_doubleLetterCardsCount":4,"deck_tripleLetterCardsCount":2)"),
            "4 double- and 2 triple-letter cards in a deck of 5"},
        BadLevel{"multiplier counts whose sum overflows",
                 With(R"("deck_cardCount":30,"deck_doubleLetterCardsCount":2147483647,)"
                      R"("deck_tripleLetterCardsCount":2147483647)"),
                 "2147483647 double- and 2147483647 triple-letter cards in a deck of 30"},
        BadLevel{"a deck of two billion cards", With(R"("deck_cardCount":2000000000)"),
                 "a deck of 2000000000 cards; a deck holds 1 to 200"},
        BadLevel{"no goal at all",
                 R"({"levelNumber":3,"deckOverride":["A"],"rowDefinition":[{"spaceCount":3}]})",
                 "no goal to meet"},
        BadLevel{
            "a words-per-row goal with no row counting",
            R"({"winCondition_wordsInRows":true,"deckOverride":["A"],"rowDefinition":[{"spaceCount":3}]})",
            "no goal to meet"},
        BadLevel{"a deck of 201 cards", With(R"("deck_cardCount":201)"), "a deck of 201 cards"},
        BadLevel{"a listed deck of 201 cards", With(OverrideList(201)), "a deck of 201 cards"},
        BadLevel{"an empty deck", With(R"("deckOverride":[])"), "a deck of 0 cards"},
        BadLevel{"a card of three letters", With(R"("deckOverride":["A","QUE"])"),
                 R"(a deck with a card "QUE" that is not one or two letters A to Z)"},
        BadLevel{"a card of a digit", With(R"("deckOverride":["7"])"), R"(a card "7" that is not)"},
        BadLevel{"a starting card of a blank",
                 With(R"("deckOverride":["A"])", R"({"spaceCount":3,"startingCards":[{"letter":" "}]})"),
                 R"(row 1 has a card " " that is not)"},
        BadLevel{"a starting card of a kilobyte",
                 With(R"("deckOverride":["A"])",
                      R"({"spaceCount":3,"startingCards":[{"letter":")" + std::string(1000, 'E') + R"("}]})"),
                 R"("EEEEEEEEEEEEEEEEEEEEEEEE"... (1000 bytes) that is not)"},
        BadLevel{"row word counts whose sum overflows",
                 R"({"winCondition_wordsInRows":true,"deckOverride":["A"],"rowDefinition":[)"
                 R"({"spaceCount":3,"winCondition_wordsInRowCount":2147483647},)"
                 R"({"spaceCount":3,"winCondition_wordsInRowCount":2147483647}]})",
                 "row 1 needs 2147483647 words"},
        BadLevel{"a level id of 1e10", With(R"("deckOverride":["A"],"levelId":1e10)"),
                 "unreadable definition: a number out of range"},
        BadLevel{"a level number of -1e10", R"({"levelNumber":-1e10,"rowDefinition":[{"spaceCount":3}]})",
                 "unreadable definition: a number out of range"},
        BadLevel{"a space count past 32 bits",
                 R"({"deckOverride":["A"],"rowDefinition":[{"spaceCount":4294967299}]})",
                 "unreadable definition: a number out of range"},
        BadLevel{
            "a lock count of 1e10",
            With(
                R"("deckOverride":["A"])",
                R"({"spaceCount":3,"startingCards":[{"letter":"E","modifier":"lock","modifierRequirement":1e10}]})"),
            "unreadable definition: a number out of range"},
        BadLevel{"malformed JSON", R"({"levelNumber":3,"rowDefinition":[)", "not valid JSON"},
        BadLevel{"not an object", "[1,2,3]", "the definition is not a JSON object"},
        BadLevel{"wrong types", R"({"rowDefinition":5})", "unreadable definition"},
        BadLevel{"a daily date of a year", DailyOn("2026"), R"(the daily date "2026" is not a yyyyMMdd date)",
                 true},
        BadLevel{"a daily date of a path", DailyOn("../../etc"), R"(the daily date "../../etc" is not)",
                 true},
        BadLevel{"no daily date", DailyOn(""), R"(the daily date "" is not)", true},
        BadLevel{"a daily date of seven digits", DailyOn("2026033"), R"(the daily date "2026033" is not)",
                 true},
        BadLevel{"a daily date of a day past the month", DailyOn("20260230"), R"("20260230" is not)", true},
        BadLevel{"a daily date of 100 kB", DailyOn(std::string(100000, '9')),
                 R"(the daily date "999999999999999999999999"... (100000 bytes) is not)", true}),
    [](const ::testing::TestParamInfo<BadLevel>& param) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "a
      // words-per-row goal" becomes "a_words_per_row_goal". A new case must keep to letters,
      // digits, spaces and hyphens, and its name must still be unique after the change.
      std::string name = param.param.name;
      for (char& c : name) c = (c == ' ' || c == '-') ? '_' : c;
      return name;
    });

// Made only here: two 50 MB texts would otherwise live for the whole test program.
TEST(LevelLoading, FiftyMegabyteTextsAreRefusedUnread) {
  // 50 shifted left by 20 is 52428800 bytes, far over the 1048576 the log line names. The size has
  // to be the reason given, not the bad card or date inside, which shows that the text was turned
  // away before it was parsed.
  const std::string huge(50u << 20, 'A');
  ExpectRefused(
      {"a card letter of 50 MB", With(R"("deckOverride":[")" + huge + "\"]"),
       "the downloaded level is not level JSON: the definition is not JSON (larger than 1048576 bytes)"});
  ExpectRefused({"a daily date of 50 MB", DailyOn(huge), "(larger than 1048576 bytes)", true});
}

TEST(LevelLoading, TheLargestDecksFillTheLongestRow) {
  // The same size reached in two ways: a count that lets the game fill the deck, and a written
  // list. Both sit exactly on the limit of 200, one below the refused 201.
  for (const std::string& deck : {std::string(R"("deck_cardCount":200)"), OverrideList(200)}) {
    // Cut short because the listed deck would put 200 cards into the trace.
    SCOPED_TRACE(deck.substr(0, 24));
    GameSceneFixture scene;
    LevelServices::downloadedLevelData = With(deck, R"({"spaceCount":6})");
    // Marks the test-level prompt as already shown, so the scene goes straight to a turn instead
    // of waiting in the dialog.
    GameManager::testLevelPromptShown = true;
    ASSERT_TRUE(scene.Play(11));
    EXPECT_EQ(GameManager::levelAnalyticData->deckSize, "200");
    // One of the 200 cards is already face up, which leaves 199. Six taps then lay six cards and
    // the label falls to 193.
    EXPECT_EQ(scene.gm().GetGameDeck()->cardCountLabel->text(), "199");
    for (int box = 0; box < 6; ++box) scene.TapBox(0, box);
    for (int box = 0; box < 6; ++box) EXPECT_NE(scene.Box(0, box)->cardGui->cardTextLabel->text(), "") << box;
    EXPECT_EQ(scene.gm().GetGameDeck()->cardCountLabel->text(), "193");
  }
}

// The last level that ships, whatever the campaign's length.
int LastShippedLevel() {
  // Probes one address after another and stops at the first gap, or at 10000. It returns 0 when
  // there is no first level, which the caller must rule out.
  int last = 0;
  while (last < 10000 && platform::Assets::Exists("level" + std::to_string(last + 1))) ++last;
  return last;
}

TEST(LevelLoading, AStartPastTheLastLevelSaysSoAndOffersTheLastLevelAgainOrHome) {
  const int last = LastShippedLevel();
  ASSERT_GE(last, 1);
  // The dialog has two ways out, and each leaves the scene, so each gets a pass of its own.
  for (const bool goHome : {false, true}) {
    GameSceneFixture scene;
    // No turn can begin without a level, so Play must report failure. The dialog is then expected
    // in the game scene itself, not after a trip home.
    EXPECT_FALSE(scene.Play(last + 1, 3.f));
    EXPECT_TRUE(scene.app.HasLog(
        "There is no level data for this level. Are you testing level data from the game scene?"));
    EXPECT_TRUE(scene.app.HasLog("cannot play this level: no level " + std::to_string(last + 1)));
    EXPECT_FALSE(scene.AtHome());
    EXPECT_FALSE(platform::Prefs::HasKey("InGameScene"));
    // Not an empty screen: the end of the journey, over the fade.
    ASSERT_TRUE(scene.Visible("EndOfLevelsDialog"));
    EXPECT_EQ(scene.Read("EndOfLevelsDialog/Body/Title"), "ALL DONE!");
    EXPECT_EQ(scene.Read("EndOfLevelsDialog/Body/Message"),
              "You've played every level! New destinations are on the way.");
    if (goHome) {
      scene.TapButton("EndOfLevelsDialog/Body/HomeButton");
      ASSERT_TRUE(scene.app.RunUntil([&] { return scene.AtHome(); }, 2.f));
      // Going home keeps the player past the end, so the stored level is still last + 1.
      EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), last + 1);
      continue;
    }
    scene.TapButton("EndOfLevelsDialog/Body/PlayAgainButton");
    ASSERT_TRUE(scene.WaitForTurn());
    // Playing again moves the stored level back by one, from last + 1 to last, and a card must be
    // dealt.
    EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), last);
    EXPECT_FALSE(scene.Visible("EndOfLevelsDialog"));
    EXPECT_NE(scene.Read("DeckBar/Deck/ActiveCard/Face/Letters"), "");
  }
}

TEST(LevelLoading, ADownloadedLevelIsATestLevelWhosePromptShowsOncePerRun) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = DownloadedLevel("");
  ASSERT_TRUE(scene.Play(11));
  GameManager& gm = scene.gm();
  EXPECT_TRUE(gm.GetTestStatus());
  // The level in play gets number -1 to mark it as a test, while the header and the analytics keep
  // the 7 from the JSON. The current level, 11, appears in neither.
  EXPECT_EQ(GameManager::currentLevelData->levelNumber, -1);
  EXPECT_EQ(gm.headerText->text(), "Test 7");
  EXPECT_EQ(GameManager::levelAnalyticData->levelNumber, "7");
  EXPECT_EQ(GameManager::levelAnalyticData->levelID, "900");
  EXPECT_TRUE(gm.playLevelDialog->activeSelf());
  EXPECT_EQ(gm.playLevelDialogHeader->text(), "Vorna University");
  EXPECT_EQ(gm.scoreBar->alpha, 1.f);
  // A test level must not count as a campaign start.
  EXPECT_EQ(scene.CountEvents("levelStart"), 0);

  // The same test level again: no prompt, and the header can read as the university.
  platform::Prefs::SetInt("ShowTestingLevelsAsVornaU", 1);
  // Play loads the same test level again. It is still a test level the second time, so the
  // downloaded text has to survive this reload.
  scene.TapButton("PlayLevelDialog/Body/PlayButton");
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_TRUE(scene.gm().GetTestStatus());
  EXPECT_FALSE(scene.gm().playLevelDialog->activeSelf());
  EXPECT_EQ(scene.gm().headerText->text(), "Vorna University");

  // Won on current level 11: the level does not move on and pays no level reward.
  const int coins = platform::Prefs::GetInt("NumCoins", 0);
  scene.TapBox(0, 1);
  scene.TapBox(0, 2);
  ASSERT_TRUE(scene.gm().GetWonStatus());
  // The level end is reported some time after the win, so the stored level is only read once that
  // event is there.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindEvent("levelEnd") != nullptr; }, 4.f));
  EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), 11);
  scene.gm().NextButtonClicked();
  EXPECT_EQ(platform::Prefs::GetInt("NumCoins", 0), coins);
  // Next on current level 11 opens the level dialog in the game scene instead of leaving for home.
  EXPECT_TRUE(scene.gm().playLevelDialog->activeSelf());
}

TEST(LevelLoading, FromLevelFifteenNextCrossfadesHomeWithNoDownloadedLevelLeft) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = DownloadedLevel("");
  // Skips the prompt, so the two taps below reach the board.
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(15));
  scene.TapBox(0, 1);
  scene.TapBox(0, 2);
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindEvent("levelEnd") != nullptr; }, 4.f));
  scene.gm().NextButtonClicked();
  // At current level 15 the same button leaves the game scene, where at level 11 it opened the
  // dialog.
  ASSERT_TRUE(scene.app.RunUntil([] { return engine::SceneManager::GetActiveScene()->name == "Home"; }, 1.f));
  // On the way home the test level, its analytics and the mark of a running game must all be
  // cleared, or the next start would pick up the test level again.
  EXPECT_TRUE(LevelServices::downloadedLevelData.empty());
  EXPECT_FALSE(GameManager::levelAnalyticData);
  EXPECT_FALSE(platform::Prefs::HasKey("InGameScene"));
}

TEST(LevelLoading, ADailyLevelIsNumberedZeroAndHeadedWithItsDate) {
  GameSceneFixture scene;
  LevelServices::mode = GameModes::Daily;
  LevelServices::downloadedLevelData = DownloadedLevel(R"(,"dailyChallengeDate":"20260307")");
  ASSERT_TRUE(scene.Play(30));
  // The JSON says 7, but daily mode replaces it with 0. It is not the -1 of a test level, so the
  // test status below is false although the level was downloaded.
  EXPECT_EQ(GameManager::currentLevelData->levelNumber, 0);
  EXPECT_FALSE(scene.gm().GetTestStatus());
  // The header is made from 20260307: month 03 becomes March and day 07 loses its zero, with no
  // year.
  EXPECT_EQ(scene.gm().headerText->text(), "March 7");
  EXPECT_EQ(scene.CountEvents("daily_challenge_start"), 1);
  // The event carries the date as it was written in the level, not the header's wording.
  EXPECT_EQ(scene.FindEvent("daily_challenge_start")->parameters.at("challengeDay"), "20260307");
  EXPECT_FALSE(scene.gm().playLevelDialog->activeSelf());
  // A daily level does not leave the mark of a running campaign level.
  EXPECT_FALSE(platform::Prefs::HasKey("InGameScene"));
}

TEST(LevelLoading, SceneCreationOnLevelTwentyThreeShowsTheShieldTutorialAgain) {
  GameSceneFixture scene;
  platform::Prefs::SetInt("shieldBoostViewed", 1);
  // The result of Play is ignored because only the creation of the scene matters here. Level 22 is
  // the control: the flag must stay 1.
  scene.Play(22, 1.f);
  EXPECT_EQ(platform::Prefs::GetInt("shieldBoostViewed", -1), 1);
  scene.Play(23, 1.f);
  // The default of -1 tells a flag reset to 0 from a key that was deleted.
  EXPECT_EQ(platform::Prefs::GetInt("shieldBoostViewed", -1), 0);
}

TEST(LevelLoading, TheSoundSettingAndTheDebugSwitchShapeTheScene) {
  GameSceneFixture scene;
  std::vector<std::string> pages;
  // Takes the place of the real page opener and records the names it is asked for.
  DebugPages::openPage = [&](const std::string& page) { pages.push_back(page); };
  ASSERT_TRUE(scene.Play(4));
  EXPECT_TRUE(scene.gm().timelineAudio->gameObject()->activeSelf());
  EXPECT_FALSE(scene.gm().timelineAudio->mute);
  scene.app.Tap(scene.gm().headerText->gameObject());
  // With the debug switch unset, tapping the header must open nothing.
  EXPECT_TRUE(pages.empty());

  // Both settings are stored before the second Play, because the scene has to take them up as it
  // is built.
  platform::Prefs::SetInt("Sound", 0);
  platform::Prefs::SetInt("Db_IsEnabled", 1);
  ASSERT_TRUE(scene.Play(4));
  EXPECT_FALSE(scene.gm().timelineAudio->gameObject()->activeSelf());
  EXPECT_TRUE(scene.gm().timelineAudio->mute);
  scene.app.Tap(scene.gm().headerText->gameObject());
  EXPECT_EQ(pages, std::vector<std::string>{"PageTestBoard"});
}

TEST(LevelLoading, EveryShippedLevelFitsTheBoardAndIsWonByItsScript) {
  // Each script lists row and box pairs for one level, the first for level 1. Each tap lays the
  // card that is face up, so the order decides which letter lands where. Boxes left out, such as
  // the first in level 1, are not tapped.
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
    // Four rows of at most six boxes, the same limits the refusal texts name.
    EXPECT_EQ(CheckLevelFits(*level, 4, 6, false), std::nullopt);
    GameSceneFixture scene;
    ASSERT_TRUE(scene.Play(static_cast<int>(n)));
    for (auto [row, box] : scripts[n - 1]) scene.TapBox(row, box);
    EXPECT_TRUE(scene.gm().GetWonStatus());
    // The win shows at once, but the stored level is read only after the level end has been
    // reported. Unlike a test level, a shipped one moves the player on, from n to n + 1.
    ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindEvent("levelEnd") != nullptr; }, 4.f));
    EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), static_cast<int>(n) + 1);
  }
}

}  // namespace
}  // namespace game
