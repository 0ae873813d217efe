/*
 * Checks the text, number and date helpers by comparing their exact output for literal input,
 * often from tables of cases. Where a helper reports bad input, the test also looks at the log of
 * a TestApp, so a missing report fails as well as a wrong value. The random-letter test reseeds
 * the shared generator and expects the same letters twice. The date test moves a clock by hand
 * through midnight and a change of local offset.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/extensions/DateTimeExtensions.h"
#include "app/extensions/IntExtensions.h"
#include "app/extensions/StringExtensions.h"
#include "engine/core/Random.h"
#include "platform/device/UrlOpener.h"
#include "tests/support/TestApp.h"

using game::IntExtensions;
using game::StringExtensions;

// The digits alone count: "-12" reads as 12 because the sign is dropped with the other characters.
// Text without digits, and digits beyond the int range such as 99999999999, give 0 and one error
// line.
TEST(StringExtensions, ShownNumbersReadBackFromTheirDigits) {
  vtest::TestApp app;
  struct Case {
    const char* shown;
    int value;
    bool logsError;
  } cases[] = {
      {"1,234,567", 1234567, false}, {"-12", 12, false}, {"x7 coins", 7, false},      {"007", 7, false},
      {"no digits", 0, true},        {"", 0, true},      {"99,999,999,999", 0, true},
  };
  for (const Case& c : cases) {
    // The log keeps growing across the cases, so each is judged by the errors it added.
    int errorsBefore = app.CountLogs(engine::LogType::Error);
    EXPECT_EQ(StringExtensions::ConvertToInt(c.shown), c.value) << c.shown;
    EXPECT_EQ(app.CountLogs(engine::LogType::Error) - errorsBefore, c.logsError ? 1 : 0) << c.shown;
  }
  EXPECT_EQ(StringExtensions::ConvertToDigitString("a1b2-3"), "123");
  EXPECT_EQ(
      StringExtensions::ConvertToFormattedIntString("1234567", StringExtensions::FS_NUMERIC_NO_DECIMALS),
      "1,234,567");
}

// The trims take the affix off once at most: "mmm" loses one "m" and "abab" one "ab". A text that
// lacks the affix, or an empty affix, leaves the text unchanged.
TEST(StringExtensions, TrimsTestsAndEscapes) {
  EXPECT_EQ(StringExtensions::TrimEnd("30m", "m"), "30");
  EXPECT_EQ(StringExtensions::TrimEnd("3x", "m"), "3x");
  EXPECT_EQ(StringExtensions::TrimEnd("mmm", "m"), "mm");
  EXPECT_EQ(StringExtensions::TrimEnd("abab", "ab"), "ab");
  EXPECT_EQ(StringExtensions::TrimEnd("30", ""), "30");
  EXPECT_EQ(StringExtensions::TrimStart("level12", "level"), "12");
  EXPECT_EQ(StringExtensions::TrimStart("lev", "level"), "lev");

  for (const char* yes : {"0", "-2147483648", " +2147483647 ", "\t42\n"})
    EXPECT_TRUE(StringExtensions::IsInt(yes)) << yes;
  for (const char* no : {"", " ", "-", "2147483648", "-2147483649", "1 2", "1.0", "1,000", "12a"})
    EXPECT_FALSE(StringExtensions::IsInt(no)) << no;

  // The é is two bytes in UTF-8, C3 and A9, and each is escaped by itself; a space becomes %20,
  // not a plus sign.
  EXPECT_EQ(StringExtensions::EscapedURL("San José trip+1/2"), "San%20Jos%C3%A9%20trip%2B1%2F2");
  EXPECT_EQ(StringExtensions::Repeat("ab", 3), "ababab");
  EXPECT_EQ(StringExtensions::Repeat("ab", 0), "");
}

TEST(StringExtensions, RandomLetterDrawsFromTheRulesStreamAndTheClipboardGetsTheText) {
  vtest::TestApp app;
  engine::Random::SeedAll(7);
  std::string first;
  for (int i = 0; i < 20; ++i) first += StringExtensions::RandomLetter("ABC");
  engine::Random::SeedAll(7);
  std::string second;
  for (int i = 0; i < 20; ++i) second += StringExtensions::RandomLetter("ABC");
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.find_first_not_of("ABC"), std::string::npos);
  // The fixed seed makes the twenty draws repeat on each run, so this check that all three letters
  // turn up does not depend on luck.
  for (char c : std::string("ABC")) EXPECT_NE(first.find(c), std::string::npos);
  EXPECT_EQ(StringExtensions::RandomLetter(""), "");
  EXPECT_TRUE(app.HasLog("RandomLetter"));

  StringExtensions::CopyToClipboard("code = 1234");
  EXPECT_EQ(platform::Clipboard::GetText(), "code = 1234");
}

TEST(IntExtensions, FormatsFillTheirPlaceholder) {
  vtest::TestApp app;
  struct Case {
    int number;
    const char* format;
    const char* text;
  } cases[] = {
      {1234567, "{0:n0}", "1,234,567"},
      {-1234, "{0:n0}", "-1,234"},
      {0, "{0:n0}", "0"},
      {999, "{0:n0}", "999"},
      {1000, "{0:N0}", "1,000"},
      {1234, "{0:n2}", "1,234.00"},
      {5, "{0:00}", "05"},
      {123, "{0:00}", "123"},
      {42, "{0:D4}", "0042"},
      {255, "{0:X}", "FF"},
      {7, "x{0}", "x7"},
      {12, "{{{0}}}", "{12}"},
      {1500, "{0:#,##0} coins", "1,500 coins"},
      {3, "{0,3}|", "  3|"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IntExtensions::ConvertToFormattedString(c.number, c.format), c.text) << c.format;
  EXPECT_EQ(app.CountLogs(engine::LogType::Error), 0);
  for (const char* bad : {"{1}", "{0", "0}", "{0:Q}", "{}", "{a}"}) {
    EXPECT_EQ(IntExtensions::ConvertToFormattedString(5, bad), "") << bad;
  }
  // No error was logged before the loop, so the six bad formats account for all six lines.
  EXPECT_EQ(app.CountLogs(engine::LogType::Error), 6);
}

// A round hundred keeps its trailing space, so 500000 is "five hundred " followed by " thousand ",
// which gives the double space.
TEST(IntExtensions, NumberToWords) {
  struct Case {
    int number;
    const char* words;
  } cases[] = {
      {0, "zero"},
      {7, "seven"},
      {21, "twenty-one"},
      {40, "forty"},
      {100, "one hundred "},
      {105, "one hundred and five"},
      {115, "one hundred and fifteen"},
      {2000, "two thousand "},
      {500000, "five hundred  thousand "},
      {1000021, "one million and twenty-one"},
      {-3, "minus three"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntExtensions::NumberToWords(c.number), c.words) << c.number;
  // The magnitude of INT_MIN, 2147483648, does not fit an int. It is counted as 2147 millions,
  // hence "two thousand " first; rfind at position 0 tests for a prefix.
  EXPECT_EQ(IntExtensions::NumberToWords(INT_MIN).rfind("minus two thousand ", 0), 0u);
}

TEST(DateTimeExtensions, TodayIsTheLocalDateAcrossMidnightMonthEndAndDaylightSaving) {
  vtest::TestAppOptions options;
  options.utcNow = engine::DateTime(2026, 11, 1, 3, 59, 59, 0, engine::DateTimeKind::Utc);  // 23:59:59 EDT
  options.localOffset = engine::TimeSpan::FromHours(-4);
  options.clockFollowsFrames = false;
  vtest::TestApp app(options);
  app.clock().SetOffsetChange(engine::DateTime(2026, 11, 1, 6, 0, 0, 0, engine::DateTimeKind::Utc),
                              engine::TimeSpan::FromHours(-5));
  EXPECT_EQ(game::DateTimeExtensions::TodayAsInt(), 20261031);
  app.clock().Advance(engine::TimeSpan::FromSeconds(2));
  EXPECT_EQ(game::DateTimeExtensions::TodayAsInt(), 20261101);
  // After the clocks fall back, 04:30 UTC on the 2nd is 23:30 on the 1st locally.
  app.clock().Set(engine::DateTime(2026, 11, 2, 4, 30, 0, 0, engine::DateTimeKind::Utc));
  // Under the earlier offset of -4 hours this moment would be 00:30 on the 2nd, so the answer
  // shows that the new offset is in use.
  EXPECT_EQ(game::DateTimeExtensions::TodayAsInt(), 20261101);
  app.clock().Advance(engine::TimeSpan::FromMinutes(31));
  EXPECT_EQ(game::DateTimeExtensions::TodayAsInt(), 20261102);
}
