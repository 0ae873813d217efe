#include "app/economy/TimerRules.h"

#include <algorithm>

#include <cstdint>

#include <fmt/format.h>

namespace game {

int TimerRules::ExpiryCalls(engine::TimeSpan remaining, int lengthSeconds) {
  // A timer of no length ends once rather than dividing by zero.
  if (lengthSeconds <= 0) return 1;
  // Whole seconds past the end, in whole lengths: once below two lengths, k times for k to k+1.
  int64_t overdue = remaining.ticks < 0 ? -remaining.ticks / engine::TimeSpan::TicksPerSecond : 0;
  int64_t calls = std::max<int64_t>(1, overdue / lengthSeconds);
  // A clock moved by years must not run the actions without end.
  constexpr int64_t kMaxCalls = 1'000'000;
  return static_cast<int>(calls > kMaxCalls ? kMaxCalls : calls);
}

std::string TimerRules::ClockText(engine::TimeSpan remaining, bool splitFormatting) {
  // A timer read just past its end shows zero, never a negative clock.
  int64_t total = remaining.ticks > 0 ? remaining.ticks / engine::TimeSpan::TicksPerSecond : 0;
  int64_t hours = total / 3600;
  int64_t minutes = (total / 60) % 60;
  int64_t seconds = total % 60;
  if (hours >= 1) {
    return splitFormatting ? fmt::format("{:02}h {:02}m {:02}s", hours, minutes, seconds)
                           : fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
  }
  return splitFormatting ? fmt::format("{:02}m {:02}s", minutes, seconds)
                         : fmt::format("{:02}:{:02}", minutes, seconds);
}

std::optional<std::string> TimerRules::RewardText(engine::TimeSpan remaining) {
  if (remaining.TotalSeconds() <= 0) return std::nullopt;
  auto minutes = static_cast<int64_t>(remaining.TotalMinutes());
  if (minutes >= 1) return fmt::format("{}m", minutes);
  return fmt::format("{}s", remaining.Seconds());
}

}  // namespace game
