// Where levels come from: the shipped assets, remote overrides by app version, and the chapter
// arithmetic over the travel locations.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "level/game/LevelCheck.h"
#include "level/game/LevelHandler.h"
#include "platform/assets/Assets.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/RemoteValues.h"
#include "tests/support/TestApp.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// The remote value "LevelOverrides" of a test; every other key from the shipped defaults.
struct RemoteOverrides {
  // Nothing is undone when the object goes out of scope: the value stays until it is set again, so
  // a later case simply replaces it. LevelHandler may still hold what it read from the previous
  // value, which ForgetOverrides clears.
  explicit RemoteOverrides(const std::string& value) { vtest::SetRemoteValue("LevelOverrides", value); }
};

// Level 12 replaced by a one-row level of id 777 whose deck starts with Q.
std::string OverridesFrom(const std::string& minVersion) {
  // The first entry has levelId 5 but no levelNumber, so it must leave level 5 alone; the second
  // is found by its levelNumber 12. The minimum version goes in unescaped, so it must not contain
  // a quote or a backslash.
  return R"({"minAppVersionRequired":")" + minVersion +
         R"(","levelOverrides":[{"levelId":5,"rowDefinition":[{"spaceCount":3}]},)"
         R"({"levelNumber":12,"levelId":777,"winCondition_wordCount":1,"deckOverride":["Q","A","T"],)"
         R"("rowDefinition":[{"spaceCount":3}]}]})";
}

// LevelHandler keeps the parsed overrides and its verdict in static members. A test that changes
// the app version or the remote value within one app calls this before the next load, so that both
// are looked at afresh.
void ForgetOverrides() {
  LevelHandler::levelOverrides.reset();
  LevelHandler::overrideStatus = OverrideStatus::NotChecked;
}

// Loads an address and says where the answer came from: "override" at once, "asset" later.
struct Answer {
  // Stays empty when the address has no level.
  std::optional<Level> level;
  bool atOnce = false;
};
// The callback may run inside LoadLevelData or on a later frame, so the wait of up to one second
// covers both. A load that never answers fails here with its address.
Answer Load(vtest::TestApp& app, const std::string& address) {
  Answer answer;
  bool answered = false;
  LevelHandler::LoadLevelData(address, [&](std::optional<Level> level) {
    answer.level = std::move(level);
    answered = true;
  });
  // Taken before a frame has run, so it is true only if the callback ran inside LoadLevelData
  // itself. Reading it after RunUntil would make an asset look like an override.
  answer.atOnce = answered;
  EXPECT_TRUE(app.RunUntil([&] { return answered; }, 1.f)) << address;
  return answer;
}

TEST(LevelHandler, EveryShippedLevelLoadsByItsAddressAndFitsTheBoard) {
  vtest::TestApp app;
  // Minus one means not answered yet; zero would be a possible count and could not serve as the
  // marker.
  int count = -1;
  LevelHandler::GetLevelCount([&](int n) { count = n; });
  ASSERT_TRUE(app.RunUntil([&] { return count >= 0; }, 1.f));
  ASSERT_GE(count, 150);
  // Levels are numbered from 1 without gaps: with a count of 150 the addresses run from "level1"
  // to "level150", and one missing asset fails the test.
  for (int n = 1; n <= count; ++n) {
    const std::string address = "level" + std::to_string(n);
    const std::shared_ptr<LevelLoad> load = LevelHandler::LoadLevel(address);
    ASSERT_TRUE(app.RunUntil([&] { return load->isDone(); }, 1.f)) << address;
    ASSERT_TRUE(load->level) << address << ": " << load->error;
    // CheckLevelFits returns the reason a level does not fit, so nullopt is the good result, and a
    // failure prints the reason.
    EXPECT_EQ(CheckLevelFits(*load->level, kSceneBoardRows, kSceneBoxesPerRow, false), std::nullopt)
        << address;
  }
  // The count names the levels only, not the notes that sit beside them.
  EXPECT_FALSE(platform::Assets::Exists("level" + std::to_string(count + 1)));
}

TEST(LevelHandler, AMissingLevelIsAnsweredAsNoneWithALogLine) {
  vtest::TestApp app;
  const Answer answer = Load(app, "level99999");
  EXPECT_FALSE(answer.level);
  EXPECT_TRUE(app.HasLog("LevelHandler - cannot load the level: there is no level at \"level99999\""));
  // Both variables start with values the callback must overwrite, so a callback that does not come
  // within the two frames fails the test as well.
  bool exists = true;
  std::string label = "unset";
  LevelHandler::CheckForLevel("level99999", [&](bool found, const std::string& text) {
    exists = found;
    label = text;
  });
  app.RunFrames(2);
  EXPECT_FALSE(exists);
  EXPECT_EQ(label, "");
}

// Versions compare part by part as numbers: 1.10.0 passes a minimum of 1.9.0 because 10 is more
// than 9, though as text it would sort lower. A missing part ranks below a zero, so app 1.2 fails
// 1.2.0 while app 1.2.0 passes 1.2. A minimum with one part, five parts, an empty or negative
// part, or a part too large for an int is refused.
TEST(LevelHandler, AnOverrideAppliesOnlyFromItsMinimumAppVersion) {
  struct Case {
    std::string app, minimum;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"1.2.0", "1.2.0", true},   {"1.1.9", "1.2.0", false}, {"1.2.1", "1.2.0", true},
      {"1.10.0", "1.9.0", true},  {"2.0", "1.9.9.9", true},  {"1.2", "1.2.0", false},
      {"1.2.0.1", "1.2.0", true}, {"1.2.0", "1.2", true},    {"1.2.0", "", false},
      {"1.2.0", "abc", false},    {"1.2.0", "1", false},     {"1.2.0", "1.2.0.0.0", false},
      {"1.2.0", "1.-2.0", false}, {"1.2.0", "1..0", false},  {"1.2.0", "99999999999.0", false},
  };
  vtest::TestApp app;
  for (const Case& c : cases) {
    SCOPED_TRACE("app " + c.app + ", minimum " + c.minimum);
    // Version and remote value must both be in place, and the old verdict forgotten, before the
    // load, because the load is what makes the new verdict.
    engine::Application::version = c.app;
    RemoteOverrides remote(OverridesFrom(c.minimum));
    ForgetOverrides();
    const Answer answer = Load(app, "level12");
    ASSERT_TRUE(answer.level);
    // The verdict, the moment of the answer and the level id must agree: an allowed override comes
    // at once with id 777, a refused one gives the shipped level later.
    EXPECT_EQ(LevelHandler::overrideStatus, c.allowed ? OverrideStatus::Allowed : OverrideStatus::NotAllowed);
    EXPECT_EQ(answer.atOnce, c.allowed);
    EXPECT_EQ(answer.level->levelId == 777, c.allowed);
  }
  // The last text is valid JSON but names no minimum version. It must end as NotAllowed like the
  // broken ones, not stay NotChecked.
  for (const char* unreadable : {"", "not json", "[1,2]", R"({"levelOverrides":[]})"}) {
    SCOPED_TRACE(unreadable);
    RemoteOverrides remote(unreadable);
    ForgetOverrides();
    EXPECT_NE(Load(app, "level12").level->levelId, 777);
    EXPECT_EQ(LevelHandler::overrideStatus, OverrideStatus::NotAllowed);
  }
}

TEST(LevelHandler, AnOverrideIsHandedOutAsACopyAndKeepsTheShippedPlayLabel) {
  vtest::TestApp app;
  engine::Application::version = "1.2.0";
  RemoteOverrides remote(OverridesFrom("1.0"));
  Answer first = Load(app, "level12");
  ASSERT_TRUE(first.atOnce);
  // Spoils the level the caller received. The second load runs without ForgetOverrides, so it
  // would show these changes if the handler had given out its stored level instead of a copy.
  first.level->levelNumber = -1;
  first.level->deckOverride->clear();
  const Answer again = Load(app, "level12");
  ASSERT_TRUE(again.level);
  EXPECT_EQ(again.level->levelNumber, 12);
  EXPECT_EQ(again.level->deckOverride, (std::vector<std::string>{"Q", "A", "T"}));
  // An override without a number replaces nothing; the other levels come from their assets.
  EXPECT_FALSE(Load(app, "level5").atOnce);

  // The override for level 12 carries no play label, so the expected label is read straight from
  // the shipped asset.
  const std::optional<Level> shipped = Level::FromJson(platform::Assets::LoadText("level12").value_or(""));
  ASSERT_TRUE(shipped);
  bool found = false;
  std::string label = "unset";
  LevelHandler::CheckForLevel("level12", [&](bool exists, const std::string& text) {
    found = exists;
    label = text;
  });
  // Waits on the label, not on the flag, because the label has a start value that no shipped level
  // is expected to use.
  ASSERT_TRUE(app.RunUntil([&] { return label != "unset"; }, 1.f));
  EXPECT_TRUE(found);
  EXPECT_EQ(label, shipped->levelPlayButtonLabel);
}

TEST(LevelHandler, TheGameSceneDealsAnAllowedOverride) {
  GameSceneFixture scene;
  engine::Application::version = "1.2.0";
  RemoteOverrides remote(OverridesFrom("1.2.0"));
  ASSERT_TRUE(scene.Play(12));
  EXPECT_EQ(GameManager::currentLevelData->levelId, 777);
  // The override's deck is Q, A, T in that order, so its first card is the one turned up.
  EXPECT_EQ(scene.FaceUp(), "Q");
}

// An override that reads but cannot be played gives way to the shipped level, with a log line,
// for as long as it stands.
TEST(LevelHandler, AnOverrideThatDoesNotFitTheBoardFallsBackToTheShippedLevel) {
  const std::string row = R"({"spaceCount":3})";
  std::string fiveRows = row;
  // Adds four rows to the first, which makes five on a board that holds four.
  for (int n = 0; n < 4; ++n) fiveRows += "," + row;
  const std::vector<std::string> misfits = {
      R"("winCondition_wordCount":1,"rowDefinition":[)" + fiveRows + "]",
      R"("winCondition_wordCount":1,"rowDefinition":[{"spaceCount":9}])",
      R"("winCondition_wordCount":1,"rowDefinition":[])",
      R"("rowDefinition":[{"spaceCount":3}])",  // no goal
      R"("winCondition_wordCount":1,"deck_cardCount":100000,"rowDefinition":[{"spaceCount":3}])",
  };
  const std::optional<Level> shipped = Level::FromJson(platform::Assets::LoadText("level12").value_or(""));
  ASSERT_TRUE(shipped);
  vtest::TestApp app;
  engine::Application::version = "1.2.0";
  for (const std::string& misfit : misfits) {
    SCOPED_TRACE(misfit);
    // The minimum of 1.0 is met by app 1.2.0, so the misfit is the only ground for turning the
    // override down.
    RemoteOverrides remote(
        R"({"minAppVersionRequired":"1.0","levelOverrides":[{"levelNumber":12,"levelId":777,)" + misfit +
        "}]}");
    ForgetOverrides();
    // The second load does not forget the overrides: a rejected override must not come back once
    // its misfit has been found.
    for (int again = 0; again < 2; ++again) {
      const Answer answer = Load(app, "level12");
      ASSERT_TRUE(answer.level);
      EXPECT_FALSE(answer.atOnce);
      EXPECT_EQ(answer.level->levelId, shipped->levelId);
    }
    EXPECT_TRUE(app.HasLog("LevelHandler - the override of level 12 does not fit the board ("));
    EXPECT_TRUE(app.HasLog("the shipped level is played"));
  }
}

// The player who reaches the level plays the shipped one instead of being sent home.
TEST(LevelHandler, TheGameScenePlaysTheShippedLevelWhenItsOverrideDoesNotFit) {
  GameSceneFixture scene;
  engine::Application::version = "1.2.0";
  // Twelve spaces are twice what the longest row holds, while the version and the goal are fine.
  RemoteOverrides remote(
      R"({"minAppVersionRequired":"1.0","levelOverrides":[{"levelNumber":12,"levelId":777,)"
      R"("winCondition_wordCount":1,"rowDefinition":[{"spaceCount":12}]}]})");
  const std::optional<Level> shipped = Level::FromJson(platform::Assets::LoadText("level12").value_or(""));
  ASSERT_TRUE(shipped);
  ASSERT_TRUE(scene.Play(12));
  EXPECT_FALSE(scene.AtHome());
  EXPECT_EQ(GameManager::currentLevelData->levelId, shipped->levelId);
  // The scene's own refusal line must be absent: the handler has to swap the levels before
  // GameManager judges what it was given.
  EXPECT_FALSE(scene.app.HasLog("GameManager: cannot play this level"));
}

// The last three columns follow from the others: levels is nextStart minus start, and place is cur
// minus start. For level 25 with start 20 and next start 40 that gives 20 and 5. Without a next
// chapter nextStart is 0, so levels becomes minus start.
struct ChapterCase {
  int cur;
  std::string shown;
  int start;
  std::optional<std::string> next;
  int nextStart;
  int levels;
  int place;
};

void ExpectChapters(const std::vector<BackgroundImageData>& list, bool shipped,
                    const std::vector<ChapterCase>& cases) {
  for (const ChapterCase& c : cases) {
    SCOPED_TRACE("cur " + std::to_string(c.cur) + ", shown '" + c.shown + "'");
    // The getters without arguments read these two keys, so they must be stored before the getters
    // are called.
    platform::Prefs::SetInt("CurrentLevel", c.cur);
    platform::Prefs::SetString("displayedChanged", c.shown);
    EXPECT_EQ(LevelHandler::StartOfChapter(list, c.cur, c.shown), c.start);
    const std::optional<BackgroundImageData> next = LevelHandler::NextChapter(list, c.cur, c.shown);
    // Reduced to the id so that a missing chapter compares as nullopt.
    EXPECT_EQ(next ? std::optional<std::string>(next->BackgroundID) : std::nullopt, c.next);
    // The app's own answers read the shipped list, the stored level and the shown location.
    if (shipped) {
      EXPECT_EQ(LevelHandler::GetStartOfCurrentChapter(), c.start);
      EXPECT_EQ(LevelHandler::GetStartLevelOfNextChapter(), c.nextStart);
      EXPECT_EQ(LevelHandler::GetHowManyLevelsInCurrentChapter(), c.levels);
      EXPECT_EQ(LevelHandler::GetLevelInChapterPlayerIsOn(), c.place);
    }
  }
}

TEST(LevelHandler, ChapterArithmeticOverALocationList) {
  vtest::TestApp app;
  // Locations are listed from the highest MinLevel down. The shown location can hold a chapter
  // open: at level 40 with B shown the chapter still starts at 20 and C comes next, and once C is
  // shown it starts at 40. With nothing shown the level alone decides.
  const std::vector<BackgroundImageData> list = {{40, "C"}, {20, "B"}, {4, "A"}};
  ExpectChapters(list, false,
                 {
                     {25, "B", 20, "C", 40, 20, 5},
                     {40, "B", 20, "C", 40, 20, 20},
                     {40, "C", 40, std::nullopt, 0, -40, 0},
                     {4, "", 1, "B", 20, 19, 3},
                     {2, "", 0, "A", 4, 4, 2},
                     {60, "", 40, std::nullopt, 0, -40, 20},
                 });
  // An empty list gives start 0 and no next chapter instead of reading a first entry.
  EXPECT_EQ(LevelHandler::StartOfChapter({}, 5, ""), 0);
  EXPECT_EQ(LevelHandler::NextChapter({}, 5, ""), std::nullopt);
}

TEST(LevelHandler, ChapterArithmeticOverTheShippedLocationsUpToTheLastOne) {
  vtest::TestApp app;
  const std::vector<BackgroundImageData>& shipped = LevelHandler::Locations();
  // Asserted first, because front() and the second entry are read right below.
  ASSERT_GE(shipped.size(), 3u);
  const BackgroundImageData& last = shipped.front();
  const BackgroundImageData& beforeLast = shipped[1];
  // The rows near the end are computed from the list, so they hold when locations are added. One
  // level before the last location, the place is last.MinLevel - 1 minus the start of the chapter
  // before it.
  ExpectChapters(
      shipped, true,
      {
          {1, "", 1, "Paris", 4, 3, 0},
          {4, "Hawaii", 1, "Paris", 4, 3, 3},
          {4, "Paris", 1, "Kyoto", 16, 15, 3},
          {20, "Kyoto", 16, "MachuPicchu", 26, 10, 4},
          {last.MinLevel - 1, beforeLast.BackgroundID, beforeLast.MinLevel, last.BackgroundID, last.MinLevel,
           last.MinLevel - beforeLast.MinLevel, last.MinLevel - 1 - beforeLast.MinLevel},
          // The last location has no next chapter.
          {last.MinLevel, last.BackgroundID, last.MinLevel, std::nullopt, 0, -last.MinLevel, 0},
          {last.MinLevel + 40, "", last.MinLevel, std::nullopt, 0, -last.MinLevel, 40},
      });
  EXPECT_TRUE(app.HasLog("nextBackgroundLevel returned null"));
}

}  // namespace
}  // namespace game
