#pragma once
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace game {

// The arithmetic of a countdown, apart from the component that holds one.
struct TimerRules {
  // How many times the expiry actions run for a timer found with this much left (zero or
  // less): the whole lengths it is overdue, and at least once. A length of zero or less ends once.
  static int ExpiryCalls(engine::TimeSpan remaining, int lengthSeconds);

  // "hh:mm:ss" from one hour left, else "mm:ss"; with split formatting "01h 05m 03s" and
  // "04m 07s". Hours count the whole remaining time, days included.
  static std::string ClockText(engine::TimeSpan remaining, bool splitFormatting);

  // "95m" from one minute left (total minutes), else "42s"; nothing once the time is up.
  static std::optional<std::string> RewardText(engine::TimeSpan remaining);
};

}  // namespace game
