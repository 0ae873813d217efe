#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace game {

class DailyManager;

// The calendar's grid: one month as 42 cells, Sunday first, from August 2022 to the current
// month. Today is highlighted, the days to come are greyed and closed to taps.
class Calendar final : public engine::Behaviour {
 public:
  // One cell as the calendar keeps it.
  struct Day {
    int dayNum = 0;  // 0 for the 1st; negative before it, the month's length or more after
    engine::Color dayColor;
    engine::Ref<engine::GameObject> obj;
    engine::Color filledCol, highlightCol;
  };

  // Set in the scene.
  engine::Color blankDayColor{1, 1, 1, 0};
  engine::Color filledDayColor{1, 1, 1, 1};
  engine::Color highlightedColor{1, 0.8f, 0.25f, 1};
  engine::Ref<engine::GameObject> backButton, forwardButton;
  int startingMonth = 8;  // of 2022
  std::vector<engine::Ref<engine::GameObject>> daysObj;
  engine::Ref<engine::Text> MonthAndYear;
  // The first-visit instructions, shown once (stored "dailyMax").
  engine::Ref<engine::GameObject> instructions;

  std::vector<Day> days;
  // The shown month's 1st. It outlives the scene, so a return from a daily level shows the
  // month its day was picked in.
  static engine::DateTime currDate;
  // The grid position of today's cell once the current month was filled; -1 before.
  int todaysDate = -1;

  void Start() override;
  // The first frame's work, once; the controller asks for it before its own first frame.
  void FirstFrame();
  void UpdateCalendar();
  void UpdateCalendar(int year, int month);
  // A negative direction goes one month back, any other one forward; then the month loads.
  void SwitchMonth(int direction);
  // The completed month's look: every cell emptied and closed.
  void CalendarClear();
  void CheckIfInstructionsRequired();
  // Whether the shown month is the current one.
  bool ShowsCurrentMonth() const;
  Day* Today() {
    return todaysDate >= 0 && todaysDate < static_cast<int>(days.size())
               ? &days[static_cast<std::size_t>(todaysDate)]
               : nullptr;
  }

 private:
  void UpdateNavigation();
  bool started_ = false;
};

}  // namespace game
