/*
 * Checks countdown timers from their arithmetic up to a timer driven by frames. TimerRules turns a
 * remaining time into texts and into a number of expiry calls; Timer measures the remaining time
 * against the UTC or local clock, stops itself at zero and runs its actions. Nothing happens at
 * the end time by itself: the reading changes and the actions run when UpdateTimer is called. Most
 * timer tests therefore move a fixed clock first and update afterwards. The last test covers a
 * coroutine that steps a value over time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/economy/Timer.h"
#include "app/economy/TimerRules.h"
#include "app/economy/Timers.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestApp.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using game::Timer;
using game::TimerRules;

namespace {

// Seconds may be fractional, to probe rounding; callers negate the whole span for a time past the
// end.
TimeSpan Hms(int h, int m, double s) {
  return TimeSpan::FromHours(h) + TimeSpan::FromMinutes(m) + TimeSpan::FromSeconds(s);
}

DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
  return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// The clock stands still until a test advances or sets it, so remaining times come out exact. The
// default offset of one hour keeps local and UTC time apart: code that mixes them would be off by
// 3600 seconds.
vtest::TestAppOptions FixedClock(DateTime utc, TimeSpan offset = TimeSpan::FromHours(1)) {
  vtest::TestAppOptions o;
  o.utcNow = utc;
  o.localOffset = offset;
  o.clockFollowsFrames = false;
  return o;
}

// The owner of a timer: advances it every frame, as the game's timer table does.
struct TimerOwner : engine::Behaviour {
  // Null until the test assigns it, which happens after this component exists, hence the check in
  // Update.
  Timer* timer = nullptr;
  void Update() override {
    if (timer) timer->UpdateTimer();
  }
};

}  // namespace

// The count is the whole number of lengths overdue, but at least one. With a length of 1800, 3900
// seconds overdue is 2.17 lengths and gives 2 calls, while 7199 is just under 4 and gives 3. A
// length of zero or less gives one call.
TEST(TimerRules, ExpiryRunsOnceBelowTwoLengthsOverdueAndKTimesForKLengths) {
  struct Case {
    TimeSpan remaining;
    int length;
    int calls;
  } cases[] = {
      {TimeSpan(), 1800, 1},      {-TimeSpan::FromSeconds(0.5), 1800, 1},
      {-Hms(0, 29, 59), 1800, 1}, {-Hms(0, 30, 0), 1800, 1},
      {-Hms(1, 5, 0), 1800, 2},   {-Hms(1, 59, 59), 1800, 3},
      {-Hms(0, 0, 5), 0, 1},  // a timer of no length ends once, never divides by zero
      {-Hms(0, 0, 5), -60, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimerRules::ExpiryCalls(c.remaining, c.length), c.calls) << c.remaining.TotalSeconds();
}

// Fractions are cut, not rounded, so 59.9 seconds shows 59. The hours field appears from one hour
// up and has no upper limit.
TEST(TimerRules, ClockAndRewardTexts) {
  struct Case {
    TimeSpan remaining;
    const char* clock;
    const char* split;
  } cases[] = {
      {Hms(1, 5, 3), "01:05:03", "01h 05m 03s"},  {Hms(0, 4, 7), "04:07", "04m 07s"},
      {Hms(0, 59, 59.9), "59:59", "59m 59s"},     {TimeSpan::FromSeconds(0.5), "00:00", "00m 00s"},
      {Hms(26, 0, 0), "26:00:00", "26h 00m 00s"},  // a day and more still counts its hours
      {-Hms(0, 5, 0), "00:00", "00m 00s"},         // just past the end: zero, not a negative clock
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimerRules::ClockText(c.remaining, false), c.clock);
    EXPECT_EQ(TimerRules::ClockText(c.remaining, true), c.split);
  }
  // The reward text has a single unit: whole minutes without hours, so 95 min 30 s is "95m", and
  // seconds below one minute. At zero or less there is no text at all, which differs from "0s" for
  // a last fraction of a second.
  EXPECT_EQ(TimerRules::RewardText(Hms(0, 95, 30)), "95m");
  EXPECT_EQ(TimerRules::RewardText(Hms(0, 0, 42)), "42s");
  EXPECT_EQ(TimerRules::RewardText(Hms(0, 0, 59.9)), "59s");
  EXPECT_EQ(TimerRules::RewardText(TimeSpan()), std::nullopt);
  EXPECT_EQ(TimerRules::RewardText(-Hms(0, 0, 3)), std::nullopt);
}

// The first update after a long absence makes up for the missed periods. At 1 h 35 min a timer of
// 1800 seconds stands at 1800 - 5700 = -3900, so the pair of actions runs twice, expiry before
// offline each time. Half a second before the end nothing runs, although the reading is already 0
// seconds.
TEST(Timer, CountsDownStopsAtZeroAndCallsItsActionsPerOverduePeriod) {
  struct Case {
    TimeSpan firstAdvanceAfterStart;
    int seconds;
    std::vector<std::string> calls;
  } cases[] = {
      {Hms(0, 29, 59.5), 0, {}},
      {Hms(0, 30, 0), 0, {"expires NextHeartTime", "offline"}},
      {Hms(1, 35, 0), -3900, {"expires NextHeartTime", "offline", "expires NextHeartTime", "offline"}},
  };
  for (const Case& c : cases) {
    vtest::TestApp app(FixedClock(Utc(2026, 3, 14, 10, 0)));
    auto* timer = engine::CreateObject("Timers")->AddComponent<Timer>();
    std::vector<std::string> calls;
    timer->SetupTimer(
        "NextHeartTime", 1800, engine::Clock::UtcNow(),
        [&](Timer& t) { calls.push_back("expires " + t.timerId); }, [&] { calls.push_back("offline"); },
        true);
    app.clock().Advance(c.firstAdvanceAfterStart);
    timer->UpdateTimer();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(timer->TimerStatus(), c.calls.empty());
    EXPECT_EQ(timer->GetTimerValueSeconds(), c.seconds);
    // The text is empty once the timer has stopped, so "00:00" means still running with less than
    // a second left.
    EXPECT_EQ(timer->GetTimerValue(false), c.calls.empty() ? "00:00" : "");
    // A stopped timer is not advanced again.
    app.clock().Advance(Hms(5, 0, 0));
    // The actions write to this list by reference, so clearing it makes a late call visible.
    calls.clear();
    if (!timer->TimerStatus()) {
      timer->UpdateTimer();
      EXPECT_TRUE(calls.empty());
    }
  }
}

// Between the setup and the first update the seconds are known but the clock text is still empty.
// EndTimer stops the timer without running its expiry action and freezes the reading.
TEST(Timer, AnswersFromItsStartAndKeepsItsLastValueWhenEnded) {
  vtest::TestApp app(FixedClock(Utc(2026, 3, 14, 10, 0)));
  auto* timer = engine::CreateObject("Timers")->AddComponent<Timer>();
  int expired = 0;
  timer->SetupTimer(
      "liveop", 7200, engine::Clock::Now(), [&](Timer&) { ++expired; }, nullptr, false);
  // Known at once, before any advance; the full length itself is not shown.
  EXPECT_EQ(timer->GetTimerValueSeconds(), 7200);
  EXPECT_EQ(timer->GetTimerValue(false), "");
  EXPECT_EQ(timer->ReturnRewardTimer(), "120m");

  app.clock().Advance(Hms(0, 54, 57));
  timer->UpdateTimer();
  EXPECT_EQ(timer->GetTimerValue(false), "01:05:03");
  EXPECT_EQ(timer->GetTimerValue(true), "01h 05m 03s");

  timer->EndTimer();
  app.clock().Advance(Hms(0, 10, 0));
  timer->UpdateTimer();
  EXPECT_FALSE(timer->TimerStatus());
  EXPECT_EQ(timer->GetTimerValue(false), "");
  // 7200 - 3297 = 3903 seconds from the last update before the end; the ten minutes that passed
  // afterwards do not count.
  EXPECT_EQ(timer->GetTimerValueSeconds(), 3903);
  EXPECT_EQ(timer->ReturnRewardTimer(), "65m");
  EXPECT_EQ(expired, 0);

  // A reset restarts it from now on the local clock, with the new action; no stale reading.
  int newExpired = 0;
  timer->ResetTimerLocal(240, [&](Timer&) { ++newExpired; });
  EXPECT_TRUE(timer->TimerStatus());
  EXPECT_FALSE(timer->useUtcTime);
  EXPECT_EQ(timer->GetTimerValueSeconds(), 240);
  // Exactly the new length, so the remaining time is zero, which already counts as expired.
  app.clock().Advance(Hms(0, 0, 240));
  timer->UpdateTimer();
  EXPECT_EQ(newExpired, 1);
  EXPECT_EQ(expired, 0);
  EXPECT_EQ(timer->ReturnRewardTimer(), std::nullopt);
}

// The number of calls is settled before the first one runs, so a restart inside the action does
// not cancel the rest. Here 6300 - 1800 = 4500 seconds overdue is 2.5 lengths, hence 2 grants.
TEST(Timer, AnExpiryThatRestartsItsTimerRunsForEveryOverduePeriod) {
  // The heart timer's way: each call grants one, the first restarts the timer.
  vtest::TestApp app(FixedClock(Utc(2026, 3, 14, 10, 0)));
  auto* timer = engine::CreateObject("Timers")->AddComponent<Timer>();
  int granted = 0;
  timer->SetupTimer(
      "NextHeartTime", 1800, engine::Clock::UtcNow(),
      [&](Timer& t) {
        ++granted;
        // The timer is already stopped when its action runs, so the first call restarts it and the
        // second finds it running. The restart counts from the present time, not from the old end,
        // so the leftover half period is lost and the full 1800 seconds remain.
        if (!t.TimerStatus()) t.ResetTimer(1800);
      },
      nullptr, true);
  app.clock().Advance(Hms(1, 45, 0));  // ended 2.5 periods ago
  timer->UpdateTimer();
  EXPECT_EQ(granted, 2);
  EXPECT_TRUE(timer->TimerStatus());
  EXPECT_EQ(timer->GetTimerValueSeconds(), 1800);
  EXPECT_EQ(timer->timerStart, engine::Clock::UtcNow());
}

// Both timers get four hours, but the local one counts wall time. From 23:00 it ends at 03:00
// local, and as one hour is repeated that night, five real hours pass: it ends at 08:00 UTC, the
// other at 07:00.
TEST(Timer, LocalAndUtcClocksAcrossMidnightMonthEndAndDaylightSaving) {
  // Local time is US Eastern: 31 October 23:00 EDT (UTC-4); clocks fall back at 06:00 UTC on 1 November.
  vtest::TestApp app(FixedClock(Utc(2026, 11, 1, 3, 0), TimeSpan::FromHours(-4)));
  app.clock().SetOffsetChange(Utc(2026, 11, 1, 6, 0), TimeSpan::FromHours(-5));
  auto* host = engine::CreateObject("Timers");
  auto* utc = host->AddComponent<Timer>();
  auto* local = host->AddComponent<Timer>();
  int utcEnded = 0, localEnded = 0;
  utc->SetupTimer(
      "NextHeartTime", 4 * 3600, engine::Clock::UtcNow(), [&](Timer&) { ++utcEnded; }, nullptr, true);
  local->SetupTimer(
      "liveop", 4 * 3600, engine::Clock::Now(), [&](Timer&) { ++localEnded; }, nullptr, false);
  // In UTC it is already 1 November, so day 31 shows that the start was kept in local time.
  EXPECT_EQ(local->timerStart.Day(), 31);

  struct Step {
    DateTime utcNow;
    const char* utcText;
    const char* localText;
    int utcEnded, localEnded;
  } steps[] = {
      {Utc(2026, 11, 1, 4, 30), "02:30:00", "02:30:00", 0, 0},  // 00:30 local, a new month
      {Utc(2026, 11, 1, 6, 30), "30:00", "01:30:00", 0, 0},     // 01:30 local for the second time
      {Utc(2026, 11, 1, 7, 0), "", "01:00:00", 1, 0},
      {Utc(2026, 11, 1, 7, 59, 59), "", "00:01", 1, 0},
      {Utc(2026, 11, 1, 8, 0), "", "", 1, 1},  // 03:00 local, the wall time it was set for
  };
  for (const Step& s : steps) {
    app.clock().Set(s.utcNow);
    utc->UpdateTimer();
    local->UpdateTimer();
    EXPECT_EQ(utc->GetTimerValue(false), s.utcText) << s.utcNow.ToIso8601();
    EXPECT_EQ(local->GetTimerValue(false), s.localText) << s.utcNow.ToIso8601();
    EXPECT_EQ(utcEnded, s.utcEnded);
    EXPECT_EQ(localEnded, s.localEnded);
  }
}

TEST(Timer, AdvancedEveryFrameItEndsOnTheFrameItsTimeIsUp) {
  vtest::TestApp app;  // the wall clock moves with the frames
  auto* owner = engine::CreateObject("Owner")->AddComponent<TimerOwner>();
  owner->timer = owner->gameObject()->AddComponent<Timer>();
  int ended = 0;
  owner->timer->SetupTimer(
      "Undo", 3, engine::Clock::UtcNow(), [&](Timer&) { ++ended; }, nullptr, true);
  // About 0.1 seconds are left here, so both texts show zero while the action has not yet run. The
  // next 0.2 seconds carry the timer past its end.
  app.RunFor(2.9f);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(owner->timer->GetTimerValue(false), "00:00");
  EXPECT_EQ(owner->timer->ReturnRewardTimer(), "0s");
  app.RunFor(0.2f);
  EXPECT_EQ(ended, 1);
  app.RunFor(5);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(owner->timer->TimerStatus());
}

namespace {
struct Host : engine::Behaviour {};
}  // namespace

// The first value is delivered while StartCoroutine runs, before any further frame. After that
// each frame adds 10 / 120, as 2 seconds are 120 frames, so 60 frames later there are 61 values.
TEST(Timers, LerpOverTimeStepsOncePerFrameAndEndsOnTheEndValue) {
  vtest::TestApp app;
  auto* host = engine::CreateObject("Host")->AddComponent<Host>();
  app.RunFrames(1);
  std::vector<float> values;
  auto handle =
      host->StartCoroutine(game::Timers::LerpOverTime(0, 10, 2, [&](float v) { values.push_back(v); }));
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], 0);
  app.RunFrames(60);
  ASSERT_EQ(values.size(), 61u);
  EXPECT_NEAR(values[1], 10.f / 120, 1e-4);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_NEAR(values[i] - values[i - 1], 10.f / 120, 1e-3) << i;
  // 130 frames in total, past the 120 needed, so the coroutine must have finished and sent the
  // exact end value.
  app.RunFrames(70);
  EXPECT_TRUE(handle.isDone());
  EXPECT_EQ(values.back(), 10);
  // One value more or less is allowed, since summed frame times may reach 2 seconds a frame early
  // or late.
  EXPECT_NEAR(static_cast<double>(values.size()), 121, 1);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);

  // No length: the start value, then the end value on the next frame.
  std::vector<float> instant;
  auto quick =
      host->StartCoroutine(game::Timers::LerpOverTime(3, 5, 0, [&](float v) { instant.push_back(v); }));
  app.RunFrames(2);
  EXPECT_EQ(instant, (std::vector<float>{3, 5}));
  EXPECT_TRUE(quick.isDone());
}
