// The grant overlay on its own timing: when each wave starts and ends, what it shows, and the
// suitcase reward's use of it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "level/store/AnimatedStorePurchase.h"
#include "tests/support/TestApp.h"
#include "tween/grant/GrantPieces.h"

using namespace game;

namespace {

// A suitcase popup as the overlay reads it.
struct FakeSuitcase final : ISuitcaseRewardSource {
  // The rewards in the popup's order, with amounts as text. The overlay has to take the coins out
  // and give the rest to its item slots.
  std::vector<std::pair<ItemIDs, std::string>> labels;
  int oldCoins = 0;
  // Starts true, so a test can see the overlay end the wait.
  bool waiting = true;
  std::vector<std::pair<ItemIDs, std::string>> GetAllCloneData() const override { return labels; }
  int GetOldCoins() const override { return oldCoins; }
  void SetOldCoins(int coins) override { oldCoins = coins; }
  bool IsWaitingForExtraCoinsSequenceToEnd() const override { return waiting; }
  void SetWaitingForExtraCoinsSequenceToEnd(bool w) override { waiting = w; }
};

// A canvas with a coin bar and an overlay of the given numbers of coins and item slots. The app is
// declared first, so it exists before the objects are created and is destroyed after the other
// members.
struct Stage {
  vtest::TestApp app;
  engine::GameObject* canvas = engine::CreateObject("Canvas", nullptr);
  StoreBar* bar;
  AnimatedStorePurchase* grant;
  // Each completion event with its engine time, in the order fired, so both order and spacing can
  // be checked.
  std::vector<std::pair<std::string, float>> events;

  explicit Stage(int coins = 2, int slots = 3) {
    canvas->AddComponent<engine::Canvas>();
    bar = StoreBar::Build(canvas, {540, 1700});
    grant = AnimatedStorePurchase::Build(canvas, bar, coins, slots);
    // The component's own timing, not the screens' quicker one.
    grant->delayBetweenCoins = 1;
    grant->delayBetweenPowerups = 1;
    // The listeners capture this Stage, so it must stay where it was built and not be copied or
    // moved.
    grant->OnCoinAnimationsComplete.AddPersistentListener([this] { events.emplace_back("coins", Now()); });
    grant->OnPowerupAnimationsComplete.AddPersistentListener([this] { events.emplace_back("items", Now()); });
    app.RunFrames(2);
  }
  static float Now() { return engine::Time::time; }
  float BackgroundAlpha() const { return grant->backgroundGO->GetComponent<engine::CanvasGroup>()->alpha; }
  // False if the overlay is still playing after 20 s.
  bool Ends() {
    return app.RunUntil([this] { return !grant->IsPlaying(); }, 20.f);
  }
  std::string Bar() const { return bar->coinText->text(); }
};

// One frame at 60 per second. Times can only be seen at frame ends, so tolerances are given in
// frames.
constexpr float kFrame = 1.f / 60;

}  // namespace

TEST(GrantOverlay, CoinsAloneLandOneASecondAndTheOverlayResetsAQuarterSecondAfterTheLast) {
  Stage stage(2);
  stage.grant->SettingsSetup(ShopBoxType::Coins, {{ItemIDs::Coins, 250}});
  const float flight = GrantPieces::kCoinFlightSeconds;
  // Two coins have one gap of 1 s between their starts, and the last one's flight is added to it.
  EXPECT_NEAR(stage.grant->GetTotalCoinAnimDuration(), flight + 1, 1e-4f);
  // Coins fly on their own and take up no item slot.
  EXPECT_EQ(stage.grant->ActivePowerupCount(), 0);
  const float start = Stage::Now();
  stage.grant->PlayAnimation(false);
  ASSERT_TRUE(stage.Ends());
  ASSERT_EQ(stage.events.size(), 1u);
  // Coin 1 starts at 0.25 + 1 s, lands a flight later; the event comes 0.25 s after.
  EXPECT_NEAR(stage.events[0].second - start, 0.25f + 1 + flight + 0.25f, 4 * kFrame);
  EXPECT_FLOAT_EQ(stage.BackgroundAlpha(), 0);
  // The bar may still be counting up when the overlay has reset, so its final text is read later.
  stage.app.RunFor(flight + 1.5f);
  EXPECT_EQ(stage.Bar(), "250");
  for (const auto& icon : stage.grant->animatedPowerups)
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0) << "no item shows";
}

TEST(GrantOverlay, ABundlesItemsPopAfterTheCoinsAndTheOverlayResetsAfterTheFade) {
  Stage stage(1, 3);
  stage.grant->SettingsSetup(ShopBoxType::Bundle,
                             {{ItemIDs::Undo, 2}, {ItemIDs::Coins, 40}, {ItemIDs::Fan, 1}});
  // The coins stand between the two items but leave no hole: Undo takes slot 0 and Fan slot 1.
  ASSERT_EQ(stage.grant->ActivePowerupCount(), 2);
  EXPECT_EQ(stage.grant->animatedPowerups[0]->amountTMPro->text(), "2");
  EXPECT_EQ(stage.grant->animatedPowerups[1]->GetItemID(), ItemIDs::Fan);
  const float start = Stage::Now();
  stage.grant->PlayAnimation(true);
  engine::GameObject* first = stage.grant->animatedPowerups[0]->gameObject();
  float popped = -1;
  ASSERT_TRUE(stage.app.RunUntil([&] { return first->transform().localScale().x > 0; }, 10.f));
  // Scale 0 is the hidden state, so the first frame above it is the moment of the pop.
  popped = Stage::Now();
  ASSERT_TRUE(stage.Ends());
  ASSERT_GE(stage.events.size(), 2u);
  EXPECT_EQ(stage.events[0].first, "coins");
  EXPECT_NEAR(popped - stage.events[0].second, 0.2f, 3 * kFrame) << "the items pop 0.2 s after the coins";
  EXPECT_EQ(stage.events[1].first, "items");
  // A lower limit from the steps in order: 0.25 s lead, one flight, 0.25 s to the coins event, 0.2
  // s to the first item and 1 s between the two items. That is 1.7 s plus the flight.
  EXPECT_GT(stage.events[1].second - start, 0.25f + GrantPieces::kCoinFlightSeconds + 0.25f + 0.2f + 1);
  EXPECT_FLOAT_EQ(stage.BackgroundAlpha(), 0);
  EXPECT_FALSE(stage.grant->IsPlaying());
  EXPECT_FLOAT_EQ(stage.grant->animatedPowerups[2]->transform().localScale().x, 0)
      << "the spare slot stays hidden";
}

TEST(GrantOverlay, TheSuitcaseRewardCountsFromTheOldCoinsAndKeepsEverySlotForTheNextGrant) {
  Stage stage(1, 3);
  FakeSuitcase suitcase;
  // The overlay reads the popup through a pointer shared by the class, so it must be set before
  // the reward setup.
  AnimatedStorePurchase::SetSuitcase(&suitcase);
  suitcase.labels = {{ItemIDs::Coins, "150"}, {ItemIDs::Hammer, "1"}, {ItemIDs::Undo, "2"}};
  suitcase.oldCoins = 700;
  stage.grant->SettingsSetupReward();
  EXPECT_EQ(stage.Bar(), "700");
  ASSERT_EQ(stage.grant->ActivePowerupCount(), 2);
  // The reward setup puts a plus before the amount, while the store setup shows the bare number.
  EXPECT_EQ(stage.grant->animatedPowerups[0]->amountTMPro->text(), "+1");
  EXPECT_EQ(stage.grant->animatedPowerups[1]->GetItemID(), ItemIDs::Undo);
  EXPECT_EQ(stage.grant->animatedPowerups.size(), 3u) << "no slot is destroyed";
  engine::Transform& path = stage.grant->animatedCoins[0]->GetFlyTargetsContainer()->transform();
  EXPECT_FLOAT_EQ(path.localScale().y, 0.5f);
  // The sideways bend of the path after one setup, kept for comparison with the second.
  const float bend = path.GetChild(1)->anchoredPosition().x;
  stage.grant->PlayRewardAnimation();
  ASSERT_TRUE(stage.Ends());
  stage.app.RunFor(2.f);
  // The bar starts from the old 700 and adds the 150 granted, giving 850.
  EXPECT_EQ(stage.Bar(), "850");
  EXPECT_FALSE(suitcase.waiting) << "the fade-out ends the popup's wait";

  // A second suitcase setup does not mirror the paths back.
  stage.grant->SettingsSetupReward();
  EXPECT_FLOAT_EQ(path.GetChild(1)->anchoredPosition().x, bend);
  // The suitcase is a local object, so the shared pointer has to be cleared before it goes out of
  // scope.
  AnimatedStorePurchase::ClearSuitcase(&suitcase);
}

TEST(GrantOverlay, ACoinsOnlySuitcaseRewardClearsTheOldCoinsWhenItEnds) {
  Stage stage(1, 2);
  FakeSuitcase suitcase;
  AnimatedStorePurchase::SetSuitcase(&suitcase);
  suitcase.labels = {{ItemIDs::Coins, "60"}};
  suitcase.oldCoins = 40;
  stage.grant->SettingsSetupReward();
  // No items follow the coins here, so the end of the coins is also the end of the reward.
  EXPECT_TRUE(stage.grant->rewardIsCoinsOnly);
  stage.grant->PlayRewardAnimation();
  ASSERT_TRUE(stage.Ends());
  // Cleared so that these coins aren't used as the starting count again.
  EXPECT_EQ(suitcase.oldCoins, 0);
  stage.app.RunFor(2.f);
  // The bar still reaches 40 + 60 = 100, although the stored old coins are already 0: the count
  // goes on from the amount set at the start.
  EXPECT_EQ(stage.Bar(), "100");
  AnimatedStorePurchase::ClearSuitcase(&suitcase);
}
