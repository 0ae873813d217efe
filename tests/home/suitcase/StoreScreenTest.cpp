/*
 * Exercises the store through taps on its own buttons, then compares the player's balance with
 * what the screen shows. StoreVisit wraps the home fixture and looks up objects below the store's
 * canvas, so a test opens the store before it reads or taps anything there. A purchase changes the
 * balance at the confirmation, while the coin bar follows only after OK has started the overlay's
 * flight; the tests therefore check the two apart. Later cases play rewards without a purchase, in
 * the store and on the home screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/records/ItemIDs.h"
#include "app/store/StoreGui.h"
#include "engine/ui/CanvasGroup.h"
#include "level/store/AnimatedStorePurchase.h"
#include "level/store/StoreScene.h"
#include "level/store/StoreSceneCode.h"
#include "tests/home/HomeFixture.h"

using namespace game;
using game::testing_support::HomeFixture;

namespace {

// A player at level 12 with 500 coins; the totals expected in the tests that use this struct are
// sums on that 500.
struct StoreVisit {
  HomeFixture home{{.level = 12, .coins = 500}};

  bool Open() {
    home.Tap("StoreButton");
    return home.WaitLoaded("Store");
  }
  static std::string Text(const std::string& path) {
    engine::GameObject* object = HomeFixture::At(path, "Store", "StoreCanvas");
    engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Active in the hierarchy, so an object under a hidden parent counts as not shown, and so does a
  // path that finds nothing.
  static bool Shown(const std::string& path) {
    engine::GameObject* object = HomeFixture::At(path, "Store", "StoreCanvas");
    return object && object->activeInHierarchy();
  }
  void Tap(const std::string& path) { home.Tap(path, "Store", "StoreCanvas"); }
  std::string Bar() const { return Text("StoreDialog/Body/CoinBar/Pill/Value"); }
  // Dereferences the scene's singleton, so it may be called only while the store is loaded.
  AnimatedStorePurchase& Overlay() const { return *StoreSceneCode::i->animatedStorePurchase; }
  // Buys a box through its price, the confirmation and the result popup's OK.
  void Buy(const std::string& box) {
    Tap("StoreDialog/Body/" + box + "/Buy");
    // ASSERT macros return from the function they stand in, so Buy has to stay void. A failure
    // here ends Buy but not the test that called it.
    ASSERT_TRUE(Shown("ConfirmPurchase"));
    Tap("ConfirmPurchase/Body/ConfirmButton");
    ASSERT_FALSE(Shown("ConfirmPurchase"));
    ASSERT_TRUE(Shown("PurchaseStatus"));
  }
  int Items(ItemIDs id) { return home.economy().GetItemCount(id); }
  // Searches by the product id of the box, the same word that names its object in the dialog, and
  // skips empty entries.
  static ShopBox* Box(const std::string& id) {
    for (const auto& box : StoreSceneCode::i->shopBoxes)
      if (box && box->boxIAP.id == id) return box.get();
    return nullptr;
  }
  // Frames until the grant's overlay has reset, bounded.
  bool GrantEnds() {
    // An overlay that never started also counts as ended, so tests check IsPlaying or the icon
    // count first where the start matters.
    return home.app().RunUntil([this] { return !Overlay().IsPlaying(); }, 15.f);
  }
};

}  // namespace

TEST(StoreScreen, ShowsEveryBoxWithItsContentsAndPriceAndThePlayersCoins) {
  StoreVisit store;
  ASSERT_TRUE(store.home.ok);
  ASSERT_TRUE(store.Open());
  EXPECT_EQ(store.Bar(), "500");
  struct Row {
    const char* path;
    const char* shown;
  };
  for (const Row& r :
       {Row{"bundle2/Name", "Weekender"}, Row{"bundle2/Coins", "800"}, Row{"bundle2/Buy", "$4.99"},
        Row{"bundle2/Badge/BadgeText", "POPULAR"}, Row{"bundle4/Name", "Globetrotter"},
        Row{"bundle4/Coins", "5,000"}, Row{"bundle6/Coins", "1,100 COINS"},
        Row{"bundle9/Coins", "11,000 COINS"}, Row{"bundle9/Buy", "$12.99"}})
    EXPECT_EQ(StoreVisit::Text(std::string("StoreDialog/Body/") + r.path), r.shown) << r.path;
  EXPECT_FALSE(StoreVisit::Shown("StoreDialog/Body/bundle1/Badge")) << "no badge text, no badge";
  ShopBox* weekender = StoreVisit::Box("bundle2");
  ASSERT_NE(weekender, nullptr);
  EXPECT_EQ(weekender->undoCountString(), "x3");
  EXPECT_EQ(weekender->changeLetterCountString(), "x2");
  EXPECT_EQ(weekender->hammerCountString(), "x2");
  EXPECT_EQ(weekender->fanCountString(), "x1");
  // Coins have no count string of their own and fall back to "?"; their amount is read from the
  // box's Coins text instead.
  EXPECT_EQ(weekender->GetCountStringByItemID(ItemIDs::Coins), "?");
}

TEST(StoreScreen, ACoinsPurchaseGrantsOnceAndTheBarCountsUpToTheNewTotal) {
  StoreVisit store;
  ASSERT_TRUE(store.Open());
  store.Buy("bundle6");
  // 500 held plus the box's 1,100.
  EXPECT_EQ(store.home.economy().GetCoins(), 1600) << "granted at the confirmation";
  EXPECT_EQ(StoreVisit::Text("PurchaseStatus/Body/Message"), "Your coins have been added!");
  EXPECT_EQ(store.Bar(), "500") << "the bar waits for the coins to arrive";
  store.Tap("PurchaseStatus/Body/OkButton");
  EXPECT_TRUE(store.Overlay().IsPlaying());
  EXPECT_EQ(StoreVisit::Text("GrantOverlay/CoinTextPop/Text"), "+1,100");
  EXPECT_EQ(store.Overlay().ActivePowerupCount(), 0);
  // Mid-flight the number is on its way up.
  ASSERT_TRUE(store.home.app().RunUntil([&] { return store.Bar() != "500"; }, 5.f));
  std::string digits = store.Bar();
  // stoi stops at the first character that is no digit, so "1,050" would be read as 1 if the comma
  // stayed.
  std::erase(digits, ',');
  const int shown = std::stoi(digits);
  // Strictly between the old and the new total: a bar that jumped straight to 1,600 would fail the
  // next check.
  EXPECT_GT(shown, 500);
  EXPECT_LT(shown, 1600);
  ASSERT_TRUE(store.GrantEnds());
  store.home.app().RunFor(3.5f);  // the count-up ends after the last landing
  EXPECT_EQ(store.Bar(), "1,600");
  EXPECT_EQ(store.home.economy().GetCoins(), 1600) << "granted once";
  EXPECT_FLOAT_EQ(store.Overlay().backgroundGO->GetComponent<engine::CanvasGroup>()->alpha, 0);

  store.Tap("StoreDialog/Body/CloseButton");
  ASSERT_TRUE(store.home.WaitLoaded("Store", false));
  // Read after the store has unloaded, as the visit's event sums up what was bought during it; the
  // flags are compared as strings.
  EXPECT_EQ(HomeFixture::LastEvent("storeScreenVisit")["didPurchase1100Coins"], "true");
  EXPECT_EQ(HomeFixture::LastEvent("storeScreenVisit")["didPurchaseWeekender"], "false");
  EXPECT_EQ(HomeFixture::TextOf("Coins"), "1,600");
}

TEST(StoreScreen, ABundleFliesItsCoinsThenOneIconPerItemAndEndsOnTheTotals) {
  StoreVisit store;
  ASSERT_TRUE(store.Open());
  // Taken before the purchase, so the check below holds whatever number of undos the player starts
  // with.
  const int undos = store.Items(ItemIDs::Undo);
  store.Buy("bundle2");
  EXPECT_EQ(store.home.economy().GetCoins(), 1300);
  EXPECT_EQ(store.Items(ItemIDs::Undo), undos + 3);
  store.Tap("PurchaseStatus/Body/OkButton");
  AnimatedStorePurchase& overlay = store.Overlay();
  // One icon for each kind of item in the box, undo, letter change, hammer and fan, whatever their
  // counts; the coins have no icon here.
  ASSERT_EQ(overlay.ActivePowerupCount(), 4);
  EXPECT_EQ(overlay.animatedPowerups[0]->amountTMPro->text(), "x3");
  EXPECT_EQ(overlay.animatedPowerups[0]->GetItemID(), ItemIDs::Undo);
  EXPECT_EQ(overlay.animatedPowerups[3]->GetItemID(), ItemIDs::Fan);
  // The icons pop after the coins and land on the bar: each is seen, then faded.
  engine::GameObject* icon = overlay.animatedPowerups[0]->gameObject();
  ASSERT_TRUE(store.home.app().RunUntil([&] { return icon->transform().localScale().x > 0.5f; }, 10.f));
  ASSERT_TRUE(store.GrantEnds());
  EXPECT_EQ(store.Bar(), "1,300");
  EXPECT_FALSE(overlay.animatedPowerups[4]->gameObject()->transform().localScale().x > 0)
      << "a spare slot stays hidden";
  // A second purchase on the same overlay starts from empty events and ends on the new total.
  store.Buy("bundle5");
  store.Tap("PurchaseStatus/Body/OkButton");
  ASSERT_TRUE(store.GrantEnds());
  store.home.app().RunFor(3.5f);
  // 1,300 after the first box plus 400 from this one.
  EXPECT_EQ(store.Bar(), "1,700");
  EXPECT_EQ(store.home.economy().GetCoins(), 1700);
}

TEST(StoreScreen, LeavingMidFlightKeepsTheGrantAndTheHomeShowsTheNewTotal) {
  StoreVisit store;
  ASSERT_TRUE(store.Open());
  store.Buy("bundle7");
  store.Tap("PurchaseStatus/Body/OkButton");
  store.home.app().RunFor(0.6f);
  // Makes sure the store really closes during the flight; if the overlay had already ended, the
  // test would prove nothing about leaving early.
  ASSERT_TRUE(store.Overlay().IsPlaying());
  StoreScene::Close();
  ASSERT_TRUE(store.home.WaitLoaded("Store", false));
  store.home.app().RunFor(3.f);
  // 500 plus the 2,500 of this box, held although the flight never finished.
  EXPECT_EQ(store.home.economy().GetCoins(), 3000);
  EXPECT_EQ(HomeFixture::TextOf("Coins"), "3,000");
}

TEST(StoreScreen, ACancelledPurchaseGrantsNothing) {
  StoreVisit store;
  ASSERT_TRUE(store.Open());
  store.Tap("StoreDialog/Body/bundle9/Buy");
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the message free.
  EXPECT_EQ(StoreVisit::Text("ConfirmPurchase/Body/Message").rfind("Buy Treasure Vault for $12.99?", 0), 0u);
  store.Tap("ConfirmPurchase/Body/CancelButton");
  EXPECT_FALSE(StoreVisit::Shown("ConfirmPurchase"));
  EXPECT_FALSE(StoreVisit::Shown("PurchaseStatus"));
  EXPECT_EQ(store.home.economy().GetCoins(), 500);
  EXPECT_EQ(store.Bar(), "500");
}

// Leaving the app in the middle of a checkout (a real one's payment sheet): the return skips its
// live-event check once and goes back to the checkout as it was; a later return checks again.
TEST(StoreScreen, ReturningFromTheMiddleOfACheckoutSkipsTheLiveEventCheckOnce) {
  StoreVisit store;
  ASSERT_TRUE(store.Open());
  // Leaves and returns in mirrored order: pause, then focus lost; focus back, then resume. The
  // frames between let the app react to each half.
  auto away = [&] {
    store.home.app().engine().SendApplicationPause(true);
    store.home.app().engine().SendApplicationFocus(false);
    store.home.app().RunFrames(2);
    store.home.app().engine().SendApplicationFocus(true);
    store.home.app().engine().SendApplicationPause(false);
    store.home.app().RunFrames(3);
  };
  const std::string check = "CHECKCURRENTEVENTSTATUS";
  auto checks = [&] { return store.home.boot.CountLog(check); };
  // Only the difference counts, so checks logged during startup don't matter.
  int before = checks();
  away();
  EXPECT_EQ(checks(), before + 1) << "an ordinary return checks the live event";

  store.Tap("StoreDialog/Body/bundle6/Buy");
  ASSERT_TRUE(StoreVisit::Shown("ConfirmPurchase"));
  before = checks();
  away();
  EXPECT_EQ(checks(), before) << "back from the checkout";
  EXPECT_TRUE(StoreVisit::Shown("ConfirmPurchase"));
  store.Tap("ConfirmPurchase/Body/ConfirmButton");
  EXPECT_EQ(store.home.economy().GetCoins(), 1600);

  // The checkout was confirmed, so this return has to be treated as an ordinary one again.
  before = checks();
  away();
  EXPECT_EQ(checks(), before + 1) << "skipped once only";
}

TEST(StoreScreen, RewardsGrantedOutsideTheStoreFlyAsCoinsAloneOrAsABundle) {
  struct Case {
    std::vector<RewardInfo> rewards;
    ShopBoxType kind;
  };
  // An item with amount 0 doesn't turn coins into a bundle, a single real item does even without
  // coins, and an empty list counts as coins.
  for (const Case& c : {Case{{{ItemIDs::Coins, 50}}, ShopBoxType::Coins},
                        Case{{{ItemIDs::Coins, 50}, {ItemIDs::Undo, 0}}, ShopBoxType::Coins},
                        Case{{{ItemIDs::Hammer, 1}}, ShopBoxType::Bundle}, Case{{}, ShopBoxType::Coins}})
    EXPECT_EQ(StoreGui::KindOf(c.rewards), c.kind) << c.rewards.size();

  StoreVisit store;
  ASSERT_TRUE(store.Open());
  StoreGui* gui = StoreGui::i.get();
  ASSERT_NE(gui, nullptr);
  // Plays the animation only and grants nothing, which is why the bar is back at 500 in the end
  // although "+40" was shown. The fan's amount of 0 gets no icon, leaving the hammer's alone.
  gui->PlayVornaURewardAnimation({{ItemIDs::Coins, 40}, {ItemIDs::Hammer, 2}, {ItemIDs::Fan, 0}});
  AnimatedStorePurchase& overlay = store.Overlay();
  EXPECT_TRUE(overlay.IsPlaying());
  ASSERT_EQ(overlay.ActivePowerupCount(), 1) << "one icon per item granted";
  // A plain number here, where a bought box writes "x3".
  EXPECT_EQ(overlay.animatedPowerups[0]->amountTMPro->text(), "2");
  EXPECT_EQ(StoreVisit::Text("GrantOverlay/CoinTextPop/Text"), "+40");
  ASSERT_TRUE(store.GrantEnds());
  store.home.app().RunFor(3.5f);
  EXPECT_EQ(store.Bar(), "500") << "the bar ends on the balance";

  // With animations off the same call goes straight to the result popup and the overlay never
  // starts.
  gui->doAnimations = false;
  gui->PlayVornaURewardAnimation({{ItemIDs::Coins, 40}});
  EXPECT_FALSE(overlay.IsPlaying());
  EXPECT_TRUE(StoreVisit::Shown("PurchaseStatus"));
  EXPECT_EQ(StoreVisit::Text("PurchaseStatus/Body/Message"), "Your coins have been added!");
}

TEST(HomeGrant, ARewardGrantedOnTheHomeFliesToItsCoinCounterWhichEndsOnTheBalance) {
  HomeFixture home({.level = 12, .coins = 500});
  ASSERT_TRUE(home.ok);
  const std::vector<RewardInfo> lesson = {{ItemIDs::Coins, 30}, {ItemIDs::Undo, 1}};
  // The grant comes first, because the animation adds nothing to the balance; the counter must
  // still show the 500 from before.
  home.economy().AddRewards(lesson, "vornaU");
  ASSERT_NE(StoreGui::i.get(), nullptr);
  StoreGui::i->PlayVornaURewardAnimation(lesson);
  // The home screen has an overlay of its own, used here because the store was never opened.
  AnimatedStorePurchase* grant = home.home().animatedStorePurchaseRewardType.get();
  ASSERT_NE(grant, nullptr);
  EXPECT_TRUE(grant->IsPlaying());
  // The undo's icon; the coins aren't counted among the icons.
  EXPECT_EQ(grant->ActivePowerupCount(), 1);
  EXPECT_EQ(HomeFixture::TextOf("Coins"), "500") << "the balance before the grant until the coins land";
  ASSERT_TRUE(home.app().RunUntil([&] { return !grant->IsPlaying(); }, 20.f));
  home.app().RunFor(3.f);
  EXPECT_EQ(HomeFixture::TextOf("Coins"), "530");
  EXPECT_EQ(home.economy().GetCoins(), 530);
}
