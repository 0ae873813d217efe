// The suitcase reward popup over the home screen, as the travel bar and the calendar open it:
// what it shows at each step, what it hands to the grant animation, and the video add-on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ads/AdManager.h"
#include "app/ads/AdManagerVorna.h"
#include "app/economy/PlayerData.h"
#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "engine/ui/CanvasGroup.h"
#include "home/suitcase/ExtraCoins.h"
#include "home/suitcase/SuitcaseHooks.h"
#include "home/suitcase/SuitcasePopup.h"
#include "home/suitcase/SuitcaseSlots.h"
#include "platform/ads/RewardedAds.h"
#include "tests/home/HomeFixture.h"

namespace game {
namespace {

using testing_support::HomeFixture;
using Items = SuitcaseHooks::Items;

// A player on the home screen with the popup built over it.
struct PopupOverHome {
  // Below the missions' level: nothing else opens over the home screen meanwhile.
  PopupOverHome() : home({12, 120, 5}) {
    engine::GameObject* canvas = engine::SceneManager::GetSceneByName("Home")->Find("Canvas");
    popup = SuitcasePopup::Build(canvas);
    SuitcaseHooks::prepareHomeGrant = [this](const Items& items) { prepared.push_back(items); };
    SuitcaseHooks::playHomeGrant = [this] { ++grantsPlayed; };
  }

  // The caller's part: the old inventory, the popup, then the grant.
  void Play(const SuitcaseReward& reward, std::optional<SuitcaseReward> addon = std::nullopt) {
    popup->SetOldInventory();
    popup->PlayAnimationOnly(reward, std::move(addon), {0, -700, 0}, true, [this] {
      ++completions;
      popupActiveAtCompletion = popup->gameObject()->activeSelf();
    });
    home.economy().AddRewards(reward.items, reward.itemSource, false);
  }
  static float Alpha(engine::GameObject* object) {
    auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha : -1.f;
  }
  engine::GameObject* Part(const std::string& path) const {
    engine::Transform* t = popup->transform().Find(path);
    return t ? t->gameObject() : nullptr;
  }
  bool ClaimShown() const { return Alpha(Part("ClaimText")) == 1.f && Part("TapOverlay")->activeSelf(); }
  bool WaitForClaim(float limit = 12.f) {
    return home.app().RunUntil([this] { return ClaimShown(); }, limit);
  }
  void TapClaim() {
    home.app().Tap(Part("TapOverlay"));
    home.app().RunFrames(2);
  }
  std::string Counter() const { return popup->rewardCountText ? popup->rewardCountText->text() : "<none>"; }
  bool Shows(const std::string& text) const { return home.boot.Shows(text); }

  int Opened() { return home.home().OpenPopupCount(); }

  HomeFixture home;
  AnimatedSliderSuitcase* popup = nullptr;
  std::vector<Items> prepared;
  int grantsPlayed = 0;
  int completions = 0;
  bool popupActiveAtCompletion = false;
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

TEST(SuitcasePopup, AChapterRewardRisesItemByItemAndIsHandedToTheGrantOnTheTap) {
  PopupOverHome s;
  ASSERT_TRUE(s.home.ok);
  const SuitcaseReward reward{"chapterReward",
                              {{ItemIDs::Coins, 100}, {ItemIDs::Hammer, 0}, {ItemIDs::Undo, 2}}};
  s.Play(reward);
  EXPECT_EQ(reward.items.size(), 3u) << "the caller's reward keeps its entries";
  EXPECT_EQ(s.home.economy().GetCoins(), 220) << "the caller granted at once";
  s.home.app().RunFrames(6);
  EXPECT_EQ(s.Opened(), 1);
  EXPECT_EQ(s.popup->rewardCount, 2) << "the item of count 0 is not shown";

  // The coins come out first, over the coins held before the grant.
  ASSERT_TRUE(s.home.app().RunUntil([&] { return s.popup->allClonesID.size() == 1; }, 4.f));
  EXPECT_TRUE(s.Part("SuitcaseOpen")->activeSelf());
  EXPECT_FALSE(s.Part("SuitcaseClosed")->activeSelf());
  EXPECT_EQ(s.Counter(), "120");
  ASSERT_TRUE(s.home.app().RunUntil([&] { return s.popup->allClonesID.size() == 2; }, 3.f));
  EXPECT_EQ(s.Counter(), "0") << "no undo held before";

  ASSERT_TRUE(s.WaitForClaim());
  EXPECT_TRUE(s.Shows("TAP TO CLAIM"));
  EXPECT_TRUE(s.Shows("100"));
  EXPECT_TRUE(s.Shows("2"));
  const Items expected = {{ItemIDs::Coins, "100"}, {ItemIDs::Undo, "2"}};
  EXPECT_EQ(s.popup->GetAllCloneData(), expected);
  EXPECT_EQ(s.prepared, std::vector<Items>{expected});
  EXPECT_EQ(s.completions, 0);

  s.TapClaim();
  EXPECT_EQ(s.completions, 1);
  EXPECT_TRUE(s.popupActiveAtCompletion) << "fired as the background starts to fade";
  ASSERT_TRUE(s.home.app().RunUntil([&] { return !s.popup->gameObject()->activeSelf(); }, 2.f));
  EXPECT_EQ(s.grantsPlayed, 1);
  EXPECT_EQ(s.Opened(), 0);
  EXPECT_FALSE(s.Shows("TAP TO CLAIM"));

  // A second reward in the same scene shows only its own items.
  s.Play({"inChapterReward", {{ItemIDs::Coins, 40}}});
  ASSERT_TRUE(s.WaitForClaim());
  EXPECT_EQ(s.popup->GetAllCloneData(), (Items{{ItemIDs::Coins, "40"}}));
  EXPECT_EQ(s.Counter(), "220");
  s.TapClaim();
  ASSERT_TRUE(s.home.app().RunUntil([&] { return !s.popup->gameObject()->activeSelf(); }, 2.f));
  EXPECT_EQ(s.Opened(), 0);
}

// The extra-coins offer's texts and buttons, inside the popup.
struct Offer {
  explicit Offer(PopupOverHome& s) : s(s) {}
  bool Shown() const {
    engine::GameObject* body = s.Part("ExtraCoins/Body");
    return body && body->activeInHierarchy();
  }
  std::string Text(const char* name) const {
    engine::GameObject* label = s.Part(std::string("ExtraCoins/Body/") + name);
    return label ? label->GetComponent<engine::Text>()->text() : "<none>";
  }
  void Tap(const char* button) {
    s.home.app().Tap(s.Part(std::string("ExtraCoins/Body/") + button));
    s.home.app().RunFrames(2);
  }
  PopupOverHome& s;
};

void Ads(platform::SimulatedOutcome outcome) {
  platform::SimulatedAdsSettings ads = platform::RewardedAds::Simulation();
  ads.outcome = outcome;
  ads.videoSeconds = 2;
  ads.stopAfterSeconds = 1;
  platform::RewardedAds::SetSimulation(ads);
}

TEST(SuitcasePopup, TheVideoAddOnIsOfferedHalfwayAndPaidOnlyForAWatchedVideo) {
  PopupOverHome s;
  ASSERT_TRUE(s.home.ok);
  AdManagerVorna::Create();
  ASSERT_TRUE(s.home.app().RunUntil([] { return AdManager::i->IsAdReady(AdId::RV, false); }, 2.f));
  Offer offer(s);
  const SuitcaseReward reward{"inChapterReward", {{ItemIDs::Coins, 25}}};
  const SuitcaseReward addon{"inChapterReward", {{ItemIDs::Coins, 50}}};
  s.Play(reward, addon);
  ASSERT_TRUE(s.home.app().RunUntil([&] { return offer.Shown(); }, 4.f));
  EXPECT_EQ(offer.Text("RewardAmount"), "25 COINS");
  EXPECT_EQ(offer.Text("UpgradeAmount"), "75 COINS");
  EXPECT_TRUE(s.Part("SuitcaseClosed")->activeSelf()) << "the suitcase waits for the choice";

  // Stopped early: nothing, a word why, and the offer again.
  Ads(platform::SimulatedOutcome::PlayerStopped);
  offer.Tap("WatchButton");
  EXPECT_FALSE(offer.Shown());
  ASSERT_TRUE(s.home.app().RunUntil([] { return PopupService::shownPopup() != nullptr; }, 4.f));
  PopupCode* alert = PopupService::shownPopup()->GetComponent<PopupCode>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->titleText->text(), ExtraCoins::kStoppedTitle);
  EXPECT_EQ(alert->messageText->text(), ExtraCoins::kStoppedMessage);
  s.home.app().Tap(alert->button1.get());
  s.home.app().RunFrames(3);
  EXPECT_TRUE(offer.Shown());
  EXPECT_EQ(s.home.economy().GetCoins(), 145);
  EXPECT_EQ(HomeFixture::Events("coin_added"), 1) << "only the caller's grant";

  // Watched: the add-on is paid once, with its own source, and the coins show the sum.
  Ads(platform::SimulatedOutcome::Success);
  ASSERT_TRUE(s.home.app().RunUntil([] { return AdManager::i->IsAdReady(AdId::RV, false); }, 2.f));
  offer.Tap("WatchButton");
  ASSERT_TRUE(s.home.app().RunUntil([] { return !platform::RewardedAds::IsShowing(); }, 5.f));
  ASSERT_TRUE(s.WaitForClaim());
  EXPECT_EQ(s.home.economy().GetCoins(), 195);
  EXPECT_EQ(HomeFixture::LastEvent("coin_added")["source"], "inChapterReward_video");
  EXPECT_EQ(s.popup->GetAllCloneData(), (Items{{ItemIDs::Coins, "75"}}));
  EXPECT_FALSE(offer.Shown());
  s.TapClaim();
  ASSERT_TRUE(s.home.app().RunUntil([&] { return !s.popup->gameObject()->activeSelf(); }, 2.f));
  EXPECT_EQ(s.Opened(), 0);
}

TEST(SuitcasePopup, DecliningOrClosingTheOfferOrHavingNoVideoKeepsTheRewardAsItIs) {
  for (const char* way : {"NoThanksButton", "CloseButton", "no video"}) {
    SCOPED_TRACE(way);
    PopupOverHome s;
    ASSERT_TRUE(s.home.ok);
    const std::string choice = way;
    if (choice != "no video") {
      AdManagerVorna::Create();
      ASSERT_TRUE(s.home.app().RunUntil([] { return AdManager::i->IsAdReady(AdId::RV, false); }, 2.f));
    }
    Offer offer(s);
    s.Play({"inChapterReward", {{ItemIDs::Coins, 25}}},
           SuitcaseReward{"inChapterReward", {{ItemIDs::Coins, 50}}});
    if (choice != "no video") {
      ASSERT_TRUE(s.home.app().RunUntil([&] { return offer.Shown(); }, 4.f));
      offer.Tap(way);
    }
    ASSERT_TRUE(s.WaitForClaim());
    EXPECT_FALSE(offer.Shown());
    EXPECT_EQ(s.popup->GetAllCloneData(), (Items{{ItemIDs::Coins, "25"}}));
    EXPECT_EQ(s.home.economy().GetCoins(), 145);
  }
}

TEST(SuitcasePopup, TheMonthsLastGiftUnpacksWithoutTheSuitcase) {
  PopupOverHome s;
  ASSERT_TRUE(s.home.ok);
  Gift gift;
  gift.bundleItems = {{ItemIDs::Coins, 300}, {ItemIDs::WildCard, 2}, {ItemIDs::Fan, 1}};
  s.popup->SetOldInventory();
  s.popup->SetGift(gift);
  s.popup->SetMaxGiftTranslateOrigin({0, -700, 0});
  s.popup->SetMaxGiftTranslateDestination({0, -320, 0});
  s.popup->SetMaxGiftPosition({0, -700, 0});
  s.popup->AnimatePart1(false, true);
  s.home.app().RunFrames(3);
  EXPECT_TRUE(s.Part("MaxGift")->activeSelf());
  EXPECT_FALSE(s.Part("SuitcaseClosed")->activeSelf());
  EXPECT_EQ(s.Opened(), 0) << "only the travel suitcase counts itself";
  ASSERT_TRUE(s.WaitForClaim());
  EXPECT_EQ(s.popup->GetAllCloneData(),
            (Items{{ItemIDs::Coins, "300"}, {ItemIDs::WildCard, "2"}, {ItemIDs::Fan, "1"}}));
  s.TapClaim();
  ASSERT_TRUE(s.home.app().RunUntil([&] { return !s.popup->gameObject()->activeSelf(); }, 2.f));
}

}  // namespace
}  // namespace game
