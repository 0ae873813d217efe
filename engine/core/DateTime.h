#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace engine {

// Tick arithmetic that saturates at the 64-bit bounds: stored and received times can hold any
// number, and a wrapped sum would be undefined and silently wrong.
constexpr int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r = 0;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
constexpr int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t r = 0;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
// A double count of ticks as an integer: NaN reads 0, anything past the bounds the bound.
constexpr int64_t SaturatingTicks(double t) {
  if (!(t == t)) return 0;
  if (t >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (t <= -9223372036854775807.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(t);
}

struct TimeSpan {
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr int64_t TicksPerDay = TicksPerHour * 24;

  int64_t ticks = 0;
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t t) : ticks(t) {}
  static TimeSpan FromMilliseconds(double ms) { return TimeSpan(SaturatingTicks(ms * TicksPerMillisecond)); }
  static TimeSpan FromSeconds(double s) { return TimeSpan(SaturatingTicks(s * TicksPerSecond)); }
  static TimeSpan FromMinutes(double m) { return TimeSpan(SaturatingTicks(m * TicksPerMinute)); }
  static TimeSpan FromHours(double h) { return TimeSpan(SaturatingTicks(h * TicksPerHour)); }
  static TimeSpan FromDays(double d) { return TimeSpan(SaturatingTicks(d * TicksPerDay)); }
  double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
  double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
  int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
  int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
  int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
  int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(SaturatingAdd(ticks, o.ticks)); }
  constexpr TimeSpan operator-(TimeSpan o) const { return *this + -o; }
  constexpr TimeSpan operator-() const {
    return TimeSpan(ticks == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max()
                                                                 : -ticks);
  }
  constexpr auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time as 100-ns ticks since 0001-01-01 00:00, with a kind,
// in the forms the game stores. Every text form is culture-independent. The ticks always lie
// between MinValue and MaxValue: a conversion past either end gives that end, never a wrap.
class DateTime {
 public:
  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(Clamp(ticks)), kind_(kind) {}
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(MinTicks); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
  static bool IsValidDate(int year, int month, int day);
  static int DaysInMonth(int year, int month);
  static bool IsLeapYear(int year);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
  DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
  int DayOfYear() const;
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  DateTime Add(TimeSpan span) const { return DateTime(SaturatingAdd(ticks_, span.ticks), kind_); }
  DateTime AddTicks(int64_t t) const { return DateTime(SaturatingAdd(ticks_, t), kind_); }
  DateTime AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
  DateTime AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
  DateTime AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
  DateTime AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
  DateTime AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }
  DateTime AddMonths(int64_t months) const;
  DateTime AddYears(int years) const { return AddMonths(int64_t{years} * 12); }

  // Conversions use the injected clock's time-zone offset.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  DateTime WithKind(DateTimeKind k) const { return DateTime(ticks_, k); }

  int64_t ToUnixSeconds() const;                     // of the UTC instant
  int64_t ToUnixMilliseconds() const;                // of the UTC instant
  static DateTime FromUnixSeconds(int64_t s);        // UTC, saturated at the calendar's ends
  static DateTime FromUnixMilliseconds(int64_t ms);  // UTC, saturated at the calendar's ends
  // The same, refusing a time outside the calendar (a stored or received value gone wrong).
  static std::optional<DateTime> TryFromUnixSeconds(int64_t s);
  static std::optional<DateTime> TryFromUnixMilliseconds(int64_t ms);
  // Ticks that name a time of the calendar (0001-01-01 to 9999-12-31).
  static constexpr bool IsValidTicks(int64_t t) { return t >= MinTicks && t <= MaxTicks; }

  // "MM/dd/yyyy hh:mm:ss tt", e.g. "01/02/2026 12:30:00 AM".
  std::string ToStoredString() const;
  // "MM/dd/yyyy".
  std::string ToDateString() const;
  // yyyyMMdd as text and as a number.
  std::string ToYyyyMMdd() const;
  int ToYyyyMMddInt() const { return Year() * 10000 + Month() * 100 + Day(); }
  // "yyyy-MM-ddTHH:mm:ss.fffffffzzz" (local offset) or "...Z" for UTC.
  std::string ToIso8601() const;
  // Any format made of the tokens yyyy MM dd HH hh mm ss tt fff and literals.
  std::string ToString(const std::string& format) const;

  // Parsers: nullopt when the text does not match exactly.
  static std::optional<DateTime> ParseStored(
      const std::string& text);  // "MM/dd/yyyy hh:mm:ss tt" (also "M/d/yyyy h:mm:ss tt")
  static std::optional<DateTime> ParseDate(const std::string& text);  // "MM/dd/yyyy"
  static std::optional<DateTime> ParseYyyyMMdd(const std::string& text);
  static std::optional<DateTime> FromYyyyMMddInt(int value);
  static std::optional<DateTime> ParseIso8601(const std::string& text);
  // The stored form, or a date alone; an unparsable text reads as the minimum date.
  static DateTime ParseOrMin(const std::string& text);

  TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return Add(-s); }
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

 private:
  static constexpr int64_t Clamp(int64_t t) {
    return t < MinTicks ? MinTicks : (t > MaxTicks ? MaxTicks : t);
  }
  void GetDate(int& year, int& month, int& day) const;
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
