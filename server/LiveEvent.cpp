/*
 * Turns the text of a start time into a clock time, and stamps the dates of an event into a JSON
 * template. ParseStart cuts fixed positions out of the text through Number, and Definition writes
 * the days back out through Day. Both work in UTC by way of UtcOf, so the machine's time zone has
 * no effect. Bad input comes back as an empty optional.
 */
#include "server/LiveEvent.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Json.h"
#include "engine/core/Parse.h"

namespace server {
namespace {

std::optional<int> Number(const std::string& text, std::size_t from, std::size_t length) {
  // Must precede substr, which throws when `from` lies past the end.
  if (from + length > text.size()) return std::nullopt;
  // Digits only: no sign.
  const std::string_view digits = std::string_view(text).substr(from, length);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return engine::ParseInteger<int>(digits);
}

std::tm UtcOf(LiveEvent::Clock::time_point t) {
  const std::time_t seconds = LiveEvent::Clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  return tm;
}

std::string Day(LiveEvent::Clock::time_point t) {
  const std::tm tm = UtcOf(t);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

}  // namespace

std::optional<LiveEvent::Clock::time_point> LiveEvent::ParseStart(const std::string& text,
                                                                  Clock::time_point now) {
  if (text == "now") return now;
  // A sign, one to six digits and a unit: "+2d" has size 3, so Number reads one digit from index
  // 1. The offset becomes 24 * 2 = 48 hours.
  if (text.size() >= 3 && text.size() <= 8 && (text[0] == '-' || text[0] == '+')) {
    const std::optional<int> amount = Number(text, 1, text.size() - 2);
    if (!amount) return std::nullopt;
    const char unit = text.back();
    if (unit != 'h' && unit != 'd') return std::nullopt;
    // Ten years either way; further would leave the clock's range.
    if (*amount < 0 || *amount > (unit == 'd' ? 3650 : 3650 * 24)) return std::nullopt;
    const std::chrono::hours offset((unit == 'd' ? 24 : 1) * static_cast<long>(*amount));
    return text[0] == '-' ? now - offset : now + offset;
  }
  // With these two lengths every fixed index below stays inside the text.
  if (text.size() != 10 && text.size() != 20) return std::nullopt;
  if (text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = Number(text, 0, 4), month = Number(text, 5, 2), day = Number(text, 8, 2);
  if (!year || !month || !day || *year < 1970 || *month < 1 || *month > 12 || *day < 1 || *day > 31)
    return std::nullopt;
  // The zeroed time fields make a plain date mean midnight UTC.
  std::tm tm{};
  tm.tm_year = *year - 1900;
  tm.tm_mon = *month - 1;
  tm.tm_mday = *day;
  if (text.size() == 20) {
    if (text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != 'Z') return std::nullopt;
    const auto h = Number(text, 11, 2), m = Number(text, 14, 2), s = Number(text, 17, 2);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
    tm.tm_hour = *h;
    tm.tm_min = *m;
    tm.tm_sec = *s;
  }
  const std::time_t seconds = timegm(&tm);
  // timegm rolls 31 February over into March: such a day is no day.
  if (UtcOf(Clock::from_time_t(seconds)).tm_mday != *day) return std::nullopt;
  return Clock::from_time_t(seconds);
}

std::optional<std::string> LiveEvent::Definition(const std::string& templateJson) const {
  std::optional<engine::Json> parsed = engine::ParseJson(templateJson);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  engine::Json& json = *parsed;
  const std::tm start = UtcOf(start_);
  // 9 March 2024 gives 20240000 + 300 + 9 = 20240309.
  json["op_id"] = (start.tm_year + 1900) * 10000 + (start.tm_mon + 1) * 100 + start.tm_mday;
  json["start_date"] = Day(start_);
  // Only the day of the end is kept: a start at 23:30 on 9 March plus 73 hours ends at 00:30 on
  // the 13th.
  json["end_date"] = Day(End());
  return json.dump(2);
}

}  // namespace server
