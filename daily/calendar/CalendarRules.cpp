/*
 * Works out where a month sits on the grid, whether the arrows may go further and which text to
 * show, from its arguments alone.
 */
#include "daily/calendar/CalendarRules.h"

#include "engine/core/DateTime.h"

namespace game {

CalendarRules::MonthGrid CalendarRules::Grid(int year, int month) {
  MonthGrid grid;
  // An invalid month keeps length 0, so InMonth is false for every position.
  if (!engine::DateTime::IsValidDate(year, month, 1)) return grid;
  grid.start = static_cast<int>(engine::DateTime(year, month, 1).GetDayOfWeek());
  grid.length = engine::DateTime::DaysInMonth(year, month);
  return grid;
}

bool CalendarRules::CanGoBack(int year, int month, int firstMonth) {
  return MonthIndex(year, month) > MonthIndex(kFirstYear, firstMonth);
}

bool CalendarRules::CanGoForward(int year, int month, int nowYear, int nowMonth) {
  return MonthIndex(year, month) < MonthIndex(nowYear, nowMonth);
}

std::string CalendarRules::LineUnderCalendar(bool currentMonth, int finishedDays, int today, bool completed) {
  // Comes before the completed test, so it wins when both hold.
  if (currentMonth && finishedDays == today) return "Come back tomorrow for a new challenge!";
  if (completed) return "Wow, you got all the keys for this month!";
  return "Tap a day to play. Collect Keys, unlock rewards!";
}

std::string CalendarRules::ReplayText(int keys) {
  static constexpr const char* kCounts[] = {"one key", "two keys", "three keys"};
  std::string text = kReplayFormat;
  // Also keeps the index inside kCounts: 2 keys read kCounts[1], "two keys".
  if (keys < 1 || keys > 3) return text;
  text.replace(text.find("{0}"), 3, kCounts[keys - 1]);
  return text;
}

}  // namespace game
