/*
 * Pins down how DateTime, TimeSpan and Clock convert, add and saturate, using fixed values with
 * known answers. Conversions to and from local time take their offset from Clock, which holds one
 * source shared by the whole program. A test that needs a known time or zone therefore installs
 * its own source with SetSource and passes nullptr at its end, so that later tests do not inherit
 * it. The steerable sources hold still until a test advances them, which makes exact comparisons
 * possible.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

using namespace engine;

// The first two cases guard the 12-hour clock, where hour 0 is written as 12 AM and hour 12 as 12
// PM. Each value must survive the trip through text in both directions.
TEST(DateTime, StoredTextFormsRoundTrip) {
  struct Case {
    DateTime value;
    const char* stored;
  } cases[] = {
      {DateTime(2026, 1, 2, 0, 30, 0), "01/02/2026 12:30:00 AM"},
      {DateTime(2026, 1, 2, 12, 30, 0), "01/02/2026 12:30:00 PM"},
      {DateTime(2024, 2, 29, 23, 59, 59), "02/29/2024 11:59:59 PM"},
      {DateTime(1999, 12, 31, 9, 5, 7), "12/31/1999 09:05:07 AM"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(c.value.ToStoredString(), c.stored);
    auto back = DateTime::ParseStored(c.stored);
    // Stops here on a failed parse, because the next line dereferences the result.
    ASSERT_TRUE(back) << c.stored;
    EXPECT_EQ(*back, c.value) << c.stored;
  }
  EXPECT_EQ(DateTime(2026, 7, 4).ToDateString(), "07/04/2026");
  EXPECT_EQ(*DateTime::ParseDate("07/04/2026"), DateTime(2026, 7, 4));
  EXPECT_EQ(DateTime(2026, 7, 4).ToYyyyMMdd(), "20260704");
  EXPECT_EQ(DateTime(2026, 7, 4).ToYyyyMMddInt(), 20260704);
  EXPECT_EQ(*DateTime::FromYyyyMMddInt(20260704), DateTime(2026, 7, 4));
}

// The bad texts break one rule each, among them month 13, February 30, hour 13 beside a PM marker,
// a missing marker and a different layout. A caller of ParseOrMin gets the minimum date and no
// separate sign of failure.
TEST(DateTime, UnparsableTextsReadAsTheMinimumDate) {
  for (const char* bad : {"", "garbage", "13/01/2026 10:00:00 AM", "02/30/2026 10:00:00 AM",
                          "01/02/2026 13:00:00 PM", "01/02/2026 10:00:00", "2026-01-02"}) {
    EXPECT_EQ(DateTime::ParseOrMin(bad), DateTime::MinValue()) << bad;
  }
  EXPECT_FALSE(DateTime::ParseYyyyMMdd("20261301"));
  EXPECT_FALSE(DateTime::ParseYyyyMMdd("2026011"));
}

TEST(DateTime, TicksUnixAndIsoForms) {
  DateTime epoch = DateTime::FromUnixSeconds(0);
  // Ticks are 100 ns steps from the start of year 1, so 62,135,596,800 seconds before 1970 times
  // 10,000,000 gives this count.
  EXPECT_EQ(epoch.Ticks(), 621355968000000000LL);
  DateTime t(2026, 3, 14, 15, 9, 26, 535, DateTimeKind::Utc);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(t.ToUnixMilliseconds()), t);
  // The 535 ms are dropped here, while the millisecond round trip above keeps them.
  EXPECT_EQ(t.ToUnixSeconds(), 1773500966);
  EXPECT_EQ(t.GetDayOfWeek(), DayOfWeek::Saturday);
  // With the offset at -5 hours, 15:09 UTC must read as 10:09 local.
  auto clock = std::make_shared<FakeClockSource>(t, TimeSpan::FromHours(-5));
  Clock::SetSource(clock);
  DateTime local = t.ToLocalTime();
  EXPECT_EQ(local.Hour(), 10);
  // Seven fraction digits show whole ticks: 535 ms is 5,350,000 ticks.
  EXPECT_EQ(local.ToIso8601(), "2026-03-14T10:09:26.5350000-05:00");
  auto parsed = DateTime::ParseIso8601("2026-03-14T10:09:26.5350000-05:00");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->ToUniversalTime(), t);
  Clock::SetSource(nullptr);
}

TEST(DateTime, CalendarArithmeticAcrossMonthEndsAndDaylightSaving) {
  // February 2026 has no day 31, so the day is cut back to the last one of the month.
  EXPECT_EQ(DateTime(2026, 1, 31).AddMonths(1), DateTime(2026, 2, 28));
  EXPECT_EQ(DateTime(2026, 12, 31, 23, 0, 0).AddHours(2), DateTime(2027, 1, 1, 1, 0, 0));
  EXPECT_EQ((DateTime(2026, 3, 1) - DateTime(2026, 2, 1)).Days(), 28);
  // The offset moves from +1 to +2 at 01:00 UTC: local time jumps an hour.
  auto clock = std::make_shared<FakeClockSource>(DateTime(2026, 3, 29, 0, 30, 0, 0, DateTimeKind::Utc),
                                                 TimeSpan::FromHours(1));
  clock->SetOffsetChange(DateTime(2026, 3, 29, 1, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(2));
  Clock::SetSource(clock);
  // 00:30 UTC plus one hour is 01:30. After the advance it is 01:30 UTC, past the change, so plus
  // two hours gives 03:30 and hour 2 is never seen.
  EXPECT_EQ(Clock::Now().Hour(), 1);
  clock->Advance(TimeSpan::FromHours(1));
  EXPECT_EQ(Clock::Now().Hour(), 3);
  Clock::SetSource(nullptr);
}

// Stored and received times can hold any number: each conversion saturates at the calendar's
// ends (or refuses, for the Try forms) and never overflows.
TEST(DateTime, ExtremeInputsSaturateOrAreRefused) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int kIntMax = std::numeric_limits<int>::max();
  constexpr int kIntMin = std::numeric_limits<int>::min();
  // Finite, yet far beyond int64_t: converting such a double, or NaN, straight to an integer is
  // undefined in C++, so the range has to be checked before the cast.
  const double kHuge = 1e300, kNaN = std::numeric_limits<double>::quiet_NaN();
  const DateTime max = DateTime::MaxValue(), min = DateTime::MinValue();
  const DateTime mid(2026, 3, 14);
  // Rows worth noting: NaN adds nothing and leaves the date as it was, and subtracting the
  // smallest span must go up to the maximum although its negation does not fit in int64_t. The
  // last whole second of 9999 is still converted exactly, not clamped.
  struct Case {
    const char* what;
    DateTime got, want;
  } cases[] = {
      {"unix seconds max", DateTime::FromUnixSeconds(kMax), max},
      {"unix seconds min", DateTime::FromUnixSeconds(kMin), min},
      {"unix ms max", DateTime::FromUnixMilliseconds(kMax), max},
      {"unix ms min", DateTime::FromUnixMilliseconds(kMin), min},
      {"last second", DateTime::FromUnixSeconds(253402300799), DateTime(9999, 12, 31, 23, 59, 59)},
      {"ticks max", DateTime(kMax), max},
      {"ticks below zero", DateTime(-1), min},
      {"add ticks max", mid.AddTicks(kMax), max},
      {"add ticks min", mid.AddTicks(kMin), min},
      {"add ticks min to max", max.AddTicks(kMin), min},
      {"add huge seconds", mid.AddSeconds(kHuge), max},
      {"subtract huge seconds", mid.AddSeconds(-kHuge), min},
      {"add no number of seconds", mid.AddSeconds(kNaN), mid},
      {"add infinite ms", mid.AddMilliseconds(std::numeric_limits<double>::infinity()), max},
      {"add 1e20 days", mid.AddDays(1e20), max},
      {"subtract 1e20 hours", mid.AddHours(-1e20), min},
      {"add span max", mid + TimeSpan(kMax), max},
      {"subtract span min", mid - TimeSpan(kMin), max},
      {"add months max", mid.AddMonths(kIntMax), max},
      {"add months min", mid.AddMonths(kIntMin), min},
      {"add years max", mid.AddYears(kIntMax), max},
      {"add years min", mid.AddYears(kIntMin), min},
      {"fields max", DateTime(2026, 1, 1, kIntMax, kIntMax, kIntMax, kIntMax), max},
      {"fields min", DateTime(2026, 1, 1, kIntMin, kIntMin, kIntMin, kIntMin), min},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got.Ticks(), c.want.Ticks()) << c.what;
  // Only the +5 offset matters: it would push the latest UTC date past the end, and the earliest
  // local date below tick 0.
  Clock::SetSource(std::make_shared<FakeClockSource>(mid, TimeSpan::FromHours(5)));
  EXPECT_EQ(max.WithKind(DateTimeKind::Utc).ToLocalTime().Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(min.WithKind(DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
  Clock::SetSource(nullptr);

  // The two literals lie one second outside the range on either side, so an off-by-one in the
  // bounds shows up here.
  for (int64_t s : {kMax, kMin, int64_t{253402300800}, int64_t{-62135596801}})
    EXPECT_FALSE(DateTime::TryFromUnixSeconds(s)) << s;
  for (int64_t ms : {kMax, kMin, int64_t{253402300800000}})
    EXPECT_FALSE(DateTime::TryFromUnixMilliseconds(ms)) << ms;
  // The lowest accepted second is exactly tick 0; one less is refused above.
  EXPECT_EQ(DateTime::TryFromUnixSeconds(-62135596800)->Ticks(), 0);
  EXPECT_EQ(max.ToUnixSeconds(), 253402300799);
  EXPECT_EQ(min.ToUnixMilliseconds(), -62135596800000);

  EXPECT_EQ(TimeSpan::FromSeconds(kHuge).ticks, kMax);
  EXPECT_EQ(TimeSpan::FromDays(-kHuge).ticks, kMin);
  EXPECT_EQ(TimeSpan::FromMinutes(kNaN).ticks, 0);
  EXPECT_EQ((TimeSpan(kMax) + TimeSpan(1)).ticks, kMax);
  EXPECT_EQ((TimeSpan(kMin) - TimeSpan(1)).ticks, kMin);
  // The smallest int64_t has no positive counterpart, so negation gives the largest value, one
  // short of the true result.
  EXPECT_EQ((-TimeSpan(kMin)).ticks, kMax);
  EXPECT_EQ((max - min).ticks, DateTime::MaxTicks);
}

// The date of a fixed-clock run moves only as the frames do, from their total (1/60 s frames
// add up to whole seconds), and stays at the calendar's end however long a run goes.
TEST(DateTime, SteppedClockFollowsTheFramesTotal) {
  const DateTime start(2026, 3, 14, 10, 0, 0, 0, DateTimeKind::Utc);
  auto clock = std::make_shared<SteppedClockSource>(start);
  Clock::SetSource(clock);
  EXPECT_EQ(Clock::UtcNow(), start);
  double elapsed = 0;
  // Adding 1/60 in binary floating point 600 times need not give exactly 10, yet the date below
  // must match to the tick, so the source has to absorb the rounding error.
  for (int frame = 0; frame < 600; ++frame) elapsed += 1.0 / 60;
  clock->SetElapsed(elapsed);
  EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 3, 14, 10, 0, 10, 0, DateTimeKind::Utc));
  EXPECT_EQ(Clock::TickCountMs(), 10'000);
  // Only the date is stepped; the local offset still agrees with the system clock's for the same
  // instant.
  EXPECT_EQ(Clock::LocalOffset(start), SystemClockSource().LocalOffset(start));
  clock->SetElapsed(1e30);
  EXPECT_EQ(Clock::UtcNow().Ticks(), DateTime::MaxTicks);
  // SetElapsed replaces the total and does not add to it, so a negative value after the huge one
  // lands on the start date.
  clock->SetElapsed(-5);
  EXPECT_EQ(Clock::UtcNow(), start);
  Clock::SetSource(nullptr);
}
