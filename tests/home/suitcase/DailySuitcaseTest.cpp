// The daily suitcase of the store screen, opened from the home screen and played by taps: once a
// day free, then once a day for a watched video, with what the row shows at each step.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ads/AdManager.h"
#include "app/economy/PlayerData.h"
#include "app/store/StoreManager.h"
#include "engine/core/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "home/suitcase/BonusRewardBox.h"
#include "level/store/StoreSceneCode.h"
#include "platform/ads/RewardedAds.h"
#include "tests/home/HomeFixture.h"
#include "tests/home/KilledGrant.h"
#include "tests/support/RemoteValues.h"
#include "tween/grant/StoreBar.h"

namespace game {
namespace {

using testing_support::HomeFixture;

constexpr const char* kRow = "DailyRewardRow";
constexpr int kToday = 20260314;  // the fixture's local date

// A saved player on the home screen whose suitcases hold what the test says.
struct Suitcase {
  explicit Suitcase(const std::string& rewards, HomeFixture::Player player = {12, 500, 5},
                    vtest::TestAppOptions options = {})
      : home(WithPromptAnswered(std::move(player)), std::move(options)) {
    vtest::SetRemoteValue("DailyReward", rewards);
  }
  static HomeFixture::Player WithPromptAnswered(HomeFixture::Player player) {
    auto saved = player.saved;
    player.saved = [saved] {
      platform::Prefs::SetInt("NotificationsPromptShown", 1);
      if (saved) saved();
    };
    return player;
  }

  static engine::GameObject* At(const std::string& path) {
    return HomeFixture::At(path, "Store", "StoreCanvas");
  }
  static std::string Text(const std::string& path) {
    engine::GameObject* object = At(std::string(kRow) + "/" + path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static bool Shown(const std::string& path) {
    engine::GameObject* object = At(path.empty() ? kRow : std::string(kRow) + "/" + path);
    return object && object->activeInHierarchy();
  }
  // The store's full-screen blockers, beside the row.
  static bool Blocking(const std::string& blocker) {
    engine::GameObject* object = At(blocker);
    return object && object->activeInHierarchy();
  }
  static float Alpha(const std::string& path) {
    engine::GameObject* object = At(std::string(kRow) + "/" + path);
    auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha : -1.f;
  }
  static BonusRewardBoxState State() {
    engine::GameObject* box = At(std::string(kRow) + "/Box");
    return box ? box->GetComponent<BonusRewardBox>()->CurrentState() : BonusRewardBoxState::Daily;
  }

  void OpenStore() {
    home.Tap("DailyReward");
    ASSERT_TRUE(home.WaitLoaded("Store"));
    home.app().RunFrames(4);
  }
  void CloseStore() {
    home.Tap("StoreDialog/Body/CloseButton", "Store", "StoreCanvas");
    ASSERT_TRUE(home.WaitLoaded("Store", false));
  }
  void TapRow() {
    home.app().Tap(At(kRow));
    home.app().RunFrames(2);
  }
  // Until the box is back after the free suitcase, in one of the video states.
  bool WaitForBonusBox() {
    return home.app().RunUntil(
        [] {
          return Shown("Box/Overlay") && Text("Box/Header") == "BONUS REWARD" && Alpha("Box") == 1.f &&
                 !Blocking("ClickBlocker");
        },
        12.f);
  }
  static bool ReadyForVideo() { return State() == BonusRewardBoxState::Ready; }
  void TapReady() {
    home.app().Tap(At(std::string(kRow) + "/Box/Overlay/ReadyButton"));
    home.app().RunFrames(2);
  }
  static void Video(platform::SimulatedOutcome outcome) {
    platform::SimulatedAdsSettings ads = platform::RewardedAds::Simulation();
    ads.outcome = outcome;
    ads.videoSeconds = 2;
    platform::RewardedAds::SetSimulation(ads);
  }
  bool WatchVideo() {
    TapReady();
    return home.app().RunUntil([] { return platform::RewardedAds::IsShowing(); }, 2.f) &&
           home.app().RunUntil([] { return !platform::RewardedAds::IsShowing(); }, 6.f);
  }
  int Coins() { return home.economy().GetCoins(); }
  // The number on the store's coin bar.
  static std::string StoreCoins() {
    StoreSceneCode* store = StoreSceneCode::i.get();
    StoreBar* bar = store ? store->storeBar.get() : nullptr;
    return bar && bar->coinText ? bar->coinText->text() : "<none>";
  }
  void NextDay() { home.app().clock().Advance(engine::TimeSpan::FromHours(24)); }

  HomeFixture home;
};

constexpr const char* kCoins25 = R"([{"Reward":{"ID":-2,"Count":25},"Probability":100}])";

TEST(DailySuitcase, TheFreeSuitcaseHopsOpensAtTheTapAndMakesWayForTheBonusBox) {
  Suitcase s(kCoins25);
  ASSERT_TRUE(s.home.ok);
  s.OpenStore();
  ASSERT_TRUE(s.home.app().RunUntil([] { return Suitcase::Text("Box/Reward/Count") == "25"; }, 2.f));
  EXPECT_TRUE(Suitcase::Shown(""));
  EXPECT_EQ(Suitcase::Text("Box/Header"), "DAILY REWARD");
  EXPECT_FALSE(Suitcase::Shown("Box/Overlay"));
  EXPECT_EQ(Suitcase::Alpha("Box/Reward"), 0.f) << "the reward hides in the suitcase";
  EXPECT_EQ(Suitcase::Alpha("Box/Suitcase/FrontClosed"), 1.f);
  // It hops: up off its floor and back.
  float highest = -100;
  for (int i = 0; i < 120; ++i) {
    s.home.app().Step();
    highest =
        std::max(highest, Suitcase::At("DailyRewardRow/Box/Suitcase")->transform().anchoredPosition().y);
  }
  EXPECT_GT(highest, -60.f);
  EXPECT_EQ(s.Coins(), 500);

  s.TapRow();
  EXPECT_EQ(s.Coins(), 525) << "granted at the tap";
  EXPECT_EQ(s.home.economy().Data().LastReceivedDailyReward(), kToday);
  EXPECT_EQ(HomeFixture::Events("dailySuitcaseOpen"), 1);
  EXPECT_EQ(HomeFixture::LastEvent("dailySuitcaseOpen")["dailySuitcaseReward"], "25,0,0,0,0,0,0,0");
  EXPECT_FALSE(HomeFixture::LastEvent("dailySuitcaseOpen")["inventory"].empty());
  s.TapRow();
  EXPECT_EQ(s.Coins(), 525) << "a second tap gives nothing";
  EXPECT_EQ(HomeFixture::Events("dailySuitcaseOpen"), 1);

  // The burst: the suitcase opens and the reward comes out beside it.
  ASSERT_TRUE(s.home.app().RunUntil([] { return Suitcase::Alpha("Box/Reward") == 1.f; }, 4.f));
  EXPECT_EQ(Suitcase::Alpha("Box/Suitcase/FrontOpened"), 1.f);
  EXPECT_EQ(Suitcase::StoreCoins(), "500") << "the coin bar counts up once the box has gone";

  ASSERT_TRUE(s.WaitForBonusBox());
  ASSERT_TRUE(s.home.app().RunUntil([] { return Suitcase::StoreCoins() == "525"; }, 1.5f));
  ASSERT_TRUE(s.home.app().RunUntil(Suitcase::ReadyForVideo, 3.f));
  EXPECT_EQ(Suitcase::Text("Box/Overlay/Message"), BonusRewardBox::kReadyText);
  EXPECT_TRUE(Suitcase::Shown("Box/Overlay/Play"));
  EXPECT_FALSE(Suitcase::Shown("Box/Overlay/Spinner"));
  EXPECT_FALSE(Suitcase::Blocking("BackBlocker"));

  s.CloseStore();
  EXPECT_EQ(HomeFixture::LastEvent("storeScreenVisit")["didCollectDailyReward"], "true");
}

TEST(DailySuitcase, TheBonusIsPaidOnceForAWatchedVideoAndNeverForAFailedOne) {
  Suitcase s(kCoins25);
  ASSERT_TRUE(s.home.ok);
  s.home.economy().Data().SetLastReceivedDailyReward(kToday);
  s.OpenStore();
  // Only the bonus is left: the box waits for a video in its bonus look, without sliding.
  ASSERT_TRUE(s.home.app().RunUntil(Suitcase::ReadyForVideo, 3.f));
  EXPECT_EQ(Suitcase::Text("Box/Header"), "BONUS REWARD");
  EXPECT_EQ(s.home.home().OpenPopupCount(), 1) << "the store";

  // Stopped early: nothing, and the box offers the video again.
  Suitcase::Video(platform::SimulatedOutcome::PlayerStopped);
  ASSERT_TRUE(s.WatchVideo());
  ASSERT_TRUE(s.home.app().RunUntil([&] { return s.home.home().OpenPopupCount() == 1; }, 2.f))
      << "the video's count is taken back";
  ASSERT_TRUE(s.home.app().RunUntil(Suitcase::ReadyForVideo, 3.f));
  EXPECT_EQ(s.Coins(), 500);
  EXPECT_EQ(HomeFixture::Events("dailySuitcaseOpen_RV"), 0);
  EXPECT_EQ(Suitcase::Text("Box/Reward/Count"), "X") << "no bonus suitcase shown";

  // Watched to the end: the bonus suitcase hops in the bonus look; its tap pays.
  Suitcase::Video(platform::SimulatedOutcome::Success);
  s.TapReady();
  ASSERT_TRUE(s.home.app().RunUntil([] { return platform::RewardedAds::IsShowing(); }, 2.f));
  EXPECT_EQ(s.home.home().OpenPopupCount(), 2) << "the video over the home screen";
  ASSERT_TRUE(s.home.app().RunUntil([] { return !platform::RewardedAds::IsShowing(); }, 6.f));
  s.home.app().RunFrames(3);
  EXPECT_EQ(s.home.home().OpenPopupCount(), 1);
  EXPECT_EQ(Suitcase::State(), BonusRewardBoxState::Animating);
  EXPECT_FALSE(Suitcase::Shown("Box/Overlay"));
  EXPECT_EQ(Suitcase::Text("Box/Reward/Count"), "25");
  EXPECT_TRUE(Suitcase::Blocking("BackBlocker")) << "the store stays open until the bonus is out";
  EXPECT_EQ(s.Coins(), 500) << "the video alone pays nothing";
  s.TapRow();
  EXPECT_EQ(s.Coins(), 525);
  EXPECT_EQ(s.home.economy().Data().LastReceivedRewardedVideo(), kToday);
  EXPECT_EQ(HomeFixture::LastEvent("dailySuitcaseOpen_RV")["dailySuitcaseReward"], "25,0,0,0,0,0,0,0");
  s.TapRow();
  EXPECT_EQ(s.Coins(), 525);
  // The row shrinks away; the coin bar counts the bonus up.
  ASSERT_TRUE(s.home.app().RunUntil([] { return !Suitcase::Shown(""); }, 6.f));
  EXPECT_FALSE(Suitcase::Blocking("BackBlocker"));
  // The boxes glide back into the room the row leaves, rather than jumping.
  const engine::Transform& bundle = Suitcase::At("StoreDialog/Body/bundle1")->transform();
  const float shrunk = bundle.localScale().x;
  EXPECT_LT(shrunk, 0.99f);
  s.home.app().RunFor(0.15f);
  EXPECT_GT(bundle.localScale().x, shrunk);
  EXPECT_LT(bundle.localScale().x, 1.f);
  s.home.app().RunFor(0.3f);
  EXPECT_FLOAT_EQ(bundle.localScale().x, 1.f);
  ASSERT_TRUE(s.home.app().RunUntil([] { return Suitcase::StoreCoins() == "525"; }, 1.5f));
  EXPECT_EQ(HomeFixture::Events("dailySuitcaseOpen_RV"), 1);
  EXPECT_EQ(HomeFixture::Events("dailySuitcaseOpen"), 0);
}

TEST(DailySuitcase, OneFreeSuitcaseADayWhateverTheClockSays) {
  Suitcase s(kCoins25);
  ASSERT_TRUE(s.home.ok);
  s.home.economy().Data().SetLastReceivedDailyReward(kToday);
  s.home.economy().Data().SetLastReceivedRewardedVideo(kToday);
  s.OpenStore();
  EXPECT_FALSE(Suitcase::Shown("")) << "both taken today";
  s.CloseStore();

  // Back a day: nothing again.
  s.home.app().clock().Advance(engine::TimeSpan::FromHours(-24));
  s.OpenStore();
  EXPECT_FALSE(Suitcase::Shown(""));
  s.CloseStore();

  // The next day (after local midnight): a new free suitcase, which pays.
  s.home.app().clock().Advance(engine::TimeSpan::FromHours(24 + 14));
  s.OpenStore();
  ASSERT_TRUE(s.home.app().RunUntil([] { return Suitcase::Text("Box/Reward/Count") == "25"; }, 2.f));
  EXPECT_EQ(Suitcase::Text("Box/Header"), "DAILY REWARD");
  s.TapRow();
  EXPECT_EQ(s.Coins(), 525);
  EXPECT_EQ(s.home.economy().Data().LastReceivedDailyReward(), kToday + 1);
}

TEST(DailySuitcase, ItemsAndHeartsGoWhereTheyBelongAndLeaveTheCoinBarAlone) {
  const struct {
    const char* rewards;
    ItemIDs item;
    const char* text;
  } cases[] = {
      {R"([{"Reward":{"ID":0,"Count":2},"Probability":100}])", ItemIDs::ZodezazShield, "0,2,0,0,0,0,0,0"},
      {R"([{"Reward":{"ID":-1,"Count":2},"Probability":100}])", ItemIDs::Hearts, "0,0,0,0,0,0,0,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rewards);
    Suitcase s(c.rewards, {12, 500, 2});
    ASSERT_TRUE(s.home.ok);
    s.OpenStore();
    ASSERT_TRUE(s.home.app().RunUntil([] { return Suitcase::Text("Box/Reward/Count") == "2"; }, 2.f));
    s.TapRow();
    if (c.item == ItemIDs::Hearts) {
      EXPECT_EQ(s.home.economy().GetHearts(), 4);
      EXPECT_EQ(s.home.economy().GetItemCount(ItemIDs::Hearts), 0);
    } else {
      EXPECT_EQ(s.home.economy().GetItemCount(c.item), 2);
    }
    EXPECT_EQ(s.Coins(), 500);
    EXPECT_EQ(HomeFixture::LastEvent("dailySuitcaseOpen")["dailySuitcaseReward"], c.text);
    ASSERT_TRUE(s.WaitForBonusBox());
    s.home.app().RunFor(1.5f);
    EXPECT_EQ(Suitcase::StoreCoins(), "500");
  }
}

TEST(DailySuitcase, ATapWhileTheBoxWaitsForAVideoOpensNothing) {
  Suitcase s(kCoins25);
  ASSERT_TRUE(s.home.ok);
  s.home.economy().Data().SetLastReceivedDailyReward(kToday);
  s.OpenStore();
  ASSERT_TRUE(s.home.app().RunUntil(Suitcase::ReadyForVideo, 3.f));
  ASSERT_TRUE(s.WatchVideo());
  ASSERT_TRUE(s.home.app().RunUntil([] { return Suitcase::State() == BonusRewardBoxState::Animating; }, 1.f));
  // A late video check turns the box back to its waiting look while the bonus suitcase hops.
  BonusRewardBox* box = Suitcase::At("DailyRewardRow/Box")->GetComponent<BonusRewardBox>();
  box->SetCurrentState(BonusRewardBoxState::Loading);
  EXPECT_EQ(Suitcase::Text("Box/Overlay/Message"), BonusRewardBox::kLoadingText);
  s.home.app().Tap(Suitcase::At("DailyRewardRow/Box/Header"));  // beside the overlay
  s.home.app().RunFor(3.f);
  EXPECT_TRUE(s.home.app().HasLog("This is not supposed to happen."));
  EXPECT_EQ(Suitcase::Alpha("Box/Suitcase/FrontClosed"), 1.f) << "no burst for a reward never granted";
  EXPECT_EQ(Suitcase::Alpha("Box/Reward"), 0.f);
  EXPECT_EQ(s.Coins(), 500);
  EXPECT_FALSE(Suitcase::Blocking("ClickBlocker"));
  // Back in the bonus look, the suitcase still takes the tap that pays.
  box->SetCurrentState(BonusRewardBoxState::Animating);
  s.TapRow();
  EXPECT_EQ(s.Coins(), 525);
  ASSERT_TRUE(s.home.app().RunUntil([] { return Suitcase::Alpha("Box/Reward") == 1.f; }, 4.f));
}

TEST(DailySuitcase, NoVideoToWatchLeavesTheBonusBoxWaiting) {
  // No fill from the start: the home's ads never load a video.
  Suitcase s(kCoins25, {12, 500, 5, [] { Suitcase::Video(platform::SimulatedOutcome::NoFill); }});
  ASSERT_TRUE(s.home.ok);
  s.home.economy().Data().SetLastReceivedDailyReward(kToday);
  Suitcase::Video(platform::SimulatedOutcome::NoFill);
  s.OpenStore();
  ASSERT_TRUE(
      s.home.app().RunUntil([] { return Suitcase::State() == BonusRewardBoxState::NotAvailable; }, 4.f));
  EXPECT_EQ(Suitcase::Text("Box/Overlay/Message"), BonusRewardBox::kNotAvailableText);
  EXPECT_TRUE(Suitcase::Shown("Box/Overlay/ClapperFaded"));
  EXPECT_FALSE(Suitcase::Shown("Box/Overlay/Clapper"));
  s.TapReady();
  s.home.app().RunFor(2.f);
  EXPECT_FALSE(platform::RewardedAds::IsShowing());
  EXPECT_EQ(s.Coins(), 500);
}

TEST(DailySuitcase, AnUnreadableListLeavesTheSuitcaseShut) {
  Suitcase s("not a list");
  ASSERT_TRUE(s.home.ok);
  s.OpenStore();
  s.home.app().RunFor(2.f);
  EXPECT_EQ(Suitcase::Text("Box/Reward/Count"), "X");
  s.TapRow();
  s.home.app().RunFor(2.f);
  EXPECT_EQ(s.Coins(), 500);
  EXPECT_EQ(s.home.economy().Data().LastReceivedDailyReward(), 0);
  EXPECT_EQ(HomeFixture::Events("dailySuitcaseOpen"), 0);
}

// Killed at any write of the free suitcase's tap, the restart finds it either taken and paid or
// still shut, and opening it then pays once: the coins and the day are one write.
TEST(DailySuitcase, AKillAtAnyWriteOfTheTapLeavesItPaidExactlyOnce) {
  HomeFixture::Player player = Suitcase::WithPromptAnswered({12, 500, 5});
  testing_support::KilledGrant grant(player, {});
  player.seed = false;
  grant.Check(
      [&](const vtest::TestAppOptions& options, testing_support::KilledGrant::Marks& marks) {
        Suitcase s(kCoins25, player, options);
        ASSERT_TRUE(s.home.ok);
        s.OpenStore();
        ASSERT_TRUE(s.home.app().RunUntil([] { return Suitcase::Text("Box/Reward/Count") == "25"; }, 2.f));
        const int before = marks.Now();
        s.TapRow();
        marks.Span(before, marks.Now());
        s.home.app().RunFor(0.5f);
      },
      [&](const vtest::TestAppOptions& options) {
        Suitcase s(kCoins25, player, options);
        ASSERT_TRUE(s.home.ok);
        const bool taken = s.home.economy().Data().LastReceivedDailyReward() == kToday;
        EXPECT_EQ(s.Coins(), taken ? 525 : 500);
        s.OpenStore();
        if (!taken) {
          ASSERT_TRUE(s.home.app().RunUntil([] { return Suitcase::Text("Box/Reward/Count") == "25"; }, 2.f));
          s.TapRow();
        } else {
          // Only the bonus is left: the free suitcase does not come again.
          ASSERT_TRUE(
              s.home.app().RunUntil([] { return Suitcase::State() != BonusRewardBoxState::Daily; }, 3.f));
          EXPECT_EQ(Suitcase::Text("Box/Header"), "BONUS REWARD");
        }
        EXPECT_EQ(s.Coins(), 525);
        EXPECT_EQ(s.home.economy().Data().LastReceivedDailyReward(), kToday);
      });
}

// A store left open past local midnight offers the new day's free suitcase, whether the row was
// waiting for the bonus video or had gone with both suitcases taken.
TEST(DailySuitcase, TheNextDaysFreeSuitcaseComesToAStoreLeftOpenPastMidnight) {
  const struct {
    const char* name;
    int lastBonus;
  } cases[] = {{"the bonus box waits for a video", 0}, {"both suitcases were taken", kToday}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int lastBonus = c.lastBonus;
    Suitcase s(kCoins25, {12, 500, 5, [lastBonus] {
                            platform::Prefs::SetInt("LastReceivedDailyReward", kToday);
                            platform::Prefs::SetInt("LastReceivedRewardedVideo", lastBonus);
                          }});
    ASSERT_TRUE(s.home.ok);
    s.OpenStore();
    if (lastBonus == 0) {
      ASSERT_TRUE(s.home.app().RunUntil(Suitcase::ReadyForVideo, 3.f));
      EXPECT_EQ(Suitcase::Text("Box/Header"), "BONUS REWARD");
    } else {
      s.home.app().RunFor(1.f);
      EXPECT_FALSE(Suitcase::Shown(""));
    }
    // 11:00 local: thirteen hours on, the store still open, it is the next day.
    s.home.app().clock().Advance(engine::TimeSpan::FromHours(13));
    ASSERT_TRUE(s.home.app().RunUntil(
        [] {
          return Suitcase::Shown("") && Suitcase::Text("Box/Header") == "DAILY REWARD" &&
                 Suitcase::Text("Box/Reward/Count") == "25";
        },
        3.f));
    EXPECT_FALSE(Suitcase::Shown("Box/Overlay")) << "no video offer over the free suitcase";
    EXPECT_EQ(Suitcase::Alpha("Box/Suitcase/FrontClosed"), 1.f);
    EXPECT_EQ(Suitcase::Alpha("Box/Reward"), 0.f);
    s.home.app().RunFor(1.f);
    s.TapRow();
    EXPECT_EQ(s.Coins(), 525);
    EXPECT_EQ(s.home.economy().Data().LastReceivedDailyReward(), kToday + 1);
    EXPECT_EQ(HomeFixture::Events("dailySuitcaseOpen"), 1);
    ASSERT_TRUE(s.WaitForBonusBox()) << "and the new day's bonus follows";
    ASSERT_TRUE(s.home.app().RunUntil([] { return Suitcase::StoreCoins() == "525"; }, 1.5f));
  }
}

// A suitcase that would pass the coin limit fills the balance to it; the rest is logged, never
// lost together with the day.
TEST(DailySuitcase, ASuitcasePastTheCoinLimitFillsTheBalanceToIt) {
  Suitcase s(R"([{"Reward":{"ID":-2,"Count":100},"Probability":100}])", {12, 2147483600, 5});
  ASSERT_TRUE(s.home.ok);
  s.OpenStore();
  ASSERT_TRUE(s.home.app().RunUntil([] { return Suitcase::Text("Box/Reward/Count") == "100"; }, 2.f));
  s.TapRow();
  EXPECT_EQ(s.Coins(), 2147483647);
  EXPECT_EQ(s.home.economy().Data().LastReceivedDailyReward(), kToday);
  EXPECT_TRUE(s.home.app().HasLog("53 of the 100 granted did not fit"));
}

}  // namespace
}  // namespace game
