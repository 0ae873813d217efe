// The store opened from every home-screen opener, the visit it reports, and the relay that hands
// the player back exactly once.
#include <gtest/gtest.h>

#include <string>

#include "app/store/StoreHelper.h"
#include "app/store/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/home/HomeFixture.h"

namespace game {
namespace {

using testing_support::HomeFixture;

// Waits until the store scene is unloaded, so callers can check the visit and the popup count
// right away. A failed ASSERT leaves only this helper, and the calling test runs on.
void CloseStore(HomeFixture& home) {
  home.Tap("StoreDialog/Body/CloseButton", "Store", "StoreCanvas");
  ASSERT_TRUE(home.WaitLoaded("Store", false));
}

TEST(StoreRelay, EveryHomeOpenerRecordsItsEntryPointAndGetsThePlayerBackOnce) {
  const struct {
    const char* opensFirst;  // a screen to open before the opener, or null
    const char* opener;
    const char* entry;
  } cases[] = {
      {nullptr, "Coins", "home_coinCounter"},
      {nullptr, "DailyReward", "home_dailyReward"},
      {nullptr, "StoreButton", "home_navBar"},
      {"PlayButtonHolder/PlayButton", "BoostSelectCanvas/Body/Coins", "boostSelect_coinCounter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Each row gets a new home, which the exact counts of one event and one subscriber below
    // depend on.
    HomeFixture home({12, 100, 5});
    ASSERT_TRUE(home.ok);
    engine::Image* badge = HomeFixture::At("DailyReward/Badge")->GetComponent<engine::Image>();
    EXPECT_TRUE(badge->enabled());
    if (c.opensFirst) home.Tap(c.opensFirst);
    home.Tap(c.opener);
    ASSERT_TRUE(home.WaitLoaded("Store"));
    // This is 1 in the last row too, although the boost screen was opened before the store.
    EXPECT_EQ(home.home().OpenPopupCount(), 1);
    EXPECT_EQ(StoreHelper::SubscriberCount(), 1);
    CloseStore(home);
    EXPECT_EQ(HomeFixture::Events("storeScreenVisit"), 1);
    EXPECT_EQ(HomeFixture::LastEvent("storeScreenVisit")["entryPoint"], c.entry);
    EXPECT_EQ(home.home().OpenPopupCount(), 0);
    // Firing the closing event also drops the subscription, which is why the second firing below
    // changes nothing.
    EXPECT_EQ(StoreHelper::SubscriberCount(), 0);
    // Seen today: the badge goes out.
    EXPECT_FALSE(badge->enabled());
    // A second closing event reaches nobody.
    StoreHelper::ExecuteEvent();
    EXPECT_EQ(home.home().OpenPopupCount(), 0);
  }
}

TEST(StoreRelay, TheOutOfLivesCoinCounterOpensTheStoreAsItsOwnEntryPoint) {
  // With the third value at 0, the play button leads to the out-of-hearts canvas instead of the
  // boost selection.
  HomeFixture home({12, 100, 0});
  ASSERT_TRUE(home.ok);
  home.Tap("PlayButtonHolder/PlayButton");
  home.Tap("OutOfHeartsCanvas/Body/Coins");
  ASSERT_TRUE(home.WaitLoaded("Store"));
  CloseStore(home);
  EXPECT_EQ(HomeFixture::LastEvent("storeScreenVisit")["entryPoint"], "outOfLives_coinCounter");
}

TEST(StoreRelay, AStoreOpenedTwiceCountsTwiceAndOneClosingReleasesBoth) {
  HomeFixture home({12, 100, 5});
  ASSERT_TRUE(home.ok);
  home.home().LoadStore();
  ASSERT_TRUE(home.WaitLoaded("Store"));
  // Repeats by hand what a second opening does to the home: one more subscription and one more
  // popup counted. The single closing then runs both subscriptions, and 2 - 1 - 1 gives 0.
  home.home().SubscribeToStoreEvent();
  home.home().TogglePopupStatusBool(true);
  EXPECT_EQ(home.home().OpenPopupCount(), 2);
  CloseStore(home);
  EXPECT_EQ(home.home().OpenPopupCount(), 0);
}

TEST(StoreRelay, SubscriptionsFireOnceInOrderAndNeverForAGoneOwnerOrAfterUnsubscribing) {
  vtest::TestApp app;
  std::string calls;
  engine::GameObject* owner = engine::CreateObject("Owner");
  StoreHelper::SubscribeToStoreClosingEvent([&] { calls += "a"; });
  // A subscription with an owner fires like the others while the owner lives. The same owner is
  // destroyed further down to show the opposite.
  StoreHelper::SubscribeToStoreClosingEvent([&] { calls += "b"; }, owner);
  const StoreHelper::Handle dropped = StoreHelper::SubscribeToStoreClosingEvent([&] { calls += "x"; });
  StoreHelper::SubscribeToStoreClosingEvent([&] { calls += "c"; });
  // Removed from between "b" and "c", so the result also shows that the neighbours keep their
  // order.
  StoreHelper::UnsubscribeFromStoreClosingEvent(dropped);
  StoreHelper::ExecuteEvent();
  EXPECT_EQ(calls, "abc");
  StoreHelper::ExecuteEvent();
  EXPECT_EQ(calls, "abc");

  // A handle from before a firing does not remove a newer subscription.
  const StoreHelper::Handle old = StoreHelper::SubscribeToStoreClosingEvent([&] { calls += "d"; });
  StoreHelper::ExecuteEvent();
  StoreHelper::SubscribeToStoreClosingEvent([&] { calls += "e"; });
  // Both "d" and "e" were the first entry of their list. A handle that was only a position would
  // remove "e" here.
  StoreHelper::UnsubscribeFromStoreClosingEvent(old);
  StoreHelper::SubscribeToStoreClosingEvent([&] { calls += "f"; }, owner);
  // Destroyed after subscribing but before the firing, so "f" must not appear in the result.
  engine::Destroy(owner);
  StoreHelper::ExecuteEvent();
  EXPECT_EQ(calls, "abcde");

  // The open-store operation ends with its scene object.
  int opened = 0;
  engine::GameObject* scene = engine::CreateObject("Scene");
  StoreHelper::SetLoadStoreCallback([&] { ++opened; }, scene);
  StoreHelper::LoadStore();
  engine::Destroy(scene);
  // The callback belonged to the destroyed scene, so this call does nothing and the count stays at
  // 1.
  StoreHelper::LoadStore();
  EXPECT_EQ(opened, 1);
}

TEST(StoreRelay, TheVisitReportsItsTimeAndActivitiesAndStartsTheNextOneEmpty) {
  vtest::TestAppOptions still;
  // With the clock detached from the frames, only the explicit advances count, and the seconds can
  // be compared exactly.
  still.clockFollowsFrames = false;
  HomeFixture home({12, 100, 5}, still);
  ASSERT_TRUE(home.ok);
  StoreManager& store = StoreManager::Get();
  store.setEntryPointAndTime(StoreManager::EntryPoint::home_navBar);
  // The two activities are reported in opposite orders, failure first and then success first, and
  // both must end as true.
  store.setStoreActivity("dailyreward", false);
  store.setStoreActivity("dailyreward", true);  // a success is kept over a failure
  store.setStoreActivity("bundle3", true);
  store.setStoreActivity("bundle3", false);
  home.app().clock().Advance(engine::TimeSpan::FromSeconds(90.7));
  store.sendStoreScreenVisit();
  auto visit = HomeFixture::LastEvent("storeScreenVisit");
  EXPECT_EQ(visit["entryPoint"], "home_navBar");
  // 90.7 seconds are cut to whole seconds, not rounded to 91.
  EXPECT_EQ(visit["secondsSpentViewingScreen"], "90");
  EXPECT_EQ(visit["didCollectDailyReward"], "true");
  EXPECT_EQ(visit["didPurchaseGetaway"], "true");
  EXPECT_EQ(visit["didPurchaseWeekender"], "false");

  // The next visit starts empty; a clock set back counts no time.
  store.setEntryPointAndTime(StoreManager::EntryPoint::unknown);
  // The start was taken just before, so the difference is -30 seconds, which is reported as 0.
  home.app().clock().Advance(engine::TimeSpan::FromSeconds(-30));
  store.sendStoreScreenVisit();
  visit = HomeFixture::LastEvent("storeScreenVisit");
  // Twelve are the entry point, the seconds and the ten flags below. The size has to be checked
  // before the loop, because indexing the map with a missing name would add it. Such a flag would
  // then read as empty text and fail against "false".
  EXPECT_EQ(visit.size(), 13u);  // the twelve of the visit and the player's inventory
  EXPECT_EQ(visit.count("inventory"), 1u);
  for (const char* flag :
       {"didCollectDailyReward", "didPurchaseOvernightBag", "didPurchaseWeekender", "didPurchaseGetaway",
        "didPurchaseGlobetrotter", "didPurchase400Coins", "didPurchase1100Coins", "didPurchase2500Coins",
        "didPurchase5200Coins", "didPurchase11000Coins"})
    EXPECT_EQ(visit[flag], "false") << flag;
  EXPECT_EQ(visit["secondsSpentViewingScreen"], "0");
  EXPECT_EQ(visit["entryPoint"], "unknown");
}

}  // namespace
}  // namespace game
