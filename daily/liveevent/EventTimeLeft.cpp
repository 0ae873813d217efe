/*
 * Rounds a remaining time up to whole minutes and prints it as hours and minutes.
 */
#include "daily/liveevent/EventTimeLeft.h"

#include <string>

namespace game {

EventTimeLeft EventTimeLeft::Of(engine::TimeSpan left) {
  if (left.ticks <= 0) return {};
  EventTimeLeft shown{left.Hours(), left.Minutes()};
  if (left.Seconds() > 0) shown.minutes += 1;
  // For 1 d 2 h 59 min 10 s the 60 carries to 3 hours, then the day makes 27.
  if (shown.minutes == 60) {
    shown.hours += 1;
    shown.minutes = 0;
  }
  shown.hours += left.Days() * 24;
  return shown;
}

std::string EventTimeLeft::Text() const {
  return std::to_string(hours) + "H " + std::to_string(minutes) + "M";
}

}  // namespace game
