// The suitcase reward popup as the home screen opens it for a chapter reward: what it shows at
// each step, what reaches the coin bar, the video add-on, and a chapter's last reward flying on
// to the next location.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ads/AdManager.h"
#include "app/economy/PlayerData.h"
#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "home/suitcase/AnimatedSliderSuitcase.h"
#include "home/suitcase/ExtraCoins.h"
#include "home/suitcase/SuitcaseSlots.h"
#include "level/store/AnimatedStorePurchase.h"
#include "platform/ads/RewardedAds.h"
#include "tests/home/HomeFixture.h"

namespace game {
namespace {

using testing_support::HomeFixture;
using Items = AnimatedSliderSuitcase::CloneData;

// A returning player back on the home screen with a chapter reward waiting: the one of the
// level before `level`, in the location already announced.
HomeFixture::Player Returning(int level, int coins, const std::string& shown, bool won = false) {
  return {level, coins, 5, [shown, won] {
            platform::Prefs::SetString("displayedChanged", shown);
            platform::Prefs::SetInt("113Update", 1);
            platform::Prefs::SetInt("ShouldShowLevelCompleteAnimation", won ? 1 : 0);
          }};
}

struct RewardOverHome {
  explicit RewardOverHome(HomeFixture::Player player) : home(std::move(player)) {}

  AnimatedSliderSuitcase* Popup() { return home.home().GetAnimatedSliderSuitcase(); }
  static float Alpha(engine::GameObject* object) {
    auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha : -1.f;
  }
  static bool Shown(const std::string& path) { return HomeFixture::Visible("SuitcasePopup/" + path); }
  // Open, and flying in: counted over the home screen.
  bool WaitOpen() {
    return home.app().RunUntil([this] { return HomeFixture::Visible("SuitcasePopup") && Opened() > 0; }, 6.f);
  }
  bool ClaimShown() {
    return Alpha(HomeFixture::At("SuitcasePopup/ClaimText")) == 1.f && Shown("TapOverlay");
  }
  bool WaitForClaim(float limit = 15.f) {
    return home.app().RunUntil([this] { return ClaimShown(); }, limit);
  }
  void TapClaim() { home.Tap("SuitcasePopup/TapOverlay"); }
  std::string Counter() const { return HomeFixture::TextOf("SuitcasePopup/Counter"); }
  int Opened() { return home.home().OpenPopupCount(); }
  bool GrantPlaying() {
    AnimatedStorePurchase* grant = home.home().GetAnimatedStorePurchaseRewardType();
    return grant && grant->IsPlaying();
  }
  // The grant's coins fly to the top bar until it shows the total.
  bool CoinsArrive(const std::string& total) {
    return home.app().RunUntil([&] { return HomeFixture::TextOf("Coins") == total && !GrantPlaying(); },
                               20.f);
  }

  HomeFixture home;
};

TEST(SuitcasePopup, ItemsLandInTheSlotsOfTheirCount) {
  using Slot = SuitcaseSlots::Slot;
  const std::vector<std::vector<Slot>> slots = {
      {},
      {{false, 0}},
      {{true, 0}, {true, 1}},
      {{false, 0}, {false, 1}, {false, 2}},
      {{true, 0}, {true, 1}, {true, 2}, {true, 3}},
      {{false, 0}, {false, 1}, {false, 2}, {true, 4}, {true, 5}},
      {{true, 0}, {true, 1}, {true, 2}, {true, 3}, {true, 4}, {true, 5}},
      {{true, 0}, {true, 1}, {true, 2}, {true, 3}, {false, 3}, {false, 4}, {false, 5}},
      {{true, 0}, {true, 1}, {true, 2}, {true, 3}, {true, 4}, {true, 5}, {true, 6}, {true, 7}},
      {},
  };
  for (int n = 0; n < static_cast<int>(slots.size()); ++n)
    EXPECT_EQ(SuitcaseSlots::ForCount(n), slots[n]) << n;
}

TEST(SuitcasePopup, AChapterRewardRisesItemByItemAndFliesToTheCoinBarOnTheTap) {
  // Paris's last reward, 100 coins, 2 undos and a hammer, for a player already in Kyoto.
  RewardOverHome s(Returning(16, 120, "Kyoto"));
  ASSERT_TRUE(s.home.ok);
  ASSERT_TRUE(s.WaitOpen());
  EXPECT_EQ(s.home.economy().GetCoins(), 220) << "the bar granted as the popup opened";
  EXPECT_EQ(HomeFixture::TextOf("Coins"), "120") << "the counter keeps the coins held before";
  EXPECT_EQ(s.Opened(), 1);

  // The coins come out first, over the coins held before the grant; then the others.
  AnimatedSliderSuitcase* popup = s.Popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(s.home.app().RunUntil([&] { return popup->allClonesID.size() == 1; }, 4.f));
  EXPECT_TRUE(RewardOverHome::Shown("SuitcaseOpen"));
  EXPECT_FALSE(RewardOverHome::Shown("SuitcaseClosed"));
  EXPECT_EQ(s.Counter(), "120");
  ASSERT_TRUE(s.home.app().RunUntil([&] { return popup->allClonesID.size() == 2; }, 3.f));
  EXPECT_EQ(s.Counter(), "0") << "no undo held before";

  ASSERT_TRUE(s.WaitForClaim());
  EXPECT_TRUE(s.home.boot.Shows("TAP TO CLAIM"));
  const Items expected = {{ItemIDs::Coins, "100"}, {ItemIDs::Undo, "2"}, {ItemIDs::Hammer, "1"}};
  EXPECT_EQ(popup->GetAllCloneData(), expected);
  EXPECT_FALSE(s.GrantPlaying());

  s.TapClaim();
  ASSERT_TRUE(s.home.app().RunUntil([] { return !HomeFixture::Visible("SuitcasePopup"); }, 2.f));
  EXPECT_TRUE(s.GrantPlaying()) << "the items fly on to the coin bar";
  ASSERT_TRUE(s.CoinsArrive("220"));
  EXPECT_EQ(s.Opened(), 0);
  EXPECT_FALSE(s.home.boot.Shows("TAP TO CLAIM"));
  EXPECT_EQ(s.home.economy().GetItemCount(ItemIDs::Undo), 2);
}

// The extra-coins offer's texts and buttons, inside the popup.
struct Offer {
  explicit Offer(RewardOverHome& s) : s(s) {}
  static bool Shown() { return HomeFixture::Visible("SuitcasePopup/ExtraCoins/Body"); }
  static std::string Text(const char* name) {
    return HomeFixture::TextOf(std::string("SuitcasePopup/ExtraCoins/Body/") + name);
  }
  void Tap(const char* button) { s.home.Tap(std::string("SuitcasePopup/ExtraCoins/Body/") + button); }
  RewardOverHome& s;
};

void Ads(platform::SimulatedOutcome outcome) {
  platform::SimulatedAdsSettings ads = platform::RewardedAds::Simulation();
  ads.outcome = outcome;
  ads.videoSeconds = 2;
  ads.stopAfterSeconds = 1;
  platform::RewardedAds::SetSimulation(ads);
}

TEST(SuitcasePopup, TheVideoAddOnIsOfferedHalfwayAndPaidOnlyForAWatchedVideo) {
  // Level 20 was a checkpoint: 25 coins, or 75 with a video.
  RewardOverHome s(Returning(21, 500, "Kyoto"));
  ASSERT_TRUE(s.home.ok);
  Offer offer(s);
  ASSERT_TRUE(s.home.app().RunUntil([] { return Offer::Shown(); }, 8.f));
  EXPECT_EQ(Offer::Text("RewardAmount"), "25 COINS");
  EXPECT_EQ(Offer::Text("UpgradeAmount"), "75 COINS");
  EXPECT_TRUE(RewardOverHome::Shown("SuitcaseClosed")) << "the suitcase waits for the choice";

  // Stopped early: nothing, a word why, and the offer again.
  Ads(platform::SimulatedOutcome::PlayerStopped);
  offer.Tap("WatchButton");
  EXPECT_FALSE(Offer::Shown());
  ASSERT_TRUE(s.home.app().RunUntil([] { return PopupService::shownPopup() != nullptr; }, 4.f));
  PopupCode* alert = PopupService::shownPopup()->GetComponent<PopupCode>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->titleText->text(), ExtraCoins::kStoppedTitle);
  EXPECT_EQ(alert->messageText->text(), ExtraCoins::kStoppedMessage);
  s.home.app().Tap(alert->button1.get());
  s.home.app().RunFrames(3);
  EXPECT_TRUE(Offer::Shown());
  EXPECT_EQ(s.home.economy().GetCoins(), 525);

  // Watched: the add-on is paid once, with its own source, and the coins show the sum.
  Ads(platform::SimulatedOutcome::Success);
  ASSERT_TRUE(s.home.app().RunUntil([] { return AdManager::i->IsAdReady(AdId::RV, false); }, 2.f));
  offer.Tap("WatchButton");
  ASSERT_TRUE(s.home.app().RunUntil([] { return !platform::RewardedAds::IsShowing(); }, 5.f));
  ASSERT_TRUE(s.WaitForClaim());
  EXPECT_EQ(s.home.economy().GetCoins(), 575);
  EXPECT_EQ(HomeFixture::LastEvent("coin_added")["source"], "inChapterReward_video");
  EXPECT_EQ(s.Popup()->GetAllCloneData(), (Items{{ItemIDs::Coins, "75"}}));
  EXPECT_FALSE(Offer::Shown());
  s.TapClaim();
  ASSERT_TRUE(s.CoinsArrive("575"));
  EXPECT_EQ(s.Opened(), 0);
}

// The spinner the ad manager lays over the screen while a video loads draws nothing over the
// suitcase popup, and covers the home screen otherwise.
TEST(SuitcasePopup, ALoadingSpinnerLeavesTheSuitcaseInView) {
  for (const bool suitcase : {true, false}) {
    SCOPED_TRACE(suitcase ? "over the suitcase" : "over the home screen");
    RewardOverHome s(suitcase ? Returning(21, 500, "Kyoto") : HomeFixture::Player{12, 500, 5});
    ASSERT_TRUE(s.home.ok);
    if (suitcase) {
      ASSERT_TRUE(s.home.app().RunUntil([] { return Offer::Shown(); }, 8.f));
    }
    s.home.app().RunFor(2.f);
    EXPECT_EQ(RewardOverHome::Shown("SuitcaseClosed"), suitcase);
    engine::GameObject* spinner = PopupService::ShowLoadingSpinner();
    ASSERT_NE(spinner, nullptr);
    s.home.app().RunFrames(1);
    for (const char* part : {"Background", "Spinner"})
      EXPECT_EQ(spinner->transform().Find(part)->gameObject()->GetComponent<engine::Image>()->color().a > 0,
                !suitcase)
          << part;
    PopupService::KillPopup(false);
  }
}

TEST(SuitcasePopup, DecliningOrClosingTheOfferKeepsTheRewardAsItIs) {
  for (const char* way : {"NoThanksButton", "CloseButton"}) {
    SCOPED_TRACE(way);
    RewardOverHome s(Returning(21, 500, "Kyoto"));
    ASSERT_TRUE(s.home.ok);
    Offer offer(s);
    ASSERT_TRUE(s.home.app().RunUntil([] { return Offer::Shown(); }, 8.f));
    offer.Tap(way);
    ASSERT_TRUE(s.WaitForClaim());
    EXPECT_FALSE(Offer::Shown());
    EXPECT_EQ(s.Popup()->GetAllCloneData(), (Items{{ItemIDs::Coins, "25"}}));
    EXPECT_EQ(s.home.economy().GetCoins(), 525);
    s.TapClaim();
    ASSERT_TRUE(s.CoinsArrive("525"));
  }
}

TEST(SuitcasePopup, AChaptersLastRewardFliesOnToTheNewLocationsPostcard) {
  // Kyoto's last level just won: its reward, then the airplane to Machu Picchu.
  RewardOverHome s(Returning(26, 300, "Kyoto", true));
  ASSERT_TRUE(s.home.ok);
  EXPECT_EQ(HomeFixture::TextOf("LocationPlate/LocationName"), "Kyoto");
  ASSERT_TRUE(s.WaitOpen());
  EXPECT_FALSE(Offer::Shown()) << "a flight to a new place offers no video";
  ASSERT_TRUE(s.WaitForClaim());
  EXPECT_EQ(s.Popup()->GetAllCloneData(),
            (Items{{ItemIDs::Coins, "125"}, {ItemIDs::WildCard, "1"}, {ItemIDs::Fan, "1"}}));
  // The postcard waits under the suitcase; its fact comes with the airplane.
  ASSERT_TRUE(s.home.app().RunUntil([] { return HomeFixture::Visible("NewLocationPopup"); }, 2.f));
  EXPECT_EQ(RewardOverHome::Alpha(HomeFixture::At("NewLocationPopup/Fact")), 0.f);

  s.TapClaim();
  ASSERT_TRUE(s.home.app().RunUntil([] { return HomeFixture::Visible("AirplaneOverlay/Top"); }, 2.f));
  // Under the clouds the suitcase goes; the airplane fades and the fact comes in.
  ASSERT_TRUE(s.home.app().RunUntil([] { return !HomeFixture::Visible("SuitcasePopup"); }, 6.f));
  ASSERT_TRUE(s.home.app().RunUntil([] { return !HomeFixture::Visible("AirplaneOverlay"); }, 3.f));
  ASSERT_TRUE(s.home.app().RunUntil(
      [] { return RewardOverHome::Alpha(HomeFixture::At("NewLocationPopup/Fact")) == 1.f; }, 2.f));
  EXPECT_EQ(HomeFixture::TextOf("NewLocationPopup/Fact/Title"), "Machu Picchu");
  EXPECT_EQ(HomeFixture::TextOf("LocationPlate/LocationName"), "Machu Picchu");
  EXPECT_EQ(platform::Prefs::GetString("displayedChanged", ""), "MachuPicchu");
  EXPECT_EQ(HomeFixture::TextOf("Coins"), "300") << "the reward's coins still to fly";

  // Continue: the postcard goes and the reward's coins fly to the bar.
  s.home.app().RunFrames(30);
  s.home.Tap("NewLocationPopup/Fact/ContinueButton");
  ASSERT_TRUE(s.home.app().RunUntil([] { return !HomeFixture::Visible("NewLocationPopup"); }, 4.f));
  ASSERT_TRUE(s.CoinsArrive("425"));
  EXPECT_EQ(s.Opened(), 0);
  EXPECT_EQ(s.home.economy().GetItemCount(ItemIDs::Fan), 1);
}

}  // namespace
}  // namespace game
