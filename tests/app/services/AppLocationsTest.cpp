/*
 * Checks how a player's level selects a background location and its texts, how the score keyword
 * in a text is filled in, and when the rating prompt is launched. The location tests look levels
 * up first in a small list handed to SetBackgroundList and then in the shipped list. The keyword
 * and rating tests run on the economy fixture and steer the code through the loaded level, a
 * remote value and the stored CurrentLevel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/AppLocations.h"
#include "platform/device/Notifications.h"
#include "platform/settings/SettingsStore.h"
#include "tests/app/EconomyFixture.h"
#include "tests/support/RemoteValues.h"

namespace game::test {
namespace {

BackgroundImageData Location(int minLevel, const std::string& id) {
  BackgroundImageData data;
  data.MinLevel = minLevel;
  data.BackgroundID = id;
  return data;
}

TEST(AppLocations, TheFirstLocationAtOrBelowTheLevelInStoredOrder) {
  vtest::TestApp app;
  BackgroundImageList list;
  // The order matters because the lookup takes the first entry whose MinLevel is not above the
  // level: for 25 it passes over 40 and stops at 20. Stored lowest first, "start" would win for
  // every level from 1 up.
  list.BackgroundList = {Location(40, "far"), Location(20, "middle"), Location(1, "start")};
  AppLocations::SetBackgroundList(list);
  const std::vector<std::pair<int, std::string>> cases = {
      {25, "middle"}, {40, "far"}, {39, "middle"}, {1, "start"}, {0, ""}, {-5, ""}, {1000, "far"}};
  for (const auto& [level, id] : cases) EXPECT_EQ(AppLocations::GetBackgroundID(level), id) << level;
  EXPECT_FALSE(AppLocations::GetLocation("Far")) << "ids compare exactly";
  EXPECT_EQ(AppLocations::GetLocationInSentence("nowhere"), "");
  EXPECT_EQ(AppLocations::GetLocationWelcomeMessage("nowhere"), "");
}

// The shipped list: each location from its first level to its last, with its texts.
TEST(AppLocations, EveryShippedLocationFromItsFirstToItsLastLevel) {
  vtest::TestApp app;
  struct Case {
    std::string id;
    int first, last;
    std::string inSentence, welcome;
  };
  const std::vector<Case> cases = {
      {"Hawaii", 1, 3, "Hawaii", "Aloha! Your journey begins in Hawaii!"},
      {"Paris", 4, 15, "Paris", "Bienvenue! Welcome to Paris!"},
      {"Kyoto", 16, 25, "Kyoto", "Welcome to Kyoto!"},
      {"MachuPicchu", 26, 40, "Machu Picchu", "Welcome to the city in the clouds!"},
      {"CapeTown", 41, 55, "Cape Town", "Welcome to the Mother City!"},
      {"Santorini", 56, 70, "Santorini", "Kalimera! Welcome to Santorini!"},
      {"Reykjavik", 71, 90, "Reykjavik", "Welcome to the land of fire and ice!"},
      {"Petra", 91, 110, "the rose-red city of Petra", "Welcome to the rose-red city of Petra"},
      {"Banff", 111, 130, "the Canadian Rockies", "Welcome to the Canadian Rockies"},
      {"Sydney", 131, 150, "Sydney", "G'day and welcome to Sydney!"},
      {"Placeholder", 151, 100000, "Coming Soon", "More places are coming soon!"},
  };
  // Catches a shipped location that has no row here, which the loop over the rows would miss.
  ASSERT_EQ(AppLocations::backgroundList().BackgroundList.size(), cases.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(AppLocations::GetBackgroundID(c.first), c.id);
    EXPECT_EQ(AppLocations::GetBackgroundID(c.last), c.id);
    // One level below the range must already belong elsewhere: level 3 is not Paris, and level 0,
    // below Hawaii, has no location.
    EXPECT_NE(AppLocations::GetBackgroundID(c.first - 1), c.id);
    ASSERT_TRUE(AppLocations::GetLocation(c.id));
    EXPECT_EQ(AppLocations::GetLocation(c.id)->MinLevel, c.first);
    EXPECT_EQ(AppLocations::GetLocationInSentence(c.id), c.inSentence);
    EXPECT_EQ(AppLocations::GetLocationWelcomeMessage(c.id), c.welcome);
  }
}

class KeywordsAndRating : public EconomyTest {};

TEST_F(KeywordsAndRating, TheScoreKeywordIsTheLevelsGoalAndWithoutALevelTheTextStays) {
  const std::string text = "Score {score} points, {score} at least!";
  EXPECT_EQ(AppLocations::TextKeywordReplacer(text), text);
  EXPECT_TRUE(app.HasLog("TextKeywordReplacer - no level is loaded"));
  InLevel(4);
  level.level->winCondition_score = 1500;
  EXPECT_EQ(AppLocations::TextKeywordReplacer(text), "Score 1500 points, 1500 at least!");
  // Each occurrence is replaced, even when two keywords touch.
  EXPECT_EQ(AppLocations::TextKeywordReplacer("{score}{score}"), "15001500");
  EXPECT_EQ(AppLocations::TextKeywordReplacer("No keyword"), "No keyword");
}

TEST_F(KeywordsAndRating, TheReviewIsAskedForAfterExactlyTheListedLevels) {
  struct Case {
    std::string triggers;
    int currentLevel;  // the level after the one just won
    bool prompts;
  };
  // The level just won is the stored one minus 1, so 13 matches the 12 in "5,12,30". Blanks around
  // a number are accepted. An empty entry, a word, a decimal or a number too large for an int
  // turns off the whole list, even where another entry matches, as 5 does in "5,twelve".
  const std::vector<Case> cases = {
      {"5,12,30", 13, true},  {"5,12,30", 14, false},        {"5,12,30", 6, true},   {"5,12,30", 5, false},
      {" 5 , 12 ", 13, true}, {"5,,12", 13, false},          {"5,twelve", 6, false}, {"", 1, false},
      {"12.0", 13, false},    {"99999999999,12", 13, false},
  };
  int launches = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.triggers + " / " + std::to_string(c.currentLevel));
    vtest::SetRemoteValue("rate_game_trigger_levels", c.triggers);
    platform::Prefs::SetInt("CurrentLevel", c.currentLevel);
    EXPECT_EQ(AppLocations::PromptForAppRating(), c.prompts);
    app.RunFrames(4);
    if (c.prompts) ++launches;
    // The count runs on across the cases, so a row without a prompt must leave it unchanged.
    EXPECT_EQ(platform::Review::LaunchCount(), launches);
  }
  EXPECT_TRUE(app.HasLog("PromptForAppRating - currentLevel = 12, rate_game_trigger_levels = '5,12,30'"));
  EXPECT_TRUE(app.HasLog("PromptForAppRating - Showing Prompt"));
}

}  // namespace
}  // namespace game::test
