#pragma once
#include <string>

namespace game {

// The calendar's arithmetic, without a scene: where a month sits on the grid of 6 weeks,
// which months can be shown, and the texts that follow from the keys.
class CalendarRules {
 public:
  static constexpr int kCells = 42;  // 6 rows of 7 days, Sunday first
  // The first month that can be shown.
  static constexpr int kFirstYear = 2022;
  static constexpr int kFirstMonth = 8;

  struct MonthGrid {
    int start = 0;   // grid position of the 1st (its weekday, Sunday 0)
    int length = 0;  // days in the month
    // The day index of a grid position: 0 for the 1st, negative before it, length or more after.
    int DayNum(int position) const { return position - start; }
    bool InMonth(int position) const { return position >= start && position < start + length; }
  };
  static MonthGrid Grid(int year, int month);

  // Months compared as year * 12 + month, so a clock before the first month never lets the
  // player run back without end.
  static int MonthIndex(int year, int month) { return year * 12 + (month - 1); }
  static bool CanGoBack(int year, int month, int firstMonth = kFirstMonth);
  static bool CanGoForward(int year, int month, int nowYear, int nowMonth);

  // yyyyMMdd as a number.
  static int BoxDate(int year, int month, int day) { return (year * 100 + month) * 100 + day; }

  // The line under the calendar.
  static std::string LineUnderCalendar(bool currentMonth, int finishedDays, int today, bool completed);
  // The replay prompt's text for a day that holds 1 to 3 keys; the bare format otherwise.
  static constexpr const char* kReplayFormat = "Last time you played,\nyou collected {0}.";
  static std::string ReplayText(int keys);
};

}  // namespace game
