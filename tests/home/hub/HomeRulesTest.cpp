/*
 * Checks the calculations behind the home screen's texts and buttons by direct calls, without
 * booting the game or loading a scene. The rules take spans, dates and stored strings as
 * arguments, so the results do not depend on the day of the run. Four of the five tests walk a
 * table of inputs and expected results with non-fatal checks, so one failing row does not hide the
 * others.
 */
#include "home/hub/HomeRules.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using engine::TimeSpan;

TEST(HomeRules, TheDailyRewardCountdownRoundsAStartedMinuteUpAndFreesTheNewDay) {
  // Whole seconds are taken first, then a started minute counts in full: 61 s is 1 min 1 s and
  // reads 0H 2M, while 0.4 s reads 0H 0M. The gift becomes free one second short of a full day, at
  // 86399 s.
  const struct {
    double seconds;
    const char* text;
    bool free;
  } cases[] = {{5 * 3600.0, "5H 0M", false},
               {4 * 3600 + 59 * 60 + 30.0, "5H 0M", false},  // 59 min 30 s: the minute carries
               {5 * 3600 + 3 * 60.0, "5H 3M", false},
               {5 * 3600 + 3 * 60 + 0.4, "5H 3M", false},  // under a second is no started minute
               {61.0, "0H 2M", false},
               {1.0, "0H 1M", false},
               {0.4, "0H 0M", false},
               {-3.0, "0H 0M", false},
               {86398.9, "24H 0M", false},
               {86399.0, "FREE", true},
               {86400.0, "FREE", true}};
  for (const auto& c : cases) {
    const HomeRules::GiftTimer timer = HomeRules::GiftTimerText(TimeSpan::FromSeconds(c.seconds));
    EXPECT_EQ(timer.text, c.text) << c.seconds;
    EXPECT_EQ(timer.free, c.free) << c.seconds;
  }
}

TEST(HomeRules, UnlimitedHeartsCountMinutesThenSeconds) {
  // Here the remainder is cut off, not rounded up: 119.9 s reads 1m. Below a minute the unit
  // changes to seconds, and a negative span reads 0s.
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{600, "10m"}, {119.9, "1m"}, {60, "1m"}, {59.9, "59s"}, {5, "5s"}, {0, "0s"}, {-2, "0s"}};
  for (const auto& c : cases)
    EXPECT_EQ(HomeRules::UnlimitedHeartsText(TimeSpan::FromSeconds(c.seconds)), c.text) << c.seconds;
}

TEST(HomeRules, TheDailyChallengeButtonFollowsTheUnlockLevelAndTodaysPlay) {
  // The unlock level itself is still locked: with 25, level 25 is closed and 26 opens. Too few
  // levels in the game, 20 against 25, hide the button. The mark goes away when the last play date
  // equals today's.
  const struct {
    int levelCount, unlock, level;
    const char* lastPlayed;  // null: never played
    bool shown, locked, unlocked, mark;
  } cases[] = {
      {150, 25, 12, nullptr, true, true, false, false},    {150, 25, 25, nullptr, true, true, false, false},
      {150, 25, 26, nullptr, true, false, true, true},     {150, 25, 30, "20260313", true, false, true, true},
      {150, 25, 30, "20260314", true, false, true, false}, {20, 25, 30, nullptr, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    std::optional<std::string> last;
    if (c.lastPlayed) last = c.lastPlayed;
    const auto look = HomeRules::DailyChallenge(c.levelCount, c.unlock, c.level, last, "20260314");
    EXPECT_EQ(look.shown, c.shown);
    EXPECT_EQ(look.locked, c.locked);
    EXPECT_EQ(look.unlocked, c.unlocked);
    EXPECT_EQ(look.exclamation, c.mark);
    EXPECT_EQ(look.unlocksAt, "Unlocks at level 26");
  }
}

TEST(HomeRules, TheLessonsBadgeShowsWhileAnActiveLessonIsUnwatched) {
  const std::string two =
      R"({"videoInfos":[{"FileName":"a","Active":true},{"FileName":"b","Active":false}]})";
  const struct {
    std::string lessons, finished;
    bool badge;
  } cases[] = {
      {two, "", true},
      {two, R"(["a"])", false},  // the inactive one does not count
      {two, R"(["b"])", true},
      {two, "not a list", true},  // an unreadable stored list counts as nothing watched
      {"", "", false},            // an unreadable remote list shows nothing
      {"{\"videoInfos\":3}", "", false},
      {R"({"videoInfos":[{"FileName":7,"Active":true},{"Active":true}]})", "", false},
      {std::string(70 << 10, ' ') + "{}", "", false},  // over the size cap
  };
  // The printed list is cut to 60 characters so the oversized row does not flood a failure
  // message.
  for (const auto& c : cases)
    EXPECT_EQ(HomeRules::LessonBadgeShown(c.lessons, c.finished), c.badge)
        << c.lessons.substr(0, 60) << " / " << c.finished;
}

TEST(HomeRules, PlayTextsAndThePackedStarterStart) {
  EXPECT_EQ(HomeRules::BoostPlayText(""), "PLAY");
  EXPECT_EQ(HomeRules::BoostPlayText("HARD"), "PLAY\n<size=30%>HARD</size>");
  EXPECT_EQ(HomeRules::PlayButtonText(12), "LEVEL\n12");
  // The top bit marks a local time: the text is the negative signed value of the packed ticks.
  const engine::DateTime utc(2026, 3, 14, 10, 0, 0, 0, engine::DateTimeKind::Utc);
  const int64_t packed = std::stoll(HomeRules::PackedLocalTime(utc));
  EXPECT_LT(packed, 0);
  // Clearing the top bit leaves the UTC ticks unchanged, so the stored time is not shifted to the
  // local zone.
  EXPECT_EQ(packed & 0x7fffffffffffffffLL, utc.Ticks());
}

}  // namespace
}  // namespace game
