#pragma once
#include "engine/core/DateTime.h"

namespace game {

// The time left of a live event as its icon and popup show it: hours and minutes, a part-minute
// counted whole ("5H 0M" for 4 h 59 min 30 s).
struct EventTimeLeft {
  int hours = 0;
  int minutes = 0;

  // Nothing left, or less, is 0 hours 0 minutes.
  static EventTimeLeft Of(engine::TimeSpan left);
  // "5H 0M".
  std::string Text() const;
  bool operator==(const EventTimeLeft&) const = default;
};

}  // namespace game
