// Pause and resume through the engine's real pause events: the hearts regained while away,
// credited once, and a signed-in player's wait for cloud changes.
#include <gtest/gtest.h>

#include "app/economy/AwayHearts.h"
#include "app/economy/PlayerData.h"
#include "app/extensions/PlayerPrefsExtension.h"
#include "app/startup/LoginManager.h"
#include "app/startup/ResumeSpinner.h"
#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "tests/app/BootFixture.h"

namespace game {
namespace {

using platform::Prefs;
using testing_support::BootFixture;

vtest::TestAppOptions StillClock() {
  vtest::TestAppOptions options;
  options.clockFollowsFrames = false;  // the wall clock moves only when a test moves it
  return options;
}

// Booted into Home (level 8) with `hearts`, the next heart `left` seconds away.
struct HomeWithHearts {
  explicit HomeWithHearts(int hearts, int left) : boot(StillClock()) {
    Prefs::SetInt("CurrentLevel", 8);
    Prefs::SetInt("NumHearts", hearts);
    ok = boot.Boot() && boot.RunUntilScene("Home");
    // The boot started a full period; let it run down to `left`.
    boot.app.clock().Advance(engine::TimeSpan::FromSeconds(1800 - left));
    boot.app.RunFrames(2);
  }
  void Pause() {
    boot.app.engine().SendApplicationPause(true);
    boot.app.engine().SendApplicationFocus(false);
    boot.app.RunFrames(1);
  }
  void Resume() {
    boot.app.engine().SendApplicationFocus(true);
    boot.app.engine().SendApplicationPause(false);
    boot.app.RunFrames(3);
  }
  PlayerManager& economy() { return *PlayerManager::instance; }
  BootFixture boot;
  bool ok = false;
};

TEST(AwayHeartsRule, HeartsAndTheNextHeartFromTheTimeAway) {
  const struct {
    int elapsed, left, period, hearts, next;
  } cases[] = {{50, 100, 1800, 0, 50},    {100, 100, 1800, 1, 1800}, {3710, 100, 1800, 3, 1790},
               {101, 100, 1800, 1, 1799}, {0, 100, 1800, 0, 0},      {-3600, 100, 1800, 0, 0},
               {1900, 100, 1800, 2, 1800}};
  for (const auto& c : cases) {
    const AwayHearts got = AwayHearts::Compute(c.elapsed, c.left, c.period);
    EXPECT_EQ(got.hearts, c.hearts) << c.elapsed;
    EXPECT_EQ(got.nextHeartSeconds, c.next) << c.elapsed;
  }
  const engine::DateTime t(2026, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
  EXPECT_EQ(AwayHearts::ElapsedSeconds(engine::DateTime::MinValue(), t), std::numeric_limits<int>::max());
  EXPECT_EQ(AwayHearts::ElapsedSeconds(t, t.AddSeconds(-2.9)), -2);
}

// The table of the hearts rule, through a real pause and resume on the hub.
TEST(AppResume, TheHeartsRegainedWhileAwayAreCreditedAndShown) {
  const struct {
    int away, hearts, next;
    const char* shown;
  } cases[] = {
      {50, 2, 50, "00:49"}, {100, 3, 1800, "29:59"}, {3710, 5, 0, "FULL"}, {3710 - 1800, 4, 1790, "29:49"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    HomeWithHearts home(2, 100);
    ASSERT_TRUE(home.ok);
    EXPECT_EQ(home.economy().NextHeartInSeconds(), 100);
    EXPECT_TRUE(home.boot.Shows("01:40"));
    home.Pause();
    home.boot.app.clock().Advance(engine::TimeSpan::FromSeconds(c.away));
    home.Resume();
    EXPECT_EQ(home.economy().GetHearts(), c.hearts);
    if (c.hearts < PlayerManager::MaxFreeHearts) {
      EXPECT_EQ(home.economy().NextHeartInSeconds(), c.next);
    }
    // A second later the countdown shows.
    home.boot.app.clock().Advance(engine::TimeSpan::FromSeconds(1));
    home.boot.app.RunFrames(2);
    EXPECT_TRUE(home.boot.Shows(std::to_string(c.hearts)));
    if (*c.shown) {
      EXPECT_TRUE(home.boot.Shows(c.shown));
    }
  }
}

TEST(AppResume, ThreeHeartsComeBackAfterAnHourWithTheRestOfAPeriodLeft) {
  HomeWithHearts home(1, 100);
  ASSERT_TRUE(home.ok);
  home.Pause();
  home.boot.app.clock().Advance(engine::TimeSpan::FromSeconds(3710));
  home.Resume();
  EXPECT_EQ(home.economy().GetHearts(), 4);
  EXPECT_EQ(home.economy().NextHeartInSeconds(), 1790);
  EXPECT_GE(home.boot.LogIndex("Lifecycle - numHearts = 3, nextHeartSecOverride = 1790"), 0);
}

// A resume is processed once: a second computation, a reload of the hub and another focus
// change credit nothing more.
TEST(AppResume, TheTimeAwayIsCreditedOnce) {
  HomeWithHearts home(1, 100);
  ASSERT_TRUE(home.ok);
  home.Pause();
  home.boot.app.clock().Advance(engine::TimeSpan::FromSeconds(150));
  home.Resume();
  ASSERT_EQ(home.economy().GetHearts(), 2);
  const int next = home.economy().NextHeartInSeconds();
  home.boot.app.clock().Advance(engine::TimeSpan::FromSeconds(600));
  AppManager::i->StartCoroutine(AppManager::i->FigureBackgroundHearts());
  home.boot.app.engine().SendApplicationFocus(true);
  ASSERT_TRUE(home.boot.app.LoadScene("Home"));
  home.boot.app.RunFrames(3);
  EXPECT_EQ(home.economy().GetHearts(), 2);
  EXPECT_EQ(home.economy().NextHeartInSeconds(), next - 600) << "the running timer alone counts on";
  EXPECT_EQ(home.boot.CountLog("Lifecycle - AppResuming"), 1);
  EXPECT_EQ(home.boot.CountLog("Lifecycle - ProcessAppResuming"), 1);
  EXPECT_EQ(home.boot.CountLog("Lifecycle - numHearts = "), 1);
}

TEST(AppResume, AClockSetBackCreditsNothingAndKeepsTheTimeLeft) {
  HomeWithHearts home(2, 100);
  ASSERT_TRUE(home.ok);
  home.Pause();
  home.boot.app.clock().Advance(engine::TimeSpan::FromHours(-2));
  home.Resume();
  EXPECT_EQ(home.economy().GetHearts(), 2);
  EXPECT_EQ(home.economy().NextHeartInSeconds(), 100);
  EXPECT_EQ(PlayerPrefsExtension::GetDateTime("LostFocusAt", engine::DateTime::MinValue()).Ticks(),
            engine::Clock::UtcNow().WithKind(engine::DateTimeKind::Unspecified).Ticks())
      << "rewritten to now";
}

// The clock set back a day while playing, the game closed, the clock put right: only the real
// minute away counts, not the day between the back-dated close and now.
TEST(AppResume, AClockSetBackBeforeTheCloseAddsNoTimeAway) {
  HomeWithHearts home(2, 100);
  ASSERT_TRUE(home.ok);
  home.Pause();  // to the phone's settings
  home.boot.app.clock().Advance(engine::TimeSpan::FromDays(-1));
  home.Resume();
  ASSERT_EQ(home.economy().GetHearts(), 2);
  home.Pause();  // closed with the clock a day behind
  home.boot.app.clock().Advance(engine::TimeSpan::FromDays(1) + engine::TimeSpan::FromSeconds(60));
  home.Resume();
  EXPECT_EQ(home.economy().GetHearts(), 2);
  EXPECT_EQ(home.economy().NextHeartInSeconds(), 40);
  home.boot.app.clock().Advance(engine::TimeSpan::FromSeconds(1));
  home.boot.app.RunFrames(2);
  EXPECT_TRUE(home.boot.Shows("00:39"));
  // Real time away still counts in full from then on.
  home.Pause();
  home.boot.app.clock().Advance(engine::TimeSpan::FromSeconds(39 + 1800));
  home.Resume();
  EXPECT_EQ(home.economy().GetHearts(), 4);
}

// The time away is kept in UTC: a daylight-saving change while away adds no hour.
TEST(AppResume, ADaylightSavingChangeWhileAwayCreditsNothingExtra) {
  HomeWithHearts home(2, 100);
  ASSERT_TRUE(home.ok);
  home.Pause();
  const engine::DateTime now = engine::Clock::UtcNow();
  home.boot.app.clock().SetOffsetChange(now.AddSeconds(10), engine::TimeSpan::FromHours(2));
  home.boot.app.clock().Advance(engine::TimeSpan::FromSeconds(50));
  home.Resume();
  EXPECT_EQ(home.economy().GetHearts(), 2);
  EXPECT_EQ(home.economy().NextHeartInSeconds(), 50);
}

// Signed in, paused on the hub: the overlay covers the screen while the app waits for cloud
// changes, at most 1.5 s.
struct SignedInHome : HomeWithHearts {
  SignedInHome() : HomeWithHearts(5, 0) {
    bool done = false;
    LoginManager::i->SignInWithEmail("player@example.com", "pass-1234", [&](const std::string& r) {
      done = true;
      result = r;
    });
    signedIn =
        boot.app.RunUntilRealtime([&] { return done; }) && result == "0" && LoginManager::i->isLoggedIn();
  }
  engine::GameObject* Overlay() {
    engine::Scene& kept = engine::SceneManager::PersistentScene();
    return kept.Find("SpinnerCanvas");
  }
  std::string result;
  bool signedIn = false;
};

TEST(AppResume, ASignedInResumeOnTheHubWaitsAtMostOneAndAHalfSeconds) {
  SignedInHome home;
  ASSERT_TRUE(home.ok && home.signedIn) << home.result;
  const int loads = home.boot.CountLog("AppManager - loading scene Home");
  home.Pause();
  home.Resume();
  engine::GameObject* overlay = home.Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FLOAT_EQ(overlay->GetComponent<ResumeSpinner>()->bgImgage->color().a, 0.875f);
  EXPECT_EQ(home.boot.CountLog("Lifecycle - ProcessAppResuming"), 0) << "waiting for cloud changes";
  EXPECT_TRUE(
      home.boot.app.RunUntil([&] { return home.boot.CountLog("Lifecycle - ProcessAppResuming") == 1; },
                             AppManager::kResumeSyncLimitSeconds + 0.1f));
  home.boot.app.RunFrames(2);
  EXPECT_EQ(home.Overlay(), nullptr);
  EXPECT_EQ(home.boot.CountLog("AppManager - loading scene Home"), loads) << "no change: no reload";
  EXPECT_FALSE(AppManager::appIsPaused);
}

// Only the application of the last pending change reloads the hub.
TEST(AppResume, CloudChangesDuringTheWaitReloadTheHubOnceTheLastIsApplied) {
  SignedInHome home;
  ASSERT_TRUE(home.ok && home.signedIn) << home.result;
  const int loads = home.boot.CountLog("AppManager - loading scene Home");
  home.Pause();
  home.Resume();
  PlayerDataHooks& hooks = PlayerData::Hooks();
  hooks.ChangeArrived();
  hooks.ChangeArrived();
  home.boot.app.RunFor(AppManager::kResumeSyncLimitSeconds + 0.5f);
  EXPECT_NE(home.Overlay(), nullptr) << "the changes stopped the time-out";
  hooks.DataRestored();
  EXPECT_EQ(home.boot.CountLog("AppManager - loading scene Home"), loads);
  hooks.DataRestored();
  EXPECT_EQ(home.boot.CountLog("AppManager - loading scene Home"), loads + 1);
  ASSERT_TRUE(home.boot.RunUntilScene("Home"));
  home.boot.app.RunFor(0.6f);
  EXPECT_EQ(home.Overlay(), nullptr);
  EXPECT_FALSE(AppManager::i->waitForSyncToComplete);
  EXPECT_EQ(home.boot.CountLog("Lifecycle - ProcessAppResuming"), 0);
}

TEST(AppResume, AChangeThatRestoresNothingCompletesTheResumeWithoutAReload) {
  SignedInHome home;
  ASSERT_TRUE(home.ok && home.signedIn) << home.result;
  const int loads = home.boot.CountLog("AppManager - loading scene Home");
  home.Pause();
  home.Resume();
  PlayerData::Hooks().ChangeArrived();
  PlayerData::Hooks().CheckIfNeedToProcessResume();
  home.boot.app.RunFrames(2);
  EXPECT_EQ(home.boot.CountLog("Lifecycle - ProcessAppResuming"), 1);
  EXPECT_EQ(home.boot.CountLog("AppManager - loading scene Home"), loads);
  EXPECT_EQ(AppManager::i->updatesPulled, 0);
}

TEST(AppResume, ASignedInPauseInTheGameResumesAtOnce) {
  BootFixture boot(StillClock());
  ASSERT_TRUE(boot.Boot() && boot.RunUntilScene("Game"));
  bool done = false;
  LoginManager::i->SignInWithEmail("player@example.com", "pass-1234",
                                   [&](const std::string&) { done = true; });
  ASSERT_TRUE(boot.app.RunUntilRealtime([&] { return done; }));
  boot.app.engine().SendApplicationPause(true);
  boot.app.RunFrames(1);
  boot.app.engine().SendApplicationPause(false);
  boot.app.RunFrames(3);
  EXPECT_EQ(boot.CountLog("Lifecycle - ProcessAppResuming"), 1);
  EXPECT_EQ(engine::SceneManager::PersistentScene().Find("SpinnerCanvas"), nullptr);
}

}  // namespace
}  // namespace game
