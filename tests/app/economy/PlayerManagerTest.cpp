/*
 * Drives the player's coins, items, hearts and free ability uses through pm() and checks what is
 * left in storage and which analytics events were recorded. A typical test seeds the settings with
 * Stock, may enter a level with InLevel, makes its calls, then compares balances, stored strings
 * and event parameters. Events, save counts and lifetime totals build up within a test, so several
 * tests clear the recorded events or note the save count just before the step they measure.
 * Storage is seeded before the calls on pm() that should see it.
 */
#include "app/economy/PlayerManager.h"

#include <gtest/gtest.h>

#include "app/economy/ItemSources.h"
#include "app/services/AppAnalytics.h"
#include "engine/core/Clock.h"
#include "platform/device/Attribution.h"
#include "platform/settings/SettingsStore.h"
#include "tests/app/EconomyFixture.h"

namespace game::test {
namespace {

using platform::Prefs;
using Strings = std::vector<std::string>;

// Writes the balances straight into storage, so seeding records no event and adds nothing to the
// lifetime counts. The items text is a list of id=count pairs joined by semicolons, such as
// "100=1;104=5"; an empty text means no item is owned.
void Stock(int coins, const std::string& items) {
  Prefs::SetInt("NumCoins", coins);
  Prefs::SetString("Items", items);
}

TEST_F(EconomyTest, RedeemTakesAFreeMissionUseThenAnOwnedItemThenCoinsThenRefuses) {
  InLevel(21);
  // One owned Undo and 25 coins at 10 apiece cover three paid uses: the owned one, then two bought
  // ones, which leaves 5 coins, too few for another.
  Stock(25, "100=1");
  std::vector<ItemIDs> refreshed;
  pm().SetupCallbacks(
      nullptr, [&](ItemIDs id) { refreshed.push_back(id); }, holder);
  pm().AddToFreePowerup(ItemIDs::Undo);

  // A free mission use: nothing spent, the free-use event with the level, one use recorded.
  EXPECT_TRUE(pm().RedeemAbility(ItemIDs::Undo));
  EXPECT_EQ(EventNames(), Strings{"powerup_mission_undo_used"});
  // The inventory parameter lists balances by position: coins come first, Undo is fifth and hearts
  // are last. The 1 in the Undo place shows that the free use left the owned item alone.
  EXPECT_EQ(Params(*LastEvent("powerup_mission_undo_used")),
            (Strings{"levelNumber=21", "levelID=9021", "levelVersion=3", "inventory=25,0,0,0,1,0,0,0,5"}));
  EXPECT_EQ(level.unlimitedUsed, (std::vector<std::pair<ItemIDs, int>>{{ItemIDs::Undo, 1}}));
  EXPECT_TRUE(refreshed.empty());

  // The owned one next, then 10 coins buy one, then neither is there.
  pm().RemoveFromFreePowerup(ItemIDs::Undo);
  // Clearing the events drops the free use from the list, but the lifetime counts carry on.
  platform::Analytics::ClearRecorded();
  EXPECT_TRUE(pm().RedeemAbility(ItemIDs::Undo));
  EXPECT_EQ(EventNames(), Strings{"powerup_undo_used"});
  EXPECT_EQ(pm().GetItemCount(ItemIDs::Undo), 0);
  EXPECT_TRUE(pm().RedeemAbility(ItemIDs::Undo));
  EXPECT_TRUE(pm().RedeemAbility(ItemIDs::Undo));
  EXPECT_EQ(pm().GetCoins(), 5);
  // The refused try changes no balance and records no event, yet it still refreshes the button.
  // That makes four refreshes: one owned use, two purchases and this refusal.
  EXPECT_FALSE(pm().RedeemAbility(ItemIDs::Undo));
  EXPECT_EQ(pm().GetCoins(), 5);
  EXPECT_EQ(EventNames(),
            (Strings{"powerup_undo_used", "coin_used", "powerup_undo_added", "powerup_undo_used", "coin_used",
                     "powerup_undo_added", "powerup_undo_used"}));
  // The inventories show the order inside a purchase. The coins are paid first, with Undo still at
  // 0; the item is then added and Undo reads 1; its use brings it back to 0. The lifetime count of
  // 20 is two purchases of 10.
  EXPECT_EQ(Params(*LastEvent("coin_used")),
            (Strings{"count=10", "usedFor=powerup_undo__added", "levelType=main", "levelNumber=21",
                     "lifetimeUsedCount=20", "inventory=5,0,0,0,0,0,0,0,5"}));
  EXPECT_EQ(
      Params(*LastEvent("powerup_undo_added")),
      (Strings{"count=1", "source=coinPurchase", "lifetimeAddedCount=2", "inventory=5,0,0,0,1,0,0,0,5"}));
  // Three uses are counted, the owned one and the two bought ones. The free mission use is not
  // part of this total.
  EXPECT_EQ(Params(*LastEvent("powerup_undo_used")),
            (Strings{"levelNumber=21", "levelID=9021", "levelVersion=3", "lifetimeUsedCount=3",
                     "inventory=5,0,0,0,0,0,0,0,5"}));
  // The button is refreshed after every paid or refused try.
  EXPECT_EQ(refreshed.size(), 4u);
}

TEST_F(EconomyTest, RedeemBuysWithOneSaveAndLeavesTheStateTheSeparateStepsWould) {
  InLevel(7);
  Stock(100, "105=0");
  // Taken after stocking, so the difference below covers the redeem alone.
  const int saves = app.settings().saveCount();
  EXPECT_TRUE(pm().RedeemAbility(ItemIDs::Hammer));
  EXPECT_EQ(app.settings().saveCount(), saves + 1);
  // The Hammer costs 30, so 100 becomes 70. The bought item is used at once, which returns its
  // entry to 0 while the lifetime lists still record one added and one used. Used amounts are kept
  // as negative numbers, and coins are filed under the key -2.
  EXPECT_EQ(Prefs::GetInt("NumCoins", -1), 70);
  EXPECT_EQ(Prefs::GetString("Items"), "105=0");
  EXPECT_EQ(Prefs::GetString("LifetimeAddedItems"), "0=0;105=1");
  EXPECT_EQ(Prefs::GetString("LifetimeUsedItems"), "0=0;-2=-30;105=-1");
}

TEST_F(EconomyTest, RedeemInTheDailyChallengeIgnoresTheFreeListAndNamesTheDay) {
  InLevel(0, "20260314");
  Stock(50, "");
  pm().AddToFreePowerup(ItemIDs::Fan);
  EXPECT_TRUE(pm().RedeemAbility(ItemIDs::Fan));
  // The Fan costs 50, so an empty balance proves that the purchase went ahead despite the free
  // entry, which would have been taken first in a normal level.
  EXPECT_EQ(pm().GetCoins(), 0);
  EXPECT_TRUE(level.unlimitedUsed.empty());
  const Strings coin = Params(*LastEvent("coin_used"));
  EXPECT_EQ(coin[2], "levelType=dailyChallenge");
  EXPECT_EQ(coin[3], "levelNumber=20260314");
}

TEST_F(EconomyTest, RedeemOutsideALevelDoesNothing) {
  // Owned items, a free use and ample coins are all present, so the missing level is what makes
  // both calls fail.
  Stock(500, "100=2");
  pm().AddToFreePowerup(ItemIDs::Undo);
  EXPECT_FALSE(pm().RedeemAbility(ItemIDs::Undo));
  EXPECT_FALSE(pm().RedeemAbility(ItemIDs::Hammer));
  EXPECT_EQ(pm().GetCoins(), 500);
  EXPECT_EQ(pm().GetItemCount(ItemIDs::Undo), 2);
  EXPECT_TRUE(EventNames().empty());
}

TEST_F(EconomyTest, ItemEventsAreNamedByPrefixAndSourceAndCarryTheInventory) {
  Stock(100, "");
  // A repeated key keeps its first position and takes its last value. It can even replace the
  // built-in count in the event, while the balance and the lifetime count still move by the real
  // amount.
  const PlayerManager::ExtraData repeated = {{"count", "overwritten"}, {"extra", "1"}, {"extra", "2"}};
  struct Case {
    ItemIDs id;
    int amount;
    std::string source, usedFor;
    const PlayerManager::ExtraData* data;
    std::string event;
    Strings params;
  };
  // The cases run in order on one inventory, so reordering them breaks the expected numbers: coins
  // go 100, 101, 51, 50, 49, 45, and the lifetime coins used reach 50 + 1 + 1 + 4 = 56. A usedFor
  // that is an item's name or number becomes that item's event name, while other text passes
  // through unchanged.
  const std::vector<Case> cases = {
      {ItemIDs::Coins,
       1,
       ItemSources::LIVEOPS,
       "",
       nullptr,
       "coin_added",
       {"count=1", "source=liveop", "lifetimeAddedCount=1", "inventory=101,0,0,0,0,0,0,0,5"}},
      {ItemIDs::Coins,
       -50,
       "used",
       "Undo",
       nullptr,
       "coin_used",
       {"count=50", "usedFor=powerup_undo__added", "lifetimeUsedCount=50", "inventory=51,0,0,0,0,0,0,0,5"}},
      {ItemIDs::Coins,
       -1,
       "used",
       "102",
       nullptr,
       "coin_used",
       {"count=1", "usedFor=powerup_wildCard__added", "lifetimeUsedCount=51",
        "inventory=50,0,0,0,0,0,0,0,5"}},
      {ItemIDs::Coins,
       -1,
       "used",
       "hearts_added",
       nullptr,
       "coin_used",
       {"count=1", "usedFor=hearts_added", "lifetimeUsedCount=52", "inventory=49,0,0,0,0,0,0,0,5"}},
      {ItemIDs::Coins,
       -4,
       "heartRefill",
       "",
       nullptr,
       "coin_heartRefill",
       {"count=4", "lifetimeUsedCount=56", "inventory=45,0,0,0,0,0,0,0,5"}},
      {ItemIDs::Revaved,
       2,
       ItemSources::REWARD,
       "",
       &repeated,
       "boost_revaved_added",
       {"count=overwritten", "source=reward", "lifetimeAddedCount=2", "extra=2",
        "inventory=45,0,2,0,0,0,0,0,5"}},
      // A spend outside a level has no level parameters.
      {ItemIDs::Revaved,
       -1,
       "",
       "",
       nullptr,
       "boost_revaved_used",
       {"lifetimeUsedCount=1", "inventory=45,0,1,0,0,0,0,0,5"}},
  };
  for (const Case& c : cases) {
    platform::Analytics::ClearRecorded();
    EXPECT_TRUE(pm().AdjustItems(c.id, c.amount, c.source, c.usedFor, c.data)) << c.event;
    // This must be an assert, because the next line dereferences the event it looks up.
    ASSERT_EQ(EventNames(), Strings{c.event});
    EXPECT_EQ(Params(*LastEvent(c.event)), c.params) << c.event;
  }
  EXPECT_TRUE(app.HasLog("GameManager is null!  Can't add level info"));
}

TEST_F(EconomyTest, NoBalanceGoesBelowZeroOrWrapsAndAZeroChangeIsNoSpend) {
  // The Fan entry starts at the largest int, so adding one more has to be refused instead of
  // wrapping to a negative count.
  Stock(30, "100=1;104=2147483647");
  int coinCalls = 0;
  pm().coinChangeListeners.Add([&] { ++coinCalls; });
  EXPECT_FALSE(pm().AdjustCoins(-31, "used", "", nullptr));
  EXPECT_FALSE(pm().AdjustItems(ItemIDs::Undo, -2, "used", ""));
  EXPECT_FALSE(pm().AdjustItems(ItemIDs::Fan, 1, "reward", ""));
  EXPECT_FALSE(pm().AdjustItems(ItemIDs::Hammer, 0, "freshInstallGrant", ""));
  EXPECT_EQ(pm().GetCoins(), 30);
  EXPECT_EQ(Prefs::GetString("Items"), "100=1;104=2147483647");
  EXPECT_TRUE(EventNames().empty());
  EXPECT_EQ(coinCalls, 0);
  EXPECT_TRUE(app.HasLog("AdjustItems - refused: Coins 30 cannot pay 31"));
  // Spending the exact balance is allowed, and this is the first change that reaches the listener.
  EXPECT_TRUE(pm().AdjustCoins(-30, "used", "", nullptr));
  EXPECT_EQ(pm().GetCoins(), 0);
  EXPECT_EQ(coinCalls, 1);
}

// A grant near the limit fills the balance to it and counts what fitted; the rest is logged.
TEST_F(EconomyTest, AGainPastTheLimitStopsThereAndLogsTheRest) {
  // Coins have room for 2147483647 - 2147483600 = 47, and Fan has room for 7.
  Stock(2147483600, "104=2147483640");
  EXPECT_TRUE(pm().AdjustCoins(100, "reward", ""));
  EXPECT_EQ(pm().GetCoins(), 2147483647);
  EXPECT_EQ(Params(*LastEvent("coin_added"))[0], "count=47");
  EXPECT_TRUE(app.HasLog("Coins stops at its limit of 2147483647; 53 of the 100 granted did not fit"));
  // The batch grant alike, entry by entry; an entry already at the limit adds nothing.
  platform::Analytics::ClearRecorded();
  // The full coin entry is skipped without an event and does not stop the Undo entry after it.
  pm().AddRewards({{ItemIDs::Fan, 10}, {ItemIDs::Coins, 5}, {ItemIDs::Undo, 2}}, ItemSources::REWARD, true);
  EXPECT_EQ(pm().GetItemCount(ItemIDs::Fan), 2147483647);
  EXPECT_EQ(pm().GetItemCount(ItemIDs::Undo), 2);
  EXPECT_EQ(pm().GetCoins(), 2147483647);
  EXPECT_EQ(EventNames(), (Strings{"powerup_fan_added", "powerup_undo_added"}));
  EXPECT_EQ(Params(*LastEvent("powerup_fan_added"))[0], "count=7");
  EXPECT_TRUE(app.HasLog("Fan stops at its limit"));
}

// A price is paid, never received: a negative one is refused, a free one changes nothing.
TEST_F(EconomyTest, ASpendNeverAddsCoins) {
  Stock(100, "");
  EXPECT_FALSE(pm().SpendCoins(-500, "used", "hearts_added"));
  EXPECT_EQ(pm().GetCoins(), 100);
  EXPECT_TRUE(app.HasLog("SpendCoins - refused: a price of -500 for 'hearts_added' would pay the player"));
  // A price of zero succeeds with no event, unlike a zero change through AdjustItems, which
  // returns false.
  EXPECT_TRUE(pm().SpendCoins(0, "used", "hearts_added"));
  EXPECT_TRUE(EventNames().empty());
  EXPECT_FALSE(pm().SpendCoins(101, "used", "hearts_added"));
  EXPECT_TRUE(pm().SpendCoins(100, "used", "hearts_added"));
  EXPECT_EQ(pm().GetCoins(), 0);
  EXPECT_EQ(EventNames(), Strings{"coin_used"});
}

TEST_F(EconomyTest, CoinsReservedForChosenBoostsAreNotSpendable) {
  Stock(100, "");
  // The reservation is subtracted when the balance is read, 100 - 60 = 40, and the stored 100
  // stays as it was.
  pm().BoostCoinsAdjust(60);
  EXPECT_EQ(pm().GetCoins(), 40);
  EXPECT_EQ(pm().Test_GetCoinsNoBoost(), 100);
  EXPECT_TRUE(pm().CheckIfEnoughCoins(40));
  EXPECT_FALSE(pm().CheckIfEnoughCoins(41));
  InLevel(3);
  EXPECT_FALSE(pm().RedeemAbility(ItemIDs::Fan));  // 50 coins, 40 spendable
  // Reservations add up: 100 - 120 gives -20, so even a price of 0 cannot be met. The inventory
  // text reports the same negative figure.
  pm().BoostCoinsAdjust(60);
  EXPECT_FALSE(pm().CheckIfEnoughCoins(0));
  EXPECT_EQ(pm().GetInventoryString(), "-20,0,0,0,0,0,0,0,5");
  pm().ClearBoostCoinsSelected();
  EXPECT_EQ(pm().GetCoins(), 100);
}

TEST_F(EconomyTest, BatchGrantSavesOnceCreditsHeartsAsHeartsAndLookAheadAsTheShield) {
  Stock(10, "3=1");
  Prefs::SetInt("NumHearts", 2);
  int coinCalls = 0;
  pm().coinChangeListeners.Add([&] { ++coinCalls; });
  const int saves = app.settings().saveCount();
  // Entries for the same target are merged before they are applied. The shield gets 2 + 1 = 3 on
  // top of the stored 1, in one event, and hearts go 2 + 1 + 1 = 4 without an event. The zero Undo
  // leaves no entry.
  pm().AddRewards({{ItemIDs::Hearts, 1},
                   {ItemIDs::Coins, 25},
                   {ItemIDs::LookAhead, 2},
                   {ItemIDs::Undo, 0},
                   {ItemIDs::Hearts, 1},
                   {ItemIDs::ZodezazShield, 1},
                   {ItemIDs::Fan, 3}},
                  ItemSources::DAILY_CHALLENGE_REWARD, true);
  EXPECT_EQ(app.settings().saveCount(), saves + 1);
  EXPECT_EQ(coinCalls, 1);
  EXPECT_EQ(pm().GetHearts(), 4);
  EXPECT_EQ(pm().GetCoins(), 35);
  EXPECT_EQ(Prefs::GetString("Items"), "3=4;104=3");
  EXPECT_EQ(EventNames(), (Strings{"coin_added", "boost_zodezazShield_added", "powerup_fan_added"}));
  EXPECT_EQ(Params(*LastEvent("boost_zodezazShield_added")),
            (Strings{"count=3", "source=dailyChallengeReward", "lifetimeAddedCount=3",
                     "inventory=35,4,0,0,0,0,0,3,4"}));

  // Entry by entry: the look-ahead adds to the shield even beside a shield reward.
  platform::Analytics::ClearRecorded();
  // Without the final true, the two shield gains are applied separately and record two events: 4 +
  // 1 + 2 = 7. The negative hearts entry takes hearts from 4 to 1.
  pm().AddRewards({{ItemIDs::LookAhead, 1}, {ItemIDs::ZodezazShield, 2}, {ItemIDs::Hearts, -3}},
                  ItemSources::REWARD);
  EXPECT_EQ(pm().GetItemCount(ItemIDs::ZodezazShield), 7);
  EXPECT_EQ(pm().GetHearts(), 1);
  EXPECT_EQ(EventNames(), (Strings{"boost_zodezazShield_added", "boost_zodezazShield_added"}));
}

TEST_F(EconomyTest, AFreshInstallGetsTheStartingInventoryOnceAndZeroGrantsSendNothing) {
  config.gameValues = R"({"starting_fan": 0, "starting_coins": 150})";
  // Comes after the new JSON and before the install, so that the grant reads these starting
  // values.
  GameValues::Reset();
  EXPECT_TRUE(pm().FreshInstallSetup());
  EXPECT_FALSE(pm().FreshInstallSetup());
  EXPECT_EQ(Prefs::GetInt("INSTALL_DATE"), 20260314);
  EXPECT_EQ(pm().GetCoins(), 150);
  // The seven items, in their order; LookAhead and TripleWord have no entry.
  EXPECT_EQ(Prefs::GetString("Items"), "3=1;2=1;1=1;100=3;102=1;105=1;104=0");
  // The zero Fan grant still writes its "104=0" entry but is missing from the events.
  EXPECT_EQ(EventNames(), (Strings{"coin_added", "boost_zodezazShield_added", "boost_revaved_added",
                                   "boost_firstClass_added", "powerup_undo_added", "powerup_wildCard_added",
                                   "powerup_hammer_added"}));
  EXPECT_EQ(Params(*LastEvent("powerup_undo_added"))[1], "source=freshInstallGrant");
}

// The install date the first install writes is the one the return-day attribution reads.
TEST_F(EconomyTest, TheFirstInstallsDateStartsTheReturnDayCount) {
  ASSERT_TRUE(pm().FreshInstallSetup());
  // Clears what was recorded so far, so that the single event checked below comes from the init
  // call a day later.
  platform::Attribution::Reset();
  app.clock().Advance(engine::TimeSpan::FromDays(1));
  AppAnalytics::AppsFlyerInit();
  ASSERT_EQ(platform::Attribution::Recorded().size(), 1u);
  EXPECT_EQ(platform::Attribution::Recorded()[0].name, "af_returned_on_day_1");

  // A date kept as text by an earlier build still counts.
  Prefs::DeleteAll();
  platform::Attribution::Reset();
  Prefs::SetString("INSTALL_DATE", engine::Clock::Now().AddDays(-3).ToYyyyMMdd());
  AppAnalytics::AppsFlyerInit();
  ASSERT_EQ(platform::Attribution::Recorded().size(), 1u);
  EXPECT_EQ(platform::Attribution::Recorded()[0].name, "af_returned_on_day_3");
}

TEST_F(EconomyTest, RevavedBonusRisesToThreeFromTheUnlockLevel) {
  const struct {
    int level, stored, expected;
  } cases[] = {{32, 1, 1}, {33, 0, 1}, {33, 2, 3}, {40, 3, 3}, {40, 7, 3}};
  for (const auto& c : cases) {
    Prefs::SetInt("CurrentLevel", c.level);
    Prefs::SetInt("revavedBonusLevel", c.stored);
    pm().LevelUpRevavedBonus();
    EXPECT_EQ(pm().GetRevavedBonus(), c.expected) << c.level << " " << c.stored;
  }
  // The loop leaves CurrentLevel at 40, where just the recorded level counts as used. At level 12,
  // below the unlock level, the attempt reads as used even for 41, which has no record.
  Prefs::SetInt("firstAttemptUsedLevel", 40);
  EXPECT_TRUE(pm().FirstAttemptUsed(40));
  EXPECT_FALSE(pm().FirstAttemptUsed(41));
  Prefs::SetInt("CurrentLevel", 12);
  EXPECT_TRUE(pm().FirstAttemptUsed(41));
}

TEST_F(EconomyTest, ListenersOfAGoneSceneAreNeverCalled) {
  Stock(0, "");
  engine::GameObject* firstScreen = engine::CreateObject("GameScreen", nullptr);
  engine::GameObject* secondScreen = engine::CreateObject("GameScreen", nullptr);
  int first = 0, second = 0, hud = 0;
  // Both listeners are registered with firstScreen as their owner, and that ties their life to
  // this object.
  pm().SetupCallbacks([&] { ++first; }, nullptr, firstScreen);
  pm().heartChangeListeners.Add([&] { ++hud; }, firstScreen);
  pm().AdjustCoins(5, "reward", "", nullptr);
  pm().AdjustHearts(-1, false);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(hud, 1);

  // A game scene loaded over a game scene: the old screen is gone, the new one replaces it.
  engine::Destroy(firstScreen);
  pm().SetupCallbacks([&] { ++second; }, nullptr, secondScreen);
  pm().AdjustCoins(5, "reward", "", nullptr);
  pm().AdjustHearts(1, false);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(hud, 1);
  // The destroyed screen's listener is no longer counted, so just the second screen's remains.
  EXPECT_EQ(pm().coinChangeListeners.Count(), 1);

  // Another scene drops the game screen's refresh.
  pm().OnSceneLoaded("Store");
  // The second screen still exists here, so it is the scene change, not the loss of the owner,
  // that removed its listener.
  pm().AdjustCoins(5, "reward", "", nullptr);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(pm().coinChangeListeners.Count(), 0);
}

}  // namespace
}  // namespace game::test
