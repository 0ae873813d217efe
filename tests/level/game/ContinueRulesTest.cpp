/*
 * Pins down the rules for continue offers, end-of-level reports and turn telemetry. Most are
 * checked by passing plain values to functions and comparing the results, with no scene. The
 * report test alone starts the app, because it reads what was recorded for analytics and what was
 * saved in the settings. Where a rule depends on history, the test feeds each result into the next
 * call, as repeated showings or turns would.
 */
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "app/services/AppAnalytics.h"
#include "level/game/ContinueTable.h"
#include "level/game/LevelEconomy.h"
#include "level/game/LevelEndReport.h"
#include "level/game/LevelTelemetry.h"
#include "platform/backend/Analytics.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/TestApp.h"

namespace game {
namespace {

// With nothing stored the first entry is used; otherwise the index is the stored value plus one,
// held at the last entry. Stored 1 gives index 2 and 3 cards; stored 3 would give 4 and stays at
// 3, for 5 cards. A negative value counts as 0, so -7 gives index 1.
TEST(ContinueRules, TheIndexOfAShowingWalksTheTableAndStaysOnItsLastEntry) {
  const std::vector<int> table = {0, 0, 3, 5};
  // {stored "LossesInARow", index used, cards of the entry}
  const std::vector<std::tuple<std::optional<int>, int, int>> normal = {
      {std::nullopt, 0, 0}, {0, 1, 0}, {1, 2, 3}, {2, 3, 5}, {3, 3, 5}, {99, 3, 5}, {-7, 1, 0}};
  for (const auto& [stored, index, entry] : normal) {
    SCOPED_TRACE(stored.value_or(-1));
    const ContinueTable::Step step = ContinueTable::Normal(stored, table);
    EXPECT_EQ(step.index, index);
    // The index used is also what gets stored, which is how the next showing moves one entry
    // further.
    EXPECT_EQ(step.stored, index);
    EXPECT_EQ(step.entry, entry);
  }
  // The daily built-in table: a day's showings give 5, 5, 10, 15, ... and 30 from the seventh on.
  const std::vector<int>& daily = ContinueTable::BuiltIn();
  int continues = 0;
  // Empty before the first showing; after that both inputs carry the value stored by the showing
  // before.
  std::optional<int> day;
  std::vector<int> coinCards;
  // Nine showings go two past the seventh, to prove that the last entry repeats and is not
  // overrun.
  for (int showing = 0; showing < 9; ++showing) {
    const ContinueTable::Step step = ContinueTable::Daily(continues, day, daily);
    continues = step.stored;
    day = step.stored;
    coinCards.push_back(step.entry + ContinueTable::kDefaultExtraCards);
    if (showing == 0) {
      EXPECT_EQ(step.stored, 1);
    }
  }
  EXPECT_EQ(coinCards, (std::vector<int>{5, 5, 10, 15, 20, 25, 30, 30, 30}));
}

// One bad entry refuses the whole table. 4294967296 is 2 to the power of 32 and would wrap to 0 in
// a 32-bit int, so it must be refused before it can pass as a valid count. A number in quotes and
// an object in place of the array are refused as well.
TEST(ContinueRules, RemoteTablesAreReadOrRefusedForTheBuiltInOne) {
  const std::vector<std::pair<std::string, std::vector<int>>> cases = {
      {R"([{"continue_card_count":0},{"continue_card_count":4}])", {0, 4}},
      {"", ContinueTable::BuiltIn()},
      {"not json", ContinueTable::BuiltIn()},
      {"[]", ContinueTable::BuiltIn()},
      {R"([{"continue_card_count":-1}])", ContinueTable::BuiltIn()},
      {R"([{"continue_card_count":4294967296}])", ContinueTable::BuiltIn()},
      {R"([{"continue_card_count":"5"}])", ContinueTable::BuiltIn()},
      {R"({"continue_card_count":5})", ContinueTable::BuiltIn()},
  };
  for (const auto& [text, table] : cases)
    EXPECT_EQ(ContinueTable::Read(text, "continue_used"), table) << text;
}

// An entry of 4 still gets the offer and 5 does not. The switch is compared letter by letter, so
// "True" doesn't count as on.
TEST(ContinueRules, VideosAreOfferedOnlyForSmallEntriesAndTheExactSwitch) {
  EXPECT_TRUE(ContinueTable::VideoOfferApplies(true, false, 4, "true"));
  EXPECT_FALSE(ContinueTable::VideoOfferApplies(true, false, 5, "true"));
  EXPECT_FALSE(ContinueTable::VideoOfferApplies(true, false, 0, "True"));
  EXPECT_FALSE(ContinueTable::VideoOfferApplies(false, false, 0, "true"));
  EXPECT_FALSE(ContinueTable::VideoOfferApplies(true, true, 0, "true"));
}

// The month is a fixed English short name and the day loses its leading zero. A date of seven
// digits or with month 13 gives no key.
TEST(ContinueRules, TheDayKeyIsTheSameInEveryLanguage) {
  EXPECT_EQ(ContinueTable::DailyKey("20240307"), "2024Mar7");
  EXPECT_EQ(ContinueTable::DailyKey("20261231"), "2026Dec31");
  EXPECT_EQ(ContinueTable::DailyKey("2024037"), std::nullopt);
  EXPECT_EQ(ContinueTable::DailyKey("20241307"), std::nullopt);
}

TEST(LevelEndRules, FailuresInARowAreCountedUntilAWinAndNothingIsSentWhileReportingIsOff) {
  vtest::TestApp app;
  AppAnalytics::firebaseReady = true;  // as after the boot's dependency check
  LevelEconomy::Connect();             // the inventory every report carries
  app.RunFrames(1);
  // Drops what starting the app recorded, so that the records below come from the reports alone.
  platform::Analytics::ClearRecorded();
  LevelCompleteData data;
  LevelResults results;
  std::vector<std::string> reported;
  for (const char* result : {"loss", "abandon", "loss", "win", "loss"}) {
    data.endResult = result;
    // The 59.9 seconds are cut to "59", not rounded, and the empty last argument must leave
    // "liveop_id" out of the report.
    LevelEndReport::Send(data, results, 10, 59.9f, std::nullopt);
    const auto records = platform::Analytics::Recorded();
    ASSERT_FALSE(records.empty());
    for (const auto& p : records.back().parameters) {
      if (p.name == "levelFails_count") reported.push_back(std::get<std::string>(p.value));
      if (p.name == "playLength_seconds") {
        EXPECT_EQ(std::get<std::string>(p.value), "59");
      }
      EXPECT_NE(p.name, "liveop_id");
    }
  }
  // An abandoned level counts as a failure. The win still reports the 3 failures before it and
  // only then clears the count, so the next loss reports 1.
  EXPECT_EQ(reported, (std::vector<std::string>{"1", "2", "3", "3", "1"}));
  platform::Prefs::SetInt("slee", 0);
  const std::size_t sent = platform::Analytics::Recorded().size();
  data.endResult = "loss";
  LevelEndReport::Send(data, results, 10, 1.f, 3);
  EXPECT_EQ(platform::Analytics::Recorded().size(), sent);
  // Still the 1 from the last loss of the loop: a loss while reporting is off isn't counted
  // either.
  EXPECT_EQ(platform::Prefs::GetInt("FailCountNorm", 0), 1);
}

// The order of the result doesn't follow the order in which the uses are given, and values of 0
// and -1 are written as they are.
TEST(LevelEndRules, MissionRewardUsesAreListedInTheirFixedOrder) {
  EXPECT_EQ(LevelEndReport::MissionRewardUsedString({}), "none");
  EXPECT_EQ(LevelEndReport::MissionRewardUsedString({{"Fan", 1}, {"Undo", 0}, {"Hammer", -1}}), "0,-1,1");
  EXPECT_EQ(LevelEndReport::MissionRewardUsedString({{"Revaved", 2}}), ",2");
}

// The first count given after the goal is met is kept: 7 is cleared by the undo, 6 takes its
// place, and the later 5 is ignored.
TEST(TelemetryRules, TurnsAreRecordedAndTakenBackWithTheScoreGoalsCount) {
  LevelTelemetry telemetry;
  telemetry.UpdateTurnData(5);  // no record: nothing
  EXPECT_EQ(telemetry.turnNum, 0);
  telemetry.betaLevelData = BetaLevelData{};
  telemetry.UpdateTurnData(0);
  telemetry.UpdateTurnData(0);
  telemetry.UpdateTurnData(12);
  telemetry.SetCardCountWhenScoreComplete(7);
  // Undoing the turn that met the goal forgets its count; meeting it again records the new one.
  telemetry.UndoTurn();
  EXPECT_EQ(telemetry.betaLevelData->cardsRemaining_count_whenScoreMet, 0);
  telemetry.UpdateTurnData(15);
  telemetry.SetCardCountWhenScoreComplete(6);
  telemetry.UpdateTurnData(0);
  telemetry.SetCardCountWhenScoreComplete(5);
  EXPECT_EQ(telemetry.betaLevelData->cardsRemaining_count_whenScoreMet, 6);
  // The quotes inside the value check that the JSON writer escapes them.
  telemetry.betaLevelData->version_sortable = "1.0 \"beta\"";
  // The undone turn of 12 points is gone and its number 3 is used again by the turn of 15, so the
  // numbers run from 1 to 4 without a gap.
  EXPECT_EQ(
      telemetry.betaLevelData->ToJson(),
      R"({"version_sortable":"1.0 \"beta\"","levelNumber":0,"cardsRemaining_count":0,"levelEndResult":"",)"
      R"("cardsRemaining_count_whenScoreMet":6,"score":0,"turnData":[{"turnNumber":1,"amountScored":0},)"
      R"({"turnNumber":2,"amountScored":0},{"turnNumber":3,"amountScored":15},{"turnNumber":4,"amountScored":0}]})");
}

}  // namespace
}  // namespace game
