/*
 * Converts between a tick count from 0001-01-01 and calendar fields, Unix time and text. Date
 * fields go through a day number: DaysFromCivil builds it for the constructor, and CivilFromDays
 * takes it apart for the getters, AddMonths and ToString. Local and UTC conversions ask Clock for
 * the offset, so they follow whichever source is set there. The parsers check every field before
 * constructing, because the constructor turns an invalid date into tick 0 without reporting it.
 */
#include "engine/core/DateTime.h"

#include <cctype>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Parse.h"

namespace engine {
namespace {
constexpr int64_t kDaysTo1970 = 719162;  // days from 0001-01-01 to 1970-01-01

// Howard Hinnant's civil calendar algorithms, on days since 1970-01-01.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so January and February belong to the year before and the leap
  // day comes last. 1970-01-01 becomes year 1969, day 306 of that year, and the result is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The -3 wraps as unsigned and the addition wraps back, so March gives 0 and February 11.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out of the day of the era before dividing by 365, which leaves a year from
  // 0 to 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(y + (m <= 2));
  // January and February move back to the civil year they start.
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

// Reads exactly `digits` digits (or between min and max when flexible).
bool ReadNumber(const std::string& s, size_t& pos, int minDigits, int maxDigits, int& out) {
  int n = 0, v = 0;
  while (pos < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[pos]))) {
    v = v * 10 + (s[pos] - '0');
    ++pos;
    ++n;
  }
  // Both out and pos are changed even when too few digits were found, so a caller must give up or
  // ignore them on false.
  out = v;
  return n >= minDigits;
}
// Moves past the character only on a match, which lets ParseIso8601 use it to probe for optional
// parts.
bool Expect(const std::string& s, size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}
}  // namespace

// 2000 is a leap year, 1900 is not.
bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // An invalid date becomes 0001-01-01 at midnight, whatever the time fields say.
  if (!IsValidDate(year, month, day)) {
    ticks_ = 0;
    return;
  }
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  // The time fields are not range-checked (an hour of 30 runs into the next day), so any int
  // is summed without overflow and the result held to the calendar.
  int64_t t = days * TimeSpan::TicksPerDay;
  t = SaturatingAdd(t, SaturatingMul(hour, TimeSpan::TicksPerHour));
  t = SaturatingAdd(t, SaturatingMul(minute, TimeSpan::TicksPerMinute));
  t = SaturatingAdd(t, SaturatingMul(second, TimeSpan::TicksPerSecond));
  t = SaturatingAdd(t, SaturatingMul(millisecond, TimeSpan::TicksPerMillisecond));
  ticks_ = Clamp(t);
}

void DateTime::GetDate(int& year, int& month, int& day) const {
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kDaysTo1970, year, month, day);
}
int DateTime::Year() const {
  int y, m, d;
  GetDate(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  GetDate(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  GetDate(y, m, d);
  return d;
}
int DateTime::DayOfYear() const {
  int y, m, d;
  GetDate(y, m, d);
  // The added 1 makes 1 January day 1; 1 February is 31 days later and gives 32.
  return static_cast<int>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) -
                          DaysFromCivil(y, 1, 1)) +
         1;
}

DateTime DateTime::AddMonths(int64_t months) const {
  int y, m, d;
  GetDate(y, m, d);
  // Past the calendar either way: the end it ran into (this also keeps the sum from overflowing).
  constexpr int64_t kMonthsInCalendar = 9999 * 12;
  if (months >= kMonthsInCalendar) return MaxValue();
  if (months <= -kMonthsInCalendar) return MinValue();
  // Months are counted from year 0 with January as 0. 2024-01-31 plus one month is 24289, which
  // splits into year 2024 and month 2, and the day is cut from 31 to 29.
  const int64_t total = int64_t{y} * 12 + (m - 1) + months;
  // January of year 1 is month 12 in this count, and 10000 * 12 is the first month past year 9999.
  if (total < 12) return MinValue();
  if (total >= 10000 * 12) return MaxValue();
  const int ny = static_cast<int>(total / 12), nm = static_cast<int>(total % 12) + 1;
  int nd = d > DaysInMonth(ny, nm) ? DaysInMonth(ny, nm) : d;
  DateTime date(ny, nm, nd, 0, 0, 0, 0, kind_);
  // The time of day is added back afterwards, so only the date part is changed by the shift.
  return DateTime(date.ticks_ + TimeOfDay().ticks, kind_);
}

DateTime DateTime::ToUniversalTime() const {
  // An unspecified kind is treated as local here, but as UTC in ToLocalTime. This return also ends
  // a loop: the system clock's LocalOffset asks for Unix seconds of a UTC value, which leads back
  // here.
  if (kind_ == DateTimeKind::Utc) return *this;
  const TimeSpan offset = Clock::LocalOffsetForLocal(*this);
  return DateTime(SaturatingAdd(ticks_, (-offset).ticks), DateTimeKind::Utc);
}
DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  DateTime utc(ticks_, DateTimeKind::Utc);
  return DateTime(SaturatingAdd(ticks_, Clock::LocalOffset(utc).ticks), DateTimeKind::Local);
}

int64_t DateTime::ToUnixMilliseconds() const {
  DateTime utc = ToUniversalTime();
  int64_t t = utc.ticks_ - UnixEpochTicks;
  // Rounds down on both sides of the epoch: one tick before it gives -1, where plain division
  // would give 0.
  return t >= 0 ? t / TimeSpan::TicksPerMillisecond
                : -((-t + TimeSpan::TicksPerMillisecond - 1) / TimeSpan::TicksPerMillisecond);
}
int64_t DateTime::ToUnixSeconds() const {
  DateTime utc = ToUniversalTime();
  int64_t t = utc.ticks_ - UnixEpochTicks;
  return t >= 0 ? t / TimeSpan::TicksPerSecond
                : -((-t + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}
DateTime DateTime::FromUnixSeconds(int64_t s) {
  return DateTime(SaturatingAdd(UnixEpochTicks, SaturatingMul(s, TimeSpan::TicksPerSecond)),
                  DateTimeKind::Utc);
}
DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
  return DateTime(SaturatingAdd(UnixEpochTicks, SaturatingMul(ms, TimeSpan::TicksPerMillisecond)),
                  DateTimeKind::Utc);
}
std::optional<DateTime> DateTime::TryFromUnixSeconds(int64_t s) {
  const int64_t t = SaturatingAdd(UnixEpochTicks, SaturatingMul(s, TimeSpan::TicksPerSecond));
  // The saturated sum cannot wrap round to a date that looks valid, so a value too large for the
  // calendar is caught here.
  if (!IsValidTicks(t)) return std::nullopt;
  return DateTime(t, DateTimeKind::Utc);
}
std::optional<DateTime> DateTime::TryFromUnixMilliseconds(int64_t ms) {
  const int64_t t = SaturatingAdd(UnixEpochTicks, SaturatingMul(ms, TimeSpan::TicksPerMillisecond));
  if (!IsValidTicks(t)) return std::nullopt;
  return DateTime(t, DateTimeKind::Utc);
}

std::string DateTime::ToString(const std::string& f) const {
  int y, mo, d;
  GetDate(y, mo, d);
  std::string out;
  char buf[16];
  size_t i = 0;
  auto starts = [&](const char* tok) { return f.compare(i, std::char_traits<char>::length(tok), tok) == 0; };
  // Tokens are matched by case, so MM is the month and mm the minute.
  while (i < f.size()) {
    if (starts("yyyy")) {
      std::snprintf(buf, sizeof buf, "%04d", y);
      out += buf;
      i += 4;
    } else if (starts("MM")) {
      std::snprintf(buf, sizeof buf, "%02d", mo);
      out += buf;
      i += 2;
    } else if (starts("dd")) {
      std::snprintf(buf, sizeof buf, "%02d", d);
      out += buf;
      i += 2;
    } else if (starts("HH")) {
      std::snprintf(buf, sizeof buf, "%02d", Hour());
      out += buf;
      i += 2;
    } else if (starts("hh")) {
      // Hours 0 and 12 both print as 12, and 13 prints as 01.
      int h = Hour() % 12;
      std::snprintf(buf, sizeof buf, "%02d", h == 0 ? 12 : h);
      out += buf;
      i += 2;
    } else if (starts("mm")) {
      std::snprintf(buf, sizeof buf, "%02d", Minute());
      out += buf;
      i += 2;
    } else if (starts("ss")) {
      std::snprintf(buf, sizeof buf, "%02d", Second());
      out += buf;
      i += 2;
    } else if (starts("fffffff")) {
      // Seven f's must be tested before three, or they would be read as two milliseconds fields
      // and a stray letter.
      std::snprintf(buf, sizeof buf, "%07lld", static_cast<long long>(ticks_ % TimeSpan::TicksPerSecond));
      out += buf;
      i += 7;
    } else if (starts("fff")) {
      std::snprintf(buf, sizeof buf, "%03d", Millisecond());
      out += buf;
      i += 3;
    } else if (starts("tt")) {
      out += Hour() < 12 ? "AM" : "PM";
      i += 2;
    } else {
      // Any other character is copied as it is, which carries separators and the T of ISO 8601
      // through.
      out += f[i];
      ++i;
    }
  }
  return out;
}

// 13:05:09 on 2 March 2024 gives "03/02/2024 01:05:09 PM". ParseStored reads this form back,
// without the fraction of a second and the kind.
std::string DateTime::ToStoredString() const { return ToString("MM/dd/yyyy hh:mm:ss tt"); }
std::string DateTime::ToDateString() const { return ToString("MM/dd/yyyy"); }
std::string DateTime::ToYyyyMMdd() const { return ToString("yyyyMMdd"); }

std::string DateTime::ToIso8601() const {
  std::string s = ToString("yyyy-MM-ddTHH:mm:ss.fffffff");
  if (kind_ == DateTimeKind::Utc) return s + "Z";
  if (kind_ == DateTimeKind::Unspecified) return s;
  int64_t off = Clock::LocalOffsetForLocal(*this).ticks / TimeSpan::TicksPerMinute;
  char buf[16];
  // The sign is printed apart from the hours, since -30 minutes has an hour part of 0 that would
  // lose it.
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", off < 0 ? '-' : '+',
                static_cast<int>((off < 0 ? -off : off) / 60), static_cast<int>((off < 0 ? -off : off) % 60));
  return s + buf;
}

std::optional<DateTime> DateTime::ParseStored(const std::string& s) {
  size_t p = 0;
  int mo, d, y, h, mi, se;
  if (!ReadNumber(s, p, 1, 2, mo) || !Expect(s, p, '/') || !ReadNumber(s, p, 1, 2, d) || !Expect(s, p, '/') ||
      !ReadNumber(s, p, 4, 4, y) || !Expect(s, p, ' ') || !ReadNumber(s, p, 1, 2, h) || !Expect(s, p, ':') ||
      !ReadNumber(s, p, 2, 2, mi) || !Expect(s, p, ':') || !ReadNumber(s, p, 2, 2, se) || !Expect(s, p, ' '))
    return std::nullopt;
  // The whole remainder must be the marker, so trailing text fails the parse.
  std::string tt = s.substr(p);
  if (tt != "AM" && tt != "PM") return std::nullopt;
  if (h < 1 || h > 12 || mi > 59 || se > 59 || !IsValidDate(y, mo, d)) return std::nullopt;
  // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
  int hour = h % 12 + (tt == "PM" ? 12 : 0);
  return DateTime(y, mo, d, hour, mi, se);
}

std::optional<DateTime> DateTime::ParseDate(const std::string& s) {
  size_t p = 0;
  int mo, d, y;
  if (!ReadNumber(s, p, 1, 2, mo) || !Expect(s, p, '/') || !ReadNumber(s, p, 1, 2, d) || !Expect(s, p, '/') ||
      !ReadNumber(s, p, 4, 4, y) || p != s.size() || !IsValidDate(y, mo, d))
    return std::nullopt;
  return DateTime(y, mo, d);
}

std::optional<DateTime> DateTime::ParseYyyyMMdd(const std::string& s) {
  // Eight plain digits rule out signs and spaces, and their value fits an int.
  if (s.size() != 8) return std::nullopt;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  auto value = ParseInteger<int>(s);
  return value ? FromYyyyMMddInt(*value) : std::nullopt;
}

std::optional<DateTime> DateTime::FromYyyyMMddInt(int v) {
  // 20240315 splits into 2024, 3 and 15.
  int y = v / 10000, m = (v / 100) % 100, d = v % 100;
  if (v < 0 || !IsValidDate(y, m, d)) return std::nullopt;
  return DateTime(y, m, d);
}

std::optional<DateTime> DateTime::ParseIso8601(const std::string& s) {
  size_t p = 0;
  int y, mo, d, h = 0, mi = 0, se = 0;
  if (!ReadNumber(s, p, 4, 4, y) || !Expect(s, p, '-') || !ReadNumber(s, p, 2, 2, mo) || !Expect(s, p, '-') ||
      !ReadNumber(s, p, 2, 2, d) || !IsValidDate(y, mo, d))
    return std::nullopt;
  int64_t frac = 0;
  if (p < s.size() && (s[p] == 'T' || s[p] == ' ')) {
    ++p;
    if (!ReadNumber(s, p, 2, 2, h) || !Expect(s, p, ':') || !ReadNumber(s, p, 2, 2, mi)) return std::nullopt;
    // Seconds may be left out, but a colon after the minutes demands two digits.
    if (Expect(s, p, ':') && !ReadNumber(s, p, 2, 2, se)) return std::nullopt;
    if (Expect(s, p, '.')) {
      int digits = 0;
      while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) {
        // Digits past the seventh are finer than a tick and are dropped without rounding.
        if (digits < 7) frac = frac * 10 + (s[p] - '0');
        ++digits;
        ++p;
      }
      // Pads a short fraction to ticks: ".5" becomes 5000000.
      for (int k = digits; k < 7; ++k) frac *= 10;
    }
  }
  if (h > 23 || mi > 59 || se > 59) return std::nullopt;
  DateTime local(y, mo, d, h, mi, se);
  local.ticks_ += frac;
  if (p == s.size()) return local;
  if (s[p] == 'Z' && p + 1 == s.size()) return DateTime(local.ticks_, DateTimeKind::Utc);
  if (s[p] == '+' || s[p] == '-') {
    int sign = s[p] == '-' ? -1 : 1;
    ++p;
    int oh, om = 0;
    if (!ReadNumber(s, p, 2, 2, oh)) return std::nullopt;
    // The colon is optional, and so are the minutes: +02:00, +0200 and +02 all pass.
    Expect(s, p, ':');
    if (p < s.size() && !ReadNumber(s, p, 2, 2, om)) return std::nullopt;
    if (p != s.size()) return std::nullopt;
    // Subtracting the offset gives UTC, so 12:00+02:00 is 10:00 UTC; the result is then returned
    // as local time.
    int64_t utc = local.ticks_ - sign * (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute);
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
  }
  return std::nullopt;
}

// The two forms cannot be confused, as ParseDate must end at the year. Unreadable text gives the
// same value as a real minimum date.
DateTime DateTime::ParseOrMin(const std::string& text) {
  if (auto v = ParseStored(text)) return *v;
  if (auto v = ParseDate(text)) return *v;
  return MinValue();
}

}  // namespace engine
