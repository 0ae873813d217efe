#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/startup/BootServices.h"
#include "daily/liveevent/EventManager.h"
#include "daily/liveevent/EventPopupDialog.h"
#include "daily/liveevent/WordCollectionPopup.h"
#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "tests/daily/LiveEventFixture.h"
#include "tests/home/HomeFixture.h"
#include "tests/support/SoundRecorder.h"
#include "tween/grant/StoreBar.h"

namespace game {
namespace {

using testing_support::BootFixture;
using testing_support::HomeFixture;

constexpr const char* kTenWords =
    R"({"op_id":4,"op_name":"Ten Words","op_header_image_url":"http://events.test/ten.png",)"
    R"("word_count":10,"coin_reward":300,"start_date":"2026-03-01","end_date":"2026-03-31",)"
    R"("length_hours":48,"startingLevelEligible":"20","fromLastLevelEligible":"10"})";

// A saved player opening the app while the web service defines a ten-word event. The boot waits
// for the event's definition and picture before it opens the home screen, as a quick connection
// would have them by then.
class EventHome {
 public:
  explicit EventHome(int level) {
    platform::Prefs::SetInt("CurrentLevel", level);
    platform::Prefs::SetInt("NumCoins", 500);
    platform::Prefs::SetInt("NumHearts", 5);
    platform::Prefs::SetString("INSTALL_DATE", "20260101");
    // The starter offer was shown a moment ago: it does not pop up over the event by itself.
    platform::Prefs::SetString("starterPackLastShown", std::to_string(engine::Clock::Now().Ticks()));
    web.emplace();
    web->Answer("get.php", kTenWords);
    web->Answer("ten.png", test::ShippedHeader());
    EventManager::Register();
    BootServices::Current().fetchRemote = [this](engine::TimeSpan) { return fetched; };
    ok = boot.Launch() &&
         boot.app.RunUntilRealtime([] { return EventManager::i && EventManager::i->GetHeaderSprite(); });
    fetched.SetResult();
    ok = ok && boot.RunUntilScene("Home");
    boot.app.RunFrames(3);
  }

  HomeSceneCode& home() { return *HomeSceneCode::i; }
  EventManager& events() { return *EventManager::i; }
  static std::string Read(const std::string& path) {
    engine::GameObject* object = HomeFixture::At("EventPopupDialog/" + path);
    const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text && object->activeInHierarchy() ? text->text() : std::string("<hidden>");
  }
  static bool Shown(const std::string& path) { return HomeFixture::Visible("EventPopupDialog/" + path); }
  void Tap(const std::string& path) {
    engine::GameObject* object = HomeFixture::At("EventPopupDialog/" + path);
    ASSERT_NE(object, nullptr) << path;
    boot.app.Tap(object);
    boot.app.RunFrames(2);
  }
  // The player leaves the home screen and comes back to it.
  bool Revisit() { return boot.app.LoadScene("Home") && (boot.app.RunFrames(3), HomeSceneCode::i); }

  BootFixture boot;
  std::optional<test::ScriptedWeb> web;
  engine::Task<> fetched;
  bool ok = false;
};

TEST(HomeLiveEvent, AnEligiblePlayerIsEnrolledOnArrivalAndTheIconFliesHomeWithItsCountdown) {
  EventHome app(25);
  ASSERT_TRUE(app.ok);
  ASSERT_GE(app.home().OpenPopupCount(), 1);

  // The enrolment popup is up, the icon behind it, the event's texts on both.
  EXPECT_TRUE(app.Shown("EventPopup"));
  EXPECT_EQ(app.Read("EventPopup/Body/Words"), "Collect\n10 Words");
  EXPECT_EQ(app.Read("EventPopup/Body/TimeLeft"), "48H 0M");
  EXPECT_EQ(app.Read("EventPopup/Body/Prize"), "Earn\n300 coins!");
  EXPECT_EQ(app.Read("EventPopup/Body/Count"), "0/10");
  EXPECT_EQ(app.Read("EventIcon/Words"), "10");
  EXPECT_EQ(app.Read("EventIcon/TimerPill/Timer"), "48H 0M");
  EXPECT_EQ(HomeFixture::Events("liveop_enroll_wordCollection"), 1);
  EXPECT_EQ(HomeFixture::LastEvent("liveop_enroll_wordCollection").at("liveop_id"), "4");
  // While a popup covers the home, a tap on the icon opens nothing.
  EXPECT_FALSE(EventPopupDialog::EventButtonEnabled);

  // Closing it flies a copy of the icon home; then the screen is the player's again.
  app.Tap("EventPopup/Body/CloseButton");
  EXPECT_FALSE(app.Shown("EventPopup"));
  EXPECT_TRUE(app.Shown("EventBlocker"));
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return !app.Shown("EventBlocker"); }, 4.f));
  EXPECT_TRUE(app.Shown("EventIcon"));
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return app.home().OpenPopupCount() == 0; }, 6.f));
  EXPECT_TRUE(EventPopupDialog::EventButtonEnabled);

  // Ninety minutes on, the icon counts down and its tap shows the event again.
  app.boot.app.clock().Advance(engine::TimeSpan::FromMinutes(90));
  app.boot.app.RunFor(1.5f);
  EXPECT_EQ(app.Read("EventIcon/TimerPill/Timer"), "46H 30M");
  app.Tap("EventIcon/Badge");
  EXPECT_TRUE(app.Shown("EventPopup"));
  EXPECT_EQ(app.Read("EventPopup/Body/TimeLeft"), "46H 30M");
  app.Tap("EventPopup/Body/CloseButton");
  EXPECT_FALSE(app.Shown("EventPopup"));

  // The next visit shows the running event's icon at once, and joins nothing again.
  ASSERT_TRUE(app.Revisit());
  EXPECT_FALSE(app.Shown("EventPopup"));
  EXPECT_TRUE(app.Shown("EventIcon"));
  EXPECT_EQ(app.Read("EventIcon/TimerPill/Timer"), "46H 30M");
  EXPECT_EQ(app.Read("EventIcon/Words"), "10");
  EXPECT_EQ(app.Read("EventIcon/Prize"), "300");
  EXPECT_EQ(HomeFixture::Events("liveop_enroll_wordCollection"), 1);
}

TEST(HomeLiveEvent, APlayerBelowTheEventsLevelIsNotEnrolledAndTheDefinitionIsNotAskedForAgain) {
  EventHome app(15);
  ASSERT_TRUE(app.ok);
  EXPECT_FALSE(app.Shown("EventPopup"));
  EXPECT_FALSE(app.Shown("EventIcon"));
  EXPECT_EQ(HomeFixture::Events("liveop_enroll_wordCollection"), 0);
  ASSERT_TRUE(app.Revisit());
  app.boot.app.RunFrames(30);
  EXPECT_FALSE(app.Shown("EventIcon"));
  EXPECT_EQ(app.web->Requests("get.php"), 1);
}

TEST(HomeLiveEvent, AnEventWhoseHoursRanOutWhileAwayShowsNoIconAndIsReportedLostOnce) {
  EventHome app(25);
  ASSERT_TRUE(app.ok);
  app.Tap("EventPopup/Body/CloseButton");
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return !app.Shown("EventBlocker"); }, 4.f));
  // Away from the home (a level) when the hours run out, and back after them.
  engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
  ASSERT_TRUE(app.boot.app.LoadScene("Elsewhere"));
  app.boot.app.clock().Advance(engine::TimeSpan::FromHours(49));
  ASSERT_TRUE(app.Revisit());
  EXPECT_FALSE(app.Shown("EventIcon"));
  EXPECT_FALSE(app.Shown("EventPopup"));
  EXPECT_FALSE(app.Shown("EventWinPopup"));
  EXPECT_EQ(app.events().GetProgressData()->Status, "Expired");
  EXPECT_EQ(test::Sent("liveop_end_wordCollection").size(), 1u);
  // The event taken part in is not joined again.
  ASSERT_TRUE(app.Revisit());
  EXPECT_FALSE(app.Shown("EventPopup"));
  EXPECT_EQ(HomeFixture::Events("liveop_enroll_wordCollection"), 1);
}

// An enrolled player whose enrolment popup has flown its icon home.
class EnrolledHome : public EventHome {
 public:
  EnrolledHome() : EventHome(25) {
    if (!ok) return;
    Tap("EventPopup/Body/CloseButton");
    ok = boot.app.RunUntil([&] { return !Shown("EventBlocker"); }, 4.f) && WaitQuiet();
  }
  // Until nothing covers the home screen (the mission widget settles too).
  bool WaitQuiet() {
    return boot.app.RunUntil([&] { return home().OpenPopupCount() == 0; }, 6.f);
  }
  float Ring() const {
    engine::GameObject* ring = HomeFixture::At("EventPopupDialog/EventIcon/Progress");
    return ring ? ring->GetComponent<engine::Image>()->fillAmount() : -1.f;
  }
  static std::string ReadPopup(const std::string& path) {
    engine::GameObject* popup = nullptr;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
      if (root->name == "WordCollectionPopup") popup = root;
    engine::Transform* t = popup ? popup->transform().Find("GreatEventPopup/" + path) : nullptr;
    const auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text && t->gameObject()->activeInHierarchy() ? text->text() : std::string("<hidden>");
  }
  bool WordsPopupShown() {
    return boot.app.RunUntil([] { return ReadPopup("Body/Message") != "<hidden>"; }, 2.f);
  }
  void TapCollect() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
      if (root->name == "WordCollectionPopup")
        if (engine::Transform* t = root->transform().Find("GreatEventPopup/Body/CollectButton"))
          boot.app.Tap(t->gameObject());
    boot.app.RunFrames(2);
  }
};

TEST(HomeLiveEvent, AWonLevelsWordsPopUpAndFlyIntoTheIconsRing) {
  EnrolledHome app;
  ASSERT_TRUE(app.ok);
  // The game scene's win flow adds the level's words; the player comes home.
  app.events().UpdateProgressData(3);
  ASSERT_TRUE(app.Revisit());
  EXPECT_TRUE(app.Shown("EventIcon"));
  EXPECT_FLOAT_EQ(app.Ring(), 0.f);  // the old count until the words arrive
  ASSERT_TRUE(app.WordsPopupShown());
  EXPECT_EQ(app.ReadPopup("Body/Badge/Words"), "+ 3");
  EXPECT_EQ(app.ReadPopup("Body/Message"), "You made 3 words\nthis level, 7 words to go.");
  EXPECT_EQ(app.ReadPopup("Body/Title"), "Getting close!");
  EXPECT_GE(app.home().OpenPopupCount(), 1);
  EXPECT_FALSE(EventPopupDialog::EventButtonEnabled);
  // A status check meanwhile (the app comes back to the front) changes nothing.
  app.home().CheckCurrentEventStatus();
  EXPECT_EQ(app.web->Requests("get.php"), 1);

  app.TapCollect();
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return app.ReadPopup("Body/Message") == "<hidden>"; }, 2.f));
  EXPECT_TRUE(app.Shown("EventBlocker"));
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return !app.Shown("EventBlocker"); }, 6.f));
  EXPECT_NEAR(app.Ring(), 0.3f, 1e-4f);
  EXPECT_TRUE(app.Shown("EventIcon"));
  EXPECT_EQ(app.Read("EventIcon/TimerPill/Timer"), "48H 0M");
  ASSERT_TRUE(app.WaitQuiet());
  EXPECT_TRUE(EventPopupDialog::EventButtonEnabled);
  EXPECT_FALSE(app.events().CheckCollectFlowActive());
  // The icon's popup has the new count; the next visit shows no words again.
  app.Tap("EventIcon/Badge");
  EXPECT_EQ(app.Read("EventPopup/Body/Count"), "3/10");
  app.Tap("EventPopup/Body/CloseButton");
  ASSERT_TRUE(app.Revisit());
  app.boot.app.RunFor(1.f);
  EXPECT_EQ(app.ReadPopup("Body/Message"), "<hidden>");
  EXPECT_NEAR(app.Ring(), 0.3f, 1e-4f);
}

TEST(HomeLiveEvent, TheLevelThatCompletesTheEventOpensTheWinPopup) {
  EnrolledHome app;
  ASSERT_TRUE(app.ok);
  app.events().UpdateProgressData(4);
  app.events().UpdateProgressData(6);
  ASSERT_TRUE(app.Revisit());
  ASSERT_TRUE(app.WordsPopupShown());
  // The second level's words alone; the event is complete, so no words to go.
  EXPECT_EQ(app.ReadPopup("Body/Message"), "You made 6 words\nthis level.");
  EXPECT_EQ(app.ReadPopup("Body/Title"), WordCollectionPopup::kHeading);
  app.TapCollect();
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return app.Shown("EventWinPopup"); }, 6.f));
  EXPECT_FALSE(app.Shown("EventIcon"));
  EXPECT_FALSE(app.Shown("EventBlocker"));
  EXPECT_EQ(app.Read("EventWinPopup/Body/Count"), "10/10");
  EXPECT_EQ(app.events().GetProgressData()->Status, "WIN");
  EXPECT_EQ(test::Sent("liveop_end_wordCollection").size(), 1u);
}

TEST(HomeLiveEvent, LeavingTheHomeWhileTheWordsShowShowsThemAgainAtTheNextVisit) {
  EnrolledHome app;
  ASSERT_TRUE(app.ok);
  app.events().UpdateProgressData(2);
  ASSERT_TRUE(app.Revisit());
  ASSERT_TRUE(app.WordsPopupShown());
  ASSERT_TRUE(app.Revisit());
  ASSERT_TRUE(app.WordsPopupShown());
  EXPECT_EQ(app.ReadPopup("Body/Badge/Words"), "+ 2");
  app.TapCollect();
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return !app.events().CheckCollectFlowActive(); }, 6.f));
  EXPECT_NEAR(app.Ring(), 0.2f, 1e-4f);
}

// A player whose level has just completed the event: the win popup is up.
class WonHome : public EnrolledHome {
 public:
  WonHome() {
    if (!ok) return;
    events().UpdateProgressData(10);
    ok = Revisit() && WordsPopupShown();
    if (!ok) return;
    TapCollect();
    ok = boot.app.RunUntil([&] { return Shown("EventWinPopup"); }, 6.f);
  }
  int Coins() { return PlayerManager::instance->GetCoins(); }
  static std::string CoinsShown() { return HomeFixture::TextOf("Coins/Value"); }
  // The app is closed and opened again: a new manager reads the stored progress.
  bool Restart() {
    if (EventManager* old = EventManager::i.get()) engine::DestroyImmediate(old->gameObject());
    EventManager::Create();
    return Revisit();
  }
};

TEST(HomeLiveEvent, ThePrizesCoinsFlyIntoTheCoinBarAndAreGrantedOnceAtTheEnd) {
  WonHome app;
  ASSERT_TRUE(app.ok);
  const int before = app.Coins();
  EXPECT_EQ(app.Read("EventWinPopup/Body/Prize/Value"), "300");
  app.Tap("EventWinPopup/Body/CollectButton");
  app.Tap("EventWinPopup/Body/CollectButton");  // a second tap while it fades does nothing
  // The pile with the prize rises; the coins fly and the bar counts up, the coins granted last.
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return app.Shown("DupeCoinsImage"); }, 2.f));
  EXPECT_FALSE(app.Shown("EventWinPopup"));
  EXPECT_TRUE(app.Shown("EventBlocker"));
  EXPECT_EQ(app.Read("DupeCoinsImage/Prize"), "300");
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return app.Read("TextPop/Text") == "+300"; }, 2.f));
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return WonHome::CoinsShown() != "500"; }, 4.f));
  EXPECT_EQ(app.Coins(), before);
  EXPECT_EQ(HomeFixture::Events("coin_added"), 0);
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return app.Coins() != before; }, 8.f));
  EXPECT_EQ(app.Coins(), before + 300);
  EXPECT_EQ(WonHome::CoinsShown(), "800");
  EXPECT_EQ(HomeFixture::Events("coin_added"), 1);
  EXPECT_EQ(HomeFixture::LastEvent("coin_added").at("source"), "liveop");
  EXPECT_EQ(HomeFixture::LastEvent("coin_added").at("liveop_id"), "4");
  // The screen is the player's again.
  app.boot.app.RunFor(1.f);
  EXPECT_FALSE(app.Shown("EventBlocker"));
  EXPECT_FALSE(app.Shown("DupeCoinsImage"));
  EXPECT_EQ(app.home().OpenPopupCount(), 0);
  EXPECT_EQ(test::Sent("liveop_end_wordCollection").size(), 1u);
  // Neither a new visit nor a new run pays again.
  ASSERT_TRUE(app.Revisit());
  ASSERT_TRUE(app.Restart());
  app.boot.app.RunFor(1.f);
  EXPECT_FALSE(app.Shown("EventWinPopup"));
  EXPECT_EQ(app.Coins(), before + 300);
}

TEST(HomeLiveEvent, TheClaimsCoinsSetOffASecondApartAndLandInTheBarWhichSparklesAndCountsUp) {
  WonHome app;
  ASSERT_TRUE(app.ok);
  vtest::SoundRecorder heard;
  StoreBar* bar = HomeFixture::At("Coins")->GetComponent<StoreBar>();
  ASSERT_NE(bar, nullptr);
  const engine::Vector3 landing = bar->GetBackgroundTransform()->position();
  engine::GameObject* icon = bar->iconGO.get();
  app.Tap("EventWinPopup/Body/CollectButton");
  constexpr int kCoins = 5;
  float started[kCoins] = {-1, -1, -1, -1, -1};
  float firstCount = -1, sparkled = 0, biggestIcon = 0, now = 0;
  auto coin = [](int k) { return HomeFixture::At("EventPopupDialog/Coins/Coin" + std::to_string(k)); };
  ASSERT_TRUE(app.boot.app.RunUntil(
      [&] {
        now += 1.f / 60;
        for (int k = 0; k < kCoins; ++k)
          if (started[k] < 0 && coin(k)->activeInHierarchy() && coin(k)->transform().localScale().x > 0)
            started[k] = now;
        if (firstCount < 0 && WonHome::CoinsShown() != "500") firstCount = now;
        if (engine::ParticleSystem* p = bar->iconParticles.get())
          sparkled = std::max(sparkled, static_cast<float>(p->particleCount()));
        biggestIcon = std::max(biggestIcon, icon->transform().localScale().x);
        return app.Coins() == 800;
      },
      15.f));
  for (int k = 1; k < kCoins; ++k) EXPECT_NEAR(started[k] - started[k - 1], 1.f, 0.05f) << k;
  EXPECT_GT(firstCount, started[0]) << "the bar counts once the first coin is in";
  EXPECT_LT(firstCount, started[1]);
  EXPECT_GT(sparkled, 0) << "the bar's icon sparkles as coins land";
  EXPECT_GT(biggestIcon, 1.05f) << "and pulses";
  EXPECT_EQ(WonHome::CoinsShown(), "800");
  // Each coin's path ended on the bar.
  for (int k = 0; k < kCoins; ++k) {
    const engine::Vector3 at = coin(k)->transform().position();
    EXPECT_LT(std::hypot(at.x - landing.x, at.y - landing.y), 1.f) << k;
  }
  // The pile burst and everything came to rest.
  auto* burst = HomeFixture::At("EventPopupDialog/DupeCoinsBurst")->GetComponent<engine::ParticleSystem>();
  int burstMax = 0;
  app.boot.app.RunUntil(
      [&] {
        burstMax = std::max(burstMax, burst->particleCount());
        return false;
      },
      3.f);
  EXPECT_GT(burstMax, 0) << "the pile bursts as it goes";
  EXPECT_FALSE(burst->IsAlive());
  for (const char* clip : {"MagicSparkle", "CoinDrop", "ShrinkImpulse", "Pecked"})
    EXPECT_EQ(heard.Count(clip), 1) << clip;
  EXPECT_EQ(heard.Count("CoinFlipShimmer"), kCoins);
  EXPECT_FALSE(bar->iconParticles->IsAlive());
  EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.f);
  EXPECT_FALSE(app.Shown("DupeCoinsImage"));
  EXPECT_EQ(HomeFixture::At("EventPopupDialog/TextPop/Text")->transform().localScale().x, 0.f);
  for (int k = 0; k < kCoins; ++k) EXPECT_FALSE(coin(k)->activeInHierarchy()) << k;
}

TEST(HomeLiveEvent, AWinWhoseClaimWasCutOffIsClaimedAtTheNextRunOnce) {
  WonHome app;
  ASSERT_TRUE(app.ok);
  const int before = app.Coins();
  // The app closes with the win popup up; the next run opens it again.
  ASSERT_TRUE(app.Restart());
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return app.Shown("EventWinPopup"); }, 2.f));
  EXPECT_FALSE(app.Shown("EventIcon"));
  // It closes again in the middle of the coins' flight: still nothing paid, the popup again.
  app.Tap("EventWinPopup/Body/CollectButton");
  app.boot.app.RunFor(2.f);
  ASSERT_TRUE(app.Restart());
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return app.Shown("EventWinPopup"); }, 2.f));
  EXPECT_EQ(app.Coins(), before);
  app.Tap("EventWinPopup/Body/CollectButton");
  ASSERT_TRUE(app.boot.app.RunUntil([&] { return app.Coins() != before; }, 10.f));
  EXPECT_EQ(app.Coins(), before + 300);
  ASSERT_TRUE(app.Restart());
  app.boot.app.RunFor(1.f);
  EXPECT_FALSE(app.Shown("EventWinPopup"));
  EXPECT_EQ(app.Coins(), before + 300);
  EXPECT_EQ(HomeFixture::Events("coin_added"), 1);
}

}  // namespace
}  // namespace game
