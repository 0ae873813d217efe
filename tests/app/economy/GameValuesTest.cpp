/*
 * Pins down how the table of tuning values is built from a built-in JSON list and a remote JSON
 * object of overrides, and how names are looked up in it. The table is shared static state, built
 * by the first GetValue, so a test sets BuiltIn and Remote before that call and needs Reset to
 * have the table built again. The fixture resets around each test to keep one table from leaking
 * into the next. Most tests use short lists of their own; one reads the shipped list and compares
 * it with the item catalogue.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/economy/GameValues.h"
#include "app/economy/Items.h"
#include "app/services/AppAnalytics.h"
#include "engine/core/Log.h"
#include "tests/support/RemoteValues.h"
#include "tests/support/TestApp.h"

using game::GameValues;

namespace {

// The built-in list and the remote "GameValues" as a test sets them.
class GameValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { GameValues::Reset(); }
  void TearDown() override { GameValues::Reset(); }
  void BuiltIn(const std::string& text) { game::AppAnalytics::appValuesJson = text; }
  void Remote(const std::string& text) { vtest::SetRemoteValue("GameValues", text); }
  vtest::TestApp app;
};

// The entries differ on purpose: one id is a number, two entries share a DictId, "Fan" appears
// twice under different keys, and the last entry has no DictId.
const char* kList = R"([
  {"ID": "Undo", "Value": 10, "DictId": "cost_undo"},
  {"ID": 200, "Value": 200, "DictId": "starting_coins"},
  {"ID": "Fan", "Value": 50, "DictId": "shared"},
  {"ID": "Hammer", "Value": 30, "DictId": "shared"},
  {"ID": "Fan", "Value": 99, "DictId": "other"},
  {"ID": "StartingUndo", "Value": 3}
])";

}  // namespace

TEST_F(GameValuesTest, OverridesMatchOnDictIdAndTheFirstEntryOfANameAnswers) {
  BuiltIn(kList);
  Remote(R"({"cost_undo": 15, "shared": 7, "other": 1, "StartingUndo": 9, "nobody": 4})");
  // Asked before the first GetValue, so the answer is false although the list holds the name. The
  // same kind of question further down is true because the table exists by then.
  EXPECT_FALSE(GameValues::HasValue("Undo")) << "HasValue must not build the table";
  EXPECT_EQ(GameValues::GetValue("Undo"), 15);
  EXPECT_EQ(GameValues::GetValue("StartingCoins"), 200) << "the id read from its number";
  // Both entries of the shared key take it; the first "Fan" answers.
  EXPECT_EQ(GameValues::GetValue("Fan"), 7);
  EXPECT_EQ(GameValues::GetValue("Hammer"), 7);
  // Matched on DictId, never on the member name; an entry without one keeps its value.
  EXPECT_EQ(GameValues::GetValue("StartingUndo"), 3);
  EXPECT_TRUE(GameValues::HasValue("StartingUndo"));
  EXPECT_FALSE(GameValues::HasValue("undo")) << "names compare exactly";
  ASSERT_TRUE(GameValues::GameValueInfos);
  // All six entries are kept, including the second "Fan", which no lookup by name reaches. The
  // override for "nobody" matches no entry and adds none.
  EXPECT_EQ(GameValues::GameValueInfos->size(), 6u);
  // Index 4 is that second "Fan": its 99 became 1 through its own key "other".
  EXPECT_EQ((*GameValues::GameValueInfos)[4].Value, 1);
}

TEST_F(GameValuesTest, TheTableIsBuiltOnceAndALaterRemoteValueNeverReachesIt) {
  BuiltIn(kList);
  Remote(R"({"cost_undo": 15})");
  EXPECT_EQ(GameValues::GetValue("Undo"), 15);
  // The table already holds 15 from the lookup above, so the 25 would have to wait for a Reset.
  Remote(R"({"cost_undo": 25})");
  EXPECT_EQ(GameValues::GetValue("Undo"), 15);
  EXPECT_EQ(GameValues::GetValue("Fan"), 50);
}

TEST_F(GameValuesTest, ABadRemoteValueLeavesTheBuiltInValues) {
  // One bad member spoils the whole object: in the last two cases the 15 for "cost_undo" is valid,
  // yet Undo stays at 10 because "shared" does not fit an int. The final number is the largest
  // unsigned 64-bit value.
  for (const char* remote : {"", "not json", "[1, 2]", R"({"cost_undo": "15"})", R"({"cost_undo": 1.5})",
                             R"({"cost_undo": 15, "shared": 99999999999})",
                             R"({"cost_undo": 15, "shared": 18446744073709551615})"}) {
    SCOPED_TRACE(remote);
    // Without this the table from the previous round would go on answering, and the new remote
    // text would not be read.
    GameValues::Reset();
    BuiltIn(kList);
    Remote(remote);
    EXPECT_EQ(GameValues::GetValue("Undo"), 10);
    EXPECT_EQ(GameValues::GetValue("Hammer"), 30);
  }
}

TEST_F(GameValuesTest, BadBuiltInEntriesAreSkippedAndAnUnknownNameAnswersZeroWithALogLine) {
  BuiltIn(R"([{"Value": 5, "DictId": "no_id"}, {"ID": "Nothing", "Value": 6}, {"ID": "Undo", "Value": "x"},
                        {"ID": "Hammer", "Value": 30}])");
  EXPECT_EQ(GameValues::GetValue("LookAhead"), 0) << "an entry without an id must not answer for LookAhead";
  EXPECT_EQ(GameValues::GetValue("Hammer"), 30);
  // Three of the four entries are dropped, for a missing id, the id "Nothing" and a value that is
  // no number, which leaves "Hammer".
  EXPECT_EQ(GameValues::GameValueInfos->size(), 1u);
  EXPECT_TRUE(app.HasLog("no tuning value named \"LookAhead\""));

  GameValues::Reset();
  BuiltIn("{ broken");
  EXPECT_EQ(GameValues::GetValue("Hammer"), 0);
  EXPECT_TRUE(app.HasLog("not a JSON array"));
}

// The shipped list and defaults: every item's cost is found by its member name and
// agrees with the catalogue's base cost, and the defaults override nothing.
TEST(GameValuesShipped, ItemCostsByMemberNameMatchTheCatalogue) {
  vtest::TestApp app;
  // This test does not use the fixture, so it clears the shared table itself, here and at its end.
  GameValues::Reset();
  for (const auto& item : game::Items::AllItems) {
    if (item.Type == game::ItemType::Reward) continue;
    SCOPED_TRACE(item.Name);
    const auto name = game::ItemIDsName(item.ID);
    EXPECT_EQ(GameValues::GetValue(name), item.Cost);
    // The cast holds as long as both enums give an item the same number; a shift in either would
    // look up a different value.
    EXPECT_EQ(GameValues::GetValue(game::GameValueIdsName(static_cast<game::GameValueIds>(item.ID))),
              item.Cost)
        << "the GameValueIds member of the same number is the same lookup";
  }
  for (const char* name : {"StartingCoins", "ValueExtraCards", "ValueRefillHearts", "RevavedBonusUnlock",
                           "MissionsStartLevel", "ChapterCheckpointRVRewards"}) {
    // HasValue does not build the table, so this loop depends on the lookups above having done it.
    EXPECT_TRUE(GameValues::HasValue(name)) << name;
  }
  EXPECT_EQ(GameValues::GetValue("StartingCoins"), 200);
  // An error logged while the table is built or read fails the test even if the numbers agree.
  EXPECT_EQ(app.CountLogs(engine::LogType::Error), 0);
  GameValues::Reset();
}

// A remote price below 0 would pay the player for a purchase: refused where it enters.
TEST_F(GameValuesTest, ARemotePriceBelowZeroIsRefusedAndItsBuiltInValueStands) {
  BuiltIn(R"([{"ID": "ValueRefillHearts", "Value": 120, "DictId": "value_refill_hearts"},
              {"ID": "DailyChallengeUnlockCost", "Value": 100, "DictId": "daily_unlock"},
              {"ID": "Undo", "Value": 10, "DictId": "cost_undo"}])");
  // Refusal here goes entry by entry, unlike a value of the wrong type, which discards the whole
  // object. The -1 and the 0 sit on either side of the limit, and the 0 is taken.
  Remote(R"({"value_refill_hearts": -500, "daily_unlock": -1, "cost_undo": 0})");
  EXPECT_EQ(GameValues::GetValue("ValueRefillHearts"), 120);
  EXPECT_EQ(GameValues::GetValue("DailyChallengeUnlockCost"), 100);
  EXPECT_EQ(GameValues::GetValue("Undo"), 0) << "a free price is a price";
  EXPECT_TRUE(app.HasLog("price \"value_refill_hearts\" is -500, below 0: refused; its built-in 120 stands"));
  EXPECT_TRUE(app.HasLog("price \"daily_unlock\" is -1"));
}
