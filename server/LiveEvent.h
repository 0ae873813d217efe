#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace server {

// The word-collection live event, dated by the server's clock: it starts at a
// given time (by default an hour before the server started) and ends three days
// after the server started, so a player always finds it running.
class LiveEvent {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr std::chrono::hours kLength{73};

  // start: "yyyy-MM-dd", "yyyy-MM-ddTHH:MM:SSZ" (UTC), or relative to now as
  // "-1h", "+2d", "now"; none when it is none of these.
  static std::optional<Clock::time_point> ParseStart(const std::string& text, Clock::time_point now);

  LiveEvent(Clock::time_point start) : start_(start) {}
  static LiveEvent StartedAnHourBefore(Clock::time_point now) {
    return LiveEvent(now - std::chrono::hours(1));
  }

  Clock::time_point Start() const { return start_; }
  Clock::time_point End() const { return start_ + kLength; }

  // The definition with its dates and id set: start_date and end_date (the
  // days, UTC, "yyyy-MM-dd") and op_id (the start day as yyyyMMdd, so every
  // event has an id of its own); none when the template is not a JSON object.
  std::optional<std::string> Definition(const std::string& templateJson) const;

 private:
  Clock::time_point start_;
};

}  // namespace server
