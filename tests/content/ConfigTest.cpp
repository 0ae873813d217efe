// The configuration texts: tuning values, remote-configuration defaults,
// locations, goal descriptions and lessons.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "tests/content/ContentFiles.h"

namespace {

using content::json;

// Every remote key the game reads, as collected from the game's design; the
// test adds whatever the sources read on top.
const std::set<std::string> kRemoteKeys = {
    "GameValues",
    "LevelOverrides",
    "starter_pack",
    "powerupOffer",
    "DailyReward",
    "notification_prerequest_text",
    "daily_reward_notification_text",
    "life_refilled_notification_text",
    "rate_game_trigger_levels",
    "missions",
    "word_score_buckets",
    "continue_used",
    "continue_used_daily",
    "continueViaRV_enabled",
    "VornaUReward",
    "progress_bar_rewards2",
    "daily_challenge_rewards",
    "PrivacyLink",
    "adaptive_banners",
    "rh_hintCooldown_seconds",
    "rh_tarvok_beta",
    "rh_tarvok_beta3",
    "tlc_tarvok_beta",
    "first_mini_puzzle_ad_grace_period",
    "mini_puzzles_ad_switch",
};

const std::set<std::string> kGoalNames = {"SCORE", "WORD3",  "WORD4",    "WORD5", "WORD6",
                                          "WORDS", "STREAK", "ROWWORDS", "FULL"};

// The defaults are JSON in two layers: the file is one object whose values are strings, and many
// of those strings are JSON texts themselves. Tests use Value for the strings that must be parsed
// again and Text for those read as they stand.
class RemoteDefaultsTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so a test can't see what another one changed in
  // defaults_. A fatal failure here also keeps the test body from running, which is why the bodies
  // use defaults_ without checking its type again.
  void SetUp() override {
    defaults_ = content::ReadJsonAsset("config/RemoteConfigDefaults.json");
    ASSERT_TRUE(defaults_.is_object()) << "RemoteConfigDefaults.json is not a JSON object";
  }
  // A JSON-valued key, parsed from its text.
  json Value(const std::string& key) const {
    // The presence test has to come first, because looking up an absent key in a const JSON object
    // is undefined. A discarded value is neither an object nor an array, so a missing or non-text
    // key fails the caller's type assertion instead of throwing here.
    if (!defaults_.contains(key) || !defaults_[key].is_string()) return json::value_t::discarded;
    return content::ParseJson(defaults_[key].get<std::string>());
  }
  // A missing or non-text key reads as an empty string. The callers' patterns ask for at least one
  // character and the switches for an exact word, so an absent key fails there as a bad value.
  std::string Text(const std::string& key) const {
    return defaults_.contains(key) && defaults_[key].is_string() ? defaults_[key].get<std::string>() : "";
  }
  json defaults_;
};

// Checks both directions: a key in use must have a default, and a default must belong to a key in
// use. Adding or dropping a remote key therefore means changing the JSON file together with the
// code or kRemoteKeys.
TEST_F(RemoteDefaultsTest, EveryKeyTheGameReadsHasATextDefault) {
  auto keys = kRemoteKeys;
  // The pattern wants a quote right after the opening parenthesis, so it finds keys written as
  // literals in the Str and Dbl calls. A key passed through a variable or constant is not matched
  // and has to stand in kRemoteKeys by hand.
  const auto read = content::ScanSources(std::regex(R"re(GetFirebaseRC(?:Str|Dbl)Value\s*\(\s*"([^"]+)")re"));
  keys.insert(read.begin(), read.end());
  for (const auto& key : keys) {
    // This must be fatal: defaults_ is not const here, so indexing an absent key on the next line
    // would add it with a null value.
    ASSERT_TRUE(defaults_.contains(key)) << "no default for " << key;
    EXPECT_TRUE(defaults_[key].is_string()) << key << ": the service hands out text";
  }
  for (const auto& [key, value] : defaults_.items()) {
    EXPECT_TRUE(keys.count(key)) << key << " is read by nothing";
  }
}

TEST_F(RemoteDefaultsTest, PlainTextValuesReadAsTheirReadersExpect) {
  // This switch is pinned to "true", unlike the switches further down, which may hold either
  // value. Turning its default off means changing this line too.
  EXPECT_EQ(Text("continueViaRV_enabled"), "true");
  // Level numbers separated by commas; one bad piece would switch every prompt off.
  for (const auto& piece : content::Split(Text("rate_game_trigger_levels"), ',')) {
    // The whole piece must match, so " 12 " passes with its blanks while "12a" or "-3" fails.
    EXPECT_TRUE(std::regex_match(piece, std::regex(R"(\s*\d+\s*)"))) << "'" << piece << "'";
  }
  EXPECT_FALSE(Text("notification_prerequest_text").empty());
  EXPECT_TRUE(std::regex_match(Text("PrivacyLink"), std::regex(R"(https://\S+)")));
  auto overrides = Value("GameValues");
  ASSERT_TRUE(overrides.is_object());
  // The number has to be written as an integer: 5 passes, while 5.0 and "5" both fail.
  for (const auto& [key, value] : overrides.items()) EXPECT_TRUE(value.is_number_integer()) << key;
  for (const auto* key : {"adaptive_banners", "rh_tarvok_beta", "rh_tarvok_beta3", "tlc_tarvok_beta",
                          "mini_puzzles_ad_switch"}) {
    // The comparison is exact, so "True", "1" or a value with a blank around it fails.
    EXPECT_TRUE(Text(key) == "true" || Text(key) == "false") << key;
  }
  for (const auto* key : {"rh_hintCooldown_seconds", "first_mini_puzzle_ad_grace_period"}) {
    EXPECT_TRUE(std::regex_match(Text(key), std::regex(R"(\d+)"))) << key;
  }
}

TEST_F(RemoteDefaultsTest, NotificationTitleListsSplitIntoTitles) {
  for (const auto* key : {"daily_reward_notification_text", "life_refilled_notification_text"}) {
    SCOPED_TRACE(key);
    const auto text = Text(key);
    // The game splits at quote, comma, quote: a blank after a comma would glue the titles.
    EXPECT_EQ(text.find("\", \""), std::string::npos);
    auto titles = Value(key);
    ASSERT_TRUE(titles.is_array());
    ASSERT_GE(titles.size(), 1u);
    for (auto& title : titles) {
      ASSERT_TRUE(title.is_string());
      EXPECT_FALSE(title.get<std::string>().empty());
      // A title such as: Say "hi", friend, is valid JSON once its quotes are escaped, but it holds
      // the quote and comma that the split looks for, so it is refused.
      EXPECT_EQ(title.get<std::string>().find("\","), std::string::npos);
    }
  }
}

TEST_F(RemoteDefaultsTest, LevelOverridesAreAllowedAndEmpty) {
  auto overrides = Value("LevelOverrides");
  ASSERT_TRUE(overrides.is_object());
  ASSERT_TRUE(overrides.contains("minAppVersionRequired"));
  EXPECT_TRUE(std::regex_match(overrides["minAppVersionRequired"].get<std::string>(),
                               std::regex(R"(\d+(\.\d+){1,3})")));
  ASSERT_TRUE(overrides.contains("levelOverrides"));
  EXPECT_TRUE(overrides["levelOverrides"].is_array());
}

TEST_F(RemoteDefaultsTest, ScoreBucketsAndContinueTables) {
  auto buckets = Value("word_score_buckets");
  ASSERT_TRUE(buckets.is_array());
  // An empty array would skip the loop below and pass without a single check, so it is ruled out
  // first.
  ASSERT_FALSE(buckets.empty());
  for (auto& bucket : buckets) {
    ASSERT_TRUE(bucket.is_object());
    EXPECT_TRUE(bucket["minScore"].is_number_integer()) << bucket.dump();
    // The type test comes before get, which throws on a value that isn't a string. An absent field
    // becomes null when indexed and so fails here as well.
    EXPECT_TRUE(bucket["word"].is_string() && !bucket["word"].get<std::string>().empty()) << bucket.dump();
    EXPECT_TRUE(bucket["numStars"].is_number_integer()) << bucket.dump();
  }
  for (const auto* key : {"continue_used", "continue_used_daily"}) {
    SCOPED_TRACE(key);
    auto table = Value(key);
    ASSERT_TRUE(table.is_array());
    ASSERT_FALSE(table.empty());
    for (auto& row : table) {
      ASSERT_TRUE(row.is_object() && row.contains("continue_card_count")) << row.dump();
      ASSERT_TRUE(row["continue_card_count"].is_number_integer());
      // The game deals entry + 5 cards, and the extra-card builder handles 3 to 40.
      const int cards = row["continue_card_count"].get<int>() + 5;
      // Entries from -2 to 35 are accepted: -2 gives 3 cards and 35 gives 40, while 36 would give
      // 41 and fail.
      EXPECT_GE(cards, 3);
      EXPECT_LE(cards, 40);
    }
  }
}

TEST_F(RemoteDefaultsTest, MissionsUseKnownGoalsAndRewards) {
  // These are the items a mission may reward by the minute. Any other known item can still be a
  // reward, but in the "x" form.
  static const std::set<std::string> kFreeUse = {"Undo",          "WildCard", "TripleWord", "Fan",
                                                 "ZodezazShield", "Revaved",  "FirstClass", "Hearts"};
  auto missions = Value("missions");
  ASSERT_TRUE(missions.is_array());
  ASSERT_FALSE(missions.empty());
  std::set<int> ids;
  for (auto& mission : missions) {
    SCOPED_TRACE(mission.dump());
    ASSERT_TRUE(mission.is_object());
    // The count is taken before the lookups below, because indexing an absent field would add it
    // and change the size. Exactly the six fields read in this loop are allowed, so a new mission
    // field needs this number raised.
    EXPECT_EQ(mission.size(), 6u);
    ASSERT_TRUE(mission["ID"].is_number_integer());
    EXPECT_TRUE(ids.insert(mission["ID"].get<int>()).second) << "duplicate mission id";
    EXPECT_GT(mission["Duration"].get<int>(), 0);
    EXPECT_TRUE(kGoalNames.count(mission["GoalType"].get<std::string>()));
    EXPECT_GT(mission["GoalValue"].get<int>(), 0);
    EXPECT_TRUE(content::IsKnownItemId(mission["RewardType"]));
    const auto value = mission["RewardValue"].get<std::string>();
    // Accepts a count without leading zeros and one unit letter: "30m" and "2x" pass, "0m", "05x"
    // and "30" fail. It has to be fatal, since back() below must not be called on an empty string.
    ASSERT_TRUE(std::regex_match(value, std::regex(R"([1-9]\d*[mx])")));
    // Minutes of free use exist only for the items a level attempt can get free.
    if (value.back() == 'm') {
      EXPECT_TRUE(kFreeUse.count(mission["RewardType"].get<std::string>()));
    }
  }
}

TEST_F(RemoteDefaultsTest, RewardListsNameOnlyKnownItems) {
  auto daily = Value("DailyReward");
  ASSERT_TRUE(daily.is_array());
  ASSERT_FALSE(daily.empty());
  double sum = 0;
  for (auto& entry : daily) {
    ASSERT_TRUE(entry.is_object() && entry.contains("Reward") && entry.contains("Probability"))
        << entry.dump();
    // CheckRewardList takes a list, so the single reward is wrapped in a one-element array. It
    // answers with text, and an empty text means nothing was found wrong.
    EXPECT_EQ(content::CheckRewardList(json::array({entry["Reward"]}), "DailyReward"), "");
    // Hearts are barred from the daily draw and from the chapter rewards below; the gift, starter
    // pack and lesson lists are not held to this.
    EXPECT_FALSE(content::HoldsHearts(json::array({entry["Reward"]}))) << entry.dump();
    sum += entry["Probability"].get<double>();
  }
  // The draw runs from 0 to 100.
  EXPECT_NEAR(sum, 100.0, 1e-6);

  auto chapters = Value("progress_bar_rewards2");
  ASSERT_TRUE(chapters.is_object() && chapters["Rewards"].is_array());
  for (auto& reward : chapters["Rewards"]) {
    EXPECT_TRUE(reward["levelNum"].is_number_integer());
    EXPECT_EQ(content::CheckRewardList(reward["bundleItems"], "progress_bar_rewards2"), "");
    EXPECT_FALSE(content::HoldsHearts(reward["bundleItems"])) << reward.dump();
  }

  auto gifts = Value("daily_challenge_rewards");
  ASSERT_TRUE(gifts.is_object() && gifts["Gifts"].is_array());
  std::set<int> giftNums;
  for (auto& gift : gifts["Gifts"]) {
    const int num = gift["giftNum"].get<int>();
    // (year x 100 + month) x 10 + gift number 1 to 4.
    EXPECT_TRUE(num % 10 >= 1 && num % 10 <= 4 && (num / 10) % 100 >= 1 && (num / 10) % 100 <= 12) << num;
    EXPECT_TRUE(giftNums.insert(num).second) << num;
    EXPECT_EQ(content::CheckRewardList(gift["bundleItems"], "daily_challenge_rewards"), "");
  }

  auto starter = Value("starter_pack");
  ASSERT_TRUE(starter.is_object());
  EXPECT_EQ(content::CheckRewardList(starter["bundleItems"], "starter_pack"), "");
  EXPECT_NE(starter["timeLeftFormat"].get<std::string>().find(':'), std::string::npos);
  // Takes "#" and exactly six hex digits in either case, so the short form "#FFF" and a form with
  // alpha digits both fail.
  EXPECT_TRUE(std::regex_match(starter["bundleBackColor"].get<std::string>(), std::regex("#[0-9A-Fa-f]{6}")));
  for (const auto* field : {"showAfterLevel", "cooldownTimeHours", "expiresAfterXDays"}) {
    EXPECT_TRUE(starter[field].is_number_integer()) << field;
  }
  for (const auto* field :
       {"popupHeaderText", "bundleName", "badgeText", "iOSProductID", "googleProductID"}) {
    EXPECT_TRUE(starter[field].is_string()) << field;
  }

  // The FileName values here are matched against Lessons.json in LessonsMatchTheirRemoteRewards,
  // so adding or renaming an entry means changing that file too.
  auto lessons = Value("VornaUReward");
  ASSERT_TRUE(lessons.is_object() && lessons["videoInfos"].is_array());
  for (auto& info : lessons["videoInfos"]) {
    EXPECT_TRUE(info["FileName"].is_string());
    EXPECT_TRUE(info["Active"].is_boolean());
    EXPECT_EQ(content::CheckRewardList(info["BundleItems"], "VornaUReward"), "");
  }
}

TEST_F(RemoteDefaultsTest, PowerupOfferHasABundlePerOfferedPowerup) {
  auto offer = Value("powerupOffer");
  ASSERT_TRUE(offer.is_object());
  EXPECT_TRUE(offer["IsActive"].is_boolean());
  EXPECT_TRUE(offer["LevelRequirement"].is_number_integer());
  ASSERT_TRUE(offer["Bundles"].is_array());
  // Bundles are found by the first of these words their id contains, in this order.
  for (const std::string word : {"fan", "hammer", "undo", "wildcard"}) {
    int found = 0;
    for (auto& bundle : offer["Bundles"]) {
      const auto id = bundle["BundleId"].get<std::string>();
      std::string first;
      for (const std::string w : {"fan", "hammer", "undo", "wildcard"}) {
        if (id.find(w) != std::string::npos) {
          first = w;
          break;
        }
      }
      // An id with none of the four words leaves first empty and counts for no word. The search is
      // case-sensitive, so "Fan" is such an id.
      if (first == word) ++found;
    }
    EXPECT_EQ(found, 1) << word;
  }
  for (auto& bundle : offer["Bundles"]) {
    EXPECT_GT(bundle["PowerupCount"].get<int>(), 0);
    EXPECT_GE(bundle["CoinCount"].get<int>(), 0);
    for (const auto* field : {"PercentOff", "HeaderText", "DescriptionLine1", "DescriptionLine2"}) {
      EXPECT_TRUE(bundle[field].is_string()) << field;
    }
  }
}

TEST(ContentConfig, TuningTableHoldsEveryNameTheGameAsksFor) {
  // Entries may give their ID as a name or as a number, and this table turns the number into the
  // name. The numbers must stay unique, or the search below would take the last match in name
  // order.
  static const std::map<std::string, int> kIds = {
      {"ZodezazShield", 3},
      {"LookAhead", 0},
      {"Revaved", 2},
      {"FirstClass", 1},
      {"Undo", 100},
      {"WildCard", 102},
      {"TripleWord", 103},
      {"Fan", 104},
      {"Hammer", 105},
      {"StartingCoins", 200},
      {"CoinsPerExtraCard", 202},
      {"ValueExtraCards", 203},
      {"ValueRefillHearts", 204},
      {"RevealDailyReward", 207},
      {"StartingLookAhead", 210},
      {"StartingFirstClass", 211},
      {"StartingRevaved", 212},
      {"StartingUndo", 213},
      {"StartingWildCard", 215},
      {"StartingTripleWord", 216},
      {"StartingFan", 217},
      {"StartingZodezazShield", 218},
      {"DailyChallengeUnlockCost", 219},
      {"DailyChallengeUnlockLevel", 220},
      {"RevavedBonusUnlock", 33},
      {"MissionsStartLevel", 300},
      {"StartingHammer", 221},
      {"ChapterCheckpointRewards", 301},
      {"ChapterCheckpointRVRewards", 302},
  };
  // The names that must be present. CoinsPerExtraCard, StartingLookAhead and StartingTripleWord
  // are known in kIds but left out here, so the file may omit them.
  static const std::set<std::string> kRead = {"ZodezazShield",
                                              "LookAhead",
                                              "Revaved",
                                              "FirstClass",
                                              "Undo",
                                              "WildCard",
                                              "TripleWord",
                                              "Fan",
                                              "Hammer",
                                              "StartingCoins",
                                              "StartingFirstClass",
                                              "StartingRevaved",
                                              "StartingUndo",
                                              "StartingWildCard",
                                              "StartingFan",
                                              "StartingZodezazShield",
                                              "StartingHammer",
                                              "ValueExtraCards",
                                              "ValueRefillHearts",
                                              "RevealDailyReward",
                                              "DailyChallengeUnlockCost",
                                              "DailyChallengeUnlockLevel",
                                              "RevavedBonusUnlock",
                                              "MissionsStartLevel",
                                              "ChapterCheckpointRewards",
                                              "ChapterCheckpointRVRewards"};
  auto values = content::ReadJsonAsset("config/AppValues.json");
  ASSERT_TRUE(values.is_array());
  std::set<std::string> names, dictIds;
  for (auto& entry : values) {
    SCOPED_TRACE(entry.dump());
    ASSERT_TRUE(entry.is_object());
    std::string name;
    if (entry["ID"].is_string()) {
      name = entry["ID"].get<std::string>();
      EXPECT_TRUE(kIds.count(name)) << "unknown name";
    } else {
      ASSERT_TRUE(entry["ID"].is_number_integer());
      // A number is looked up backwards, so 104 becomes "Fan". The duplicate check below then
      // catches one value entered twice in the two forms, once as "Fan" and once as 104.
      for (const auto& [n, id] : kIds) {
        if (id == entry["ID"].get<int>()) name = n;
      }
      EXPECT_FALSE(name.empty()) << "unknown id";
    }
    EXPECT_TRUE(names.insert(name).second) << "second entry for " << name << " is never read";
    ASSERT_TRUE(entry["Value"].is_number_integer());
    EXPECT_GE(entry["Value"].get<int>(), 0);
    ASSERT_TRUE(entry["DictId"].is_string());
    // One override key per value, so an override never moves two values at once.
    EXPECT_TRUE(dictIds.insert(entry["DictId"].get<std::string>()).second);
  }
  for (const auto& name : kRead) EXPECT_TRUE(names.count(name)) << "no tuning value " << name;
}

TEST(ContentConfig, LocationsDescendByMinLevelAndCoverTheLevels) {
  auto root = content::ReadJsonAsset("config/Locations.json");
  ASSERT_TRUE(root.is_object() && root["BackgroundList"].is_array());
  auto& list = root["BackgroundList"];
  ASSERT_GE(list.size(), 3u);
  std::set<std::string> ids;
  // Starts at the largest value so that the first location has nothing to fall below.
  int previous = INT32_MAX;
  bool placeholder = false;
  for (auto& location : list) {
    SCOPED_TRACE(location.dump());
    for (const auto* field : {"BackgroundID", "LocationName", "LocationSubTitle", "LocationDesc",
                              "WelcomeMsg", "InSentence", "Layout"}) {
      ASSERT_TRUE(location.contains(field) && location[field].is_string()) << field;
    }
    // InSentence and Layout are missing from this second list: they must be present as text but
    // may be empty.
    for (const auto* field :
         {"BackgroundID", "LocationName", "LocationSubTitle", "LocationDesc", "WelcomeMsg"}) {
      EXPECT_FALSE(location[field].get<std::string>().empty()) << field;
    }
    ASSERT_TRUE(location["MinLevel"].is_number_integer());
    const int minLevel = location["MinLevel"].get<int>();
    // Lookups take the first entry at or below a level: the order must strictly descend.
    EXPECT_LT(minLevel, previous);
    previous = minLevel;
    const auto id = location["BackgroundID"].get<std::string>();
    EXPECT_TRUE(ids.insert(id).second) << "duplicate " << id;
    const auto layout = location["Layout"].get<std::string>();
    EXPECT_TRUE(layout.empty() || layout == "postCardOnly") << layout;
    if (id == "Placeholder") {
      placeholder = true;
      EXPECT_GT(minLevel, 150) << "the placeholder would end the travelogue before the last level";
    }
  }
  EXPECT_TRUE(placeholder);
  // After the loop previous holds the last entry's MinLevel, the lowest one in a descending list.
  // If it were 2, level 1 would be below every entry.
  EXPECT_LE(previous, 1) << "level 1 has no location";
}

TEST(ContentConfig, GoalDescriptionsCoverEveryGoalKind) {
  auto descriptions = content::ReadJsonAsset("config/GoalDescriptions.json");
  ASSERT_TRUE(descriptions.is_object());
  for (const auto& kind : kGoalNames) {
    ASSERT_TRUE(descriptions.contains(kind)) << kind;
    EXPECT_FALSE(descriptions[kind].get<std::string>().empty()) << kind;
  }
  // The other direction: a text for a goal outside kGoalNames fails, which also catches a misspelt
  // key.
  for (const auto& [kind, text] : descriptions.items()) EXPECT_TRUE(kGoalNames.count(kind)) << kind;
}

TEST(ContentConfig, LessonsMatchTheirRemoteRewards) {
  auto lessons = content::ReadJsonAsset("config/Lessons.json");
  ASSERT_TRUE(lessons.is_object() && lessons["Lessons"].is_array());
  ASSERT_FALSE(lessons["Lessons"].empty());
  auto defaults = content::ReadJsonAsset("config/RemoteConfigDefaults.json");
  // This test doesn't use the fixture, so it does the second parse itself: the value is a string
  // holding JSON.
  auto rewards = content::ParseJson(defaults.value("VornaUReward", std::string()));
  std::set<std::string> rewarded;
  // Entries are collected whatever their Active flag says, so a switched-off lesson still needs
  // its place in Lessons.json.
  for (auto& info : rewards["videoInfos"]) rewarded.insert(info["FileName"].get<std::string>());
  std::set<std::string> names;
  for (auto& lesson : lessons["Lessons"]) {
    SCOPED_TRACE(lesson.dump());
    const auto name = lesson["FileName"].get<std::string>();
    EXPECT_TRUE(names.insert(name).second);
    // A lesson without a remote entry never shows.
    EXPECT_TRUE(rewarded.count(name));
    EXPECT_FALSE(lesson["Title"].get<std::string>().empty());
    EXPECT_FALSE(lesson["Description"].get<std::string>().empty());
    EXPECT_GT(lesson["LengthSeconds"].get<double>(), 0.0);
  }
  // The loop has shown that the lessons are among the rewarded names; equality adds that no remote
  // entry names a lesson the file lacks.
  EXPECT_EQ(names, rewarded);
}

}  // namespace
