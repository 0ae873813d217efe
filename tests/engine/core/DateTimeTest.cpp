#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

using namespace engine;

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
    ASSERT_TRUE(back) << c.stored;
    EXPECT_EQ(*back, c.value) << c.stored;
  }
  EXPECT_EQ(DateTime(2026, 7, 4).ToDateString(), "07/04/2026");
  EXPECT_EQ(*DateTime::ParseDate("07/04/2026"), DateTime(2026, 7, 4));
  EXPECT_EQ(DateTime(2026, 7, 4).ToYyyyMMdd(), "20260704");
  EXPECT_EQ(DateTime(2026, 7, 4).ToYyyyMMddInt(), 20260704);
  EXPECT_EQ(*DateTime::FromYyyyMMddInt(20260704), DateTime(2026, 7, 4));
}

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
  EXPECT_EQ(epoch.Ticks(), 621355968000000000LL);
  DateTime t(2026, 3, 14, 15, 9, 26, 535, DateTimeKind::Utc);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(t.ToUnixMilliseconds()), t);
  EXPECT_EQ(t.ToUnixSeconds(), 1773500966);
  EXPECT_EQ(t.GetDayOfWeek(), DayOfWeek::Saturday);
  auto clock = std::make_shared<FakeClockSource>(t, TimeSpan::FromHours(-5));
  Clock::SetSource(clock);
  DateTime local = t.ToLocalTime();
  EXPECT_EQ(local.Hour(), 10);
  EXPECT_EQ(local.ToIso8601(), "2026-03-14T10:09:26.5350000-05:00");
  auto parsed = DateTime::ParseIso8601("2026-03-14T10:09:26.5350000-05:00");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->ToUniversalTime(), t);
  Clock::SetSource(nullptr);
}

TEST(DateTime, CalendarArithmeticAcrossMonthEndsAndDaylightSaving) {
  EXPECT_EQ(DateTime(2026, 1, 31).AddMonths(1), DateTime(2026, 2, 28));
  EXPECT_EQ(DateTime(2026, 12, 31, 23, 0, 0).AddHours(2), DateTime(2027, 1, 1, 1, 0, 0));
  EXPECT_EQ((DateTime(2026, 3, 1) - DateTime(2026, 2, 1)).Days(), 28);
  // The offset moves from +1 to +2 at 01:00 UTC: local time jumps an hour.
  auto clock = std::make_shared<FakeClockSource>(DateTime(2026, 3, 29, 0, 30, 0, 0, DateTimeKind::Utc),
                                                 TimeSpan::FromHours(1));
  clock->SetOffsetChange(DateTime(2026, 3, 29, 1, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(2));
  Clock::SetSource(clock);
  EXPECT_EQ(Clock::Now().Hour(), 1);
  clock->Advance(TimeSpan::FromHours(1));
  EXPECT_EQ(Clock::Now().Hour(), 3);
  Clock::SetSource(nullptr);
}
