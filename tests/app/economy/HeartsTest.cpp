/*
 * Checks how hearts come back over time and how the timer table behaves, on a clock that stands
 * still until a test moves it. A test changes hearts through PlayerManager, moves the clock, lets
 * a frame run, then compares the heart count, the countdown text, the start time kept in Prefs and
 * the timer itself. Expected times are worked out from t0 and a period of 1800 seconds, unless a
 * test passes another. PlayerManager reads its hearts from Prefs, so some tests write Prefs
 * directly to set up a state.
 */
#include <gtest/gtest.h>

#include "app/economy/PlayerManager.h"
#include "app/economy/Timer.h"
#include "engine/core/Clock.h"
#include "platform/settings/SettingsStore.h"
#include "tests/app/EconomyFixture.h"

namespace game::test {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using platform::Prefs;

// The economy on a clock moved by hand; each Wait is one frame after the clock moved.
class HeartsTest : public EconomyTest {
 protected:
  // t0 is read before any heart is lost, so a timer started before the first Wait has exactly this
  // start.
  HeartsTest() : EconomyTest(HandClock()) { t0 = engine::Clock::UtcNow(); }
  void Wait(TimeSpan span) {
    // The whole span passes in one jump, so a timer may find several periods over in a single
    // frame.
    app.clock().Advance(span);
    app.Step();
  }
  static TimeSpan Min(double m) { return TimeSpan::FromMinutes(m); }
  Timer* HeartTimer() { return pm().FindTimer(PlayerManager::heartTimerKey); }
  // Keys come in table order, which is the order of insertion and not alphabetical.
  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& entry : pm().GetGameTimersDict()) keys.push_back(entry.first);
    return keys;
  }
  DateTime t0;
};

TEST_F(HeartsTest, OneHeartComesBackPerPeriodUpToFiveOverHours) {
  int notices = 0;
  pm().heartChangeListeners.Add([&] { ++notices; });
  EXPECT_EQ(pm().NextHeartIn(), "FULL");
  for (int i = 0; i < 3; ++i) pm().AdjustHearts(-1, true);
  EXPECT_EQ(pm().GetHearts(), 2);
  EXPECT_EQ(notices, 3);
  Wait(TimeSpan::FromSeconds(1));
  EXPECT_EQ(pm().NextHeartIn(), "29:59");
  EXPECT_EQ(pm().NextHeartInSeconds(), 1799);

  // 1 s and 30 min 9 s make 1810 s: one period pays a heart and the 10 s left over count towards
  // the next, so 1790 s or 29:50 remain.
  Wait(Min(30) + TimeSpan::FromSeconds(9));
  EXPECT_EQ(pm().GetHearts(), 3);
  EXPECT_EQ(pm().NextHeartIn(), "29:50");
  EXPECT_EQ(notices, 4);
  // The stored start of the running period is the timer's.
  EXPECT_EQ(Prefs::GetString("NextHeartTime"), t0.AddMinutes(30).ToStoredString());

  // Two hours later: the three periods that passed fill the hearts, one notice for them.
  Wait(TimeSpan::FromHours(2));
  EXPECT_EQ(pm().GetHearts(), 5);
  EXPECT_EQ(pm().NextHeartIn(), "FULL");
  EXPECT_EQ(notices, 5);
  // At five hearts the timer stops but keeps its place in the table.
  ASSERT_NE(HeartTimer(), nullptr);
  EXPECT_FALSE(HeartTimer()->TimerStatus());
}

TEST_F(HeartsTest, ALateExpiryKeepsThePartOfThePeriodAlreadyRun) {
  pm().AdjustHearts(-2, true);
  Wait(Min(45));
  // The second period starts at minute 30, not at the frame that noticed the expiry, so 15 of its
  // minutes have already run.
  EXPECT_EQ(pm().GetHearts(), 4);
  EXPECT_EQ(pm().NextHeartIn(), "15:00");
  Wait(Min(15));
  EXPECT_EQ(pm().GetHearts(), 5);
}

TEST_F(HeartsTest, AHeartLostMidPeriodLeavesTheRunningPeriodAndItsStoredStart) {
  pm().AdjustHearts(-1, true);
  Wait(Min(10));
  pm().AdjustHearts(-1, true);
  EXPECT_EQ(pm().GetHearts(), 3);
  EXPECT_EQ(pm().NextHeartIn(), "20:00");
  EXPECT_EQ(Prefs::GetString("NextHeartTime"), t0.ToStoredString());
  EXPECT_EQ(HeartTimer()->timerStart, t0);
}

TEST_F(HeartsTest, AdjustHeartsStaysWithinZeroAndFive) {
  Prefs::SetInt("CurrentLevel", 40);
  Prefs::SetInt("revavedBonusLevel", 2);
  pm().AdjustHearts(-1, true);
  EXPECT_EQ(pm().GetHearts(), 4);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs::GetInt("revavedBonusLevel", -1), 0);
  EXPECT_EQ(Prefs::GetInt("firstAttemptUsedLevel", -1), 40);
  EXPECT_EQ(HeartTimer()->timerLength, 1800);

  // 4 + 3 is capped at 5, and full hearts stop the timer.
  pm().AdjustHearts(3, true);
  EXPECT_EQ(pm().GetHearts(), 5);
  EXPECT_FALSE(HeartTimer()->TimerStatus());
  EXPECT_EQ(Keys(), std::vector<std::string>{"NextHeartTime"});

  Prefs::SetInt("NumHearts", 2);
  pm().AdjustHearts(-10, true);
  EXPECT_EQ(pm().GetHearts(), 0);
  pm().PauseHeartTimer();
  // A paused timer gives an empty text and not FULL, as hearts are still missing.
  EXPECT_EQ(pm().NextHeartIn(), "");
  Prefs::SetInt("NumHearts", 1);
  // The third argument sets the period in seconds: 600 - 4 leaves 596, shown as 09:56.
  pm().AdjustHearts(2, true, 600);
  EXPECT_EQ(pm().GetHearts(), 3);
  Wait(TimeSpan::FromSeconds(4));
  EXPECT_EQ(pm().NextHeartIn(), "09:56");
}

TEST_F(HeartsTest, TimeAwayIsCreditedOnceOnResume) {
  pm().AdjustHearts(-4, true);
  Wait(Min(5));
  pm().OnApplicationPause(true);
  // Only the clock moves here, while Wait would also run a frame. 5 minutes before the pause and
  // 50 away make 55: one heart and 25 minutes of the next period, leaving 05:00.
  app.clock().Advance(TimeSpan::FromMinutes(50));
  EXPECT_EQ(pm().GetHearts(), 1);
  pm().OnApplicationPause(false);
  pm().OnApplicationPause(false);
  app.Step();
  app.Step();
  EXPECT_EQ(pm().GetHearts(), 2);
  EXPECT_EQ(pm().NextHeartIn(), "05:00");
  pm().OnApplicationPause(true);
  pm().OnApplicationPause(false);
  app.Step();
  EXPECT_EQ(pm().GetHearts(), 2);
}

TEST_F(HeartsTest, HeartsThatCameBackWhileTheAppWasClosedAreCreditedAtStart) {
  Prefs::SetInt("NumHearts", 1);
  // 70 minutes are two periods and 10 minutes, so 1 + 2 hearts and 20:00 to go. Both values must
  // be stored before the new PlayerManager reads them.
  Prefs::SetString("NextHeartTime", t0.AddMinutes(-70).ToStoredString());
  // The next run's economy.
  engine::DestroyImmediate(holder);
  engine::GameObject* next = engine::CreateObject("PlayerManager", nullptr);
  economy = next->AddComponent<PlayerManager>();
  economy->UsePlayerData(std::make_shared<PlayerData>(false));
  app.Step();
  app.Step();
  EXPECT_EQ(pm().GetHearts(), 3);
  EXPECT_EQ(pm().NextHeartIn(), "20:00");
}

TEST_F(HeartsTest, TheLiveEventTimerStopsAndRestartsInTheSameTable) {
  int ended = 0;
  pm().StopEventTimer();
  EXPECT_FALSE(pm().CheckForLiveOpsTimer());
  pm().LiveOpsTimerSetup(90, engine::Clock::Now(), [&](Timer&) { ++ended; });
  Wait(TimeSpan::FromSeconds(30));
  EXPECT_EQ(pm().LiveOpsUpdate(), 60);
  // A stopped timer still counts as present, but its action does not run when its end passes.
  pm().StopEventTimer();
  EXPECT_TRUE(pm().CheckForLiveOpsTimer());
  Wait(TimeSpan::FromSeconds(120));
  EXPECT_EQ(ended, 0);
  // Adding 10 instead of 1 shows which action ran: 11 would mean that the stopped timer had fired
  // too.
  pm().LiveOpsTimerSetup(10, engine::Clock::Now(), [&](Timer&) { ended += 10; });
  Wait(TimeSpan::FromSeconds(11));
  EXPECT_EQ(ended, 10);
}

TEST_F(HeartsTest, TimersAddedOrRemovedByExpiryActionsJoinTheTableAfterTheWalk) {
  MissionInfo fanHalfHour;
  fanHalfHour.RewardType = ItemIDs::Fan;
  fanHalfHour.RewardValue = "30m";
  MissionInfo heartsMinute = fanHalfHour;
  heartsMinute.RewardType = ItemIDs::Hearts;
  heartsMinute.RewardValue = "1m";
  pm().AddNewMissionReward(ItemIDs::Hearts, heartsMinute);
  pm().AdjustHearts(-1, true);
  // The live event ends in the same frame as the hearts reward and grants a Fan reward.
  pm().LiveOpsTimerSetup(60, engine::Clock::Now(), [&](Timer&) {
    pm().AddNewMissionReward(ItemIDs::Fan, fanHalfHour);
    pm().LiveOpsTimerSetup(300, engine::Clock::Now(), nullptr);
  });
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Hearts", "NextHeartTime", "liveop"}));
  Wait(TimeSpan::FromSeconds(61));
  // Hearts is gone, the renewed liveop keeps its old place although its action added Fan first,
  // and Fan is appended.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"NextHeartTime", "liveop", "Fan"}));
  EXPECT_FALSE(pm().CheckForFreeReward(ItemIDs::Hearts));
  EXPECT_TRUE(pm().CheckForFreeReward(ItemIDs::Fan));
  EXPECT_EQ(pm().GetRewardTimeRemainingFromTimers("Fan"), "30m");
  EXPECT_TRUE(pm().FindTimer("liveop")->TimerStatus());
}

}  // namespace
}  // namespace game::test
