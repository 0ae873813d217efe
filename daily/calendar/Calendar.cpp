/*
 * Fills the grid with one month and moves between months. FirstFrame picks the month,
 * UpdateCalendar rewrites the cells and then marks today, and SwitchMonth changes the month,
 * redraws and has the controller load that month's record. currDate is the one source for what is
 * shown; days mirrors daysObj position by position and is made at the first fill.
 */
#include "daily/calendar/Calendar.h"

#include <algorithm>
#include <string>

#include "app/startup/AppManager.h"
#include "daily/calendar/CalendarRules.h"
#include "daily/calendar/DailyDayGui.h"
#include "daily/calendar/DailyManager.h"
#include "daily/calendar/MonthNames.h"
#include "engine/core/Clock.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "platform/settings/SettingsStore.h"

namespace game {

engine::DateTime Calendar::currDate;

namespace {

// Initializing this constant is what registers the callback. It puts currDate back to its default,
// which FirstFrame takes as no month picked yet.
const bool kRegistered = engine::StaticState::Register("Calendar", [] { Calendar::currDate = {}; });

// Exact comparison works because the colours compared are copies of the same fields, not results
// of arithmetic.
bool SameColor(engine::Color a, engine::Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

engine::DateTime FirstOf(engine::DateTime date) { return engine::DateTime(date.Year(), date.Month(), 1); }

}  // namespace

void Calendar::Start() { FirstFrame(); }

void Calendar::FirstFrame() {
  if (started_) return;
  started_ = true;
  // A plain entry shows the current month; a return from a daily level the one it was picked in.
  const bool returning = DailyManager::keysEarned != 0 || AppManager::quittingDaily;
  // Ticks of 0 mean no month was ever shown, so even a return from a level falls back to the
  // current month.
  if (!returning || currDate.Ticks() == 0) currDate = FirstOf(engine::Clock::Now());
  UpdateCalendar();
  CheckIfInstructionsRequired();
}

void Calendar::UpdateCalendar() { UpdateCalendar(currDate.Year(), currDate.Month()); }

void Calendar::UpdateCalendar(int year, int month) {
  // An invalid month leaves the shown one and its cells as they are.
  if (!engine::DateTime::IsValidDate(year, month, 1)) return;
  currDate = engine::DateTime(year, month, 1);
  if (MonthAndYear) MonthAndYear->SetText(MonthNames::Title(year, month));
  const CalendarRules::MonthGrid grid = CalendarRules::Grid(year, month);
  // March 2023 becomes 202303.
  const int code = year * 100 + month;
  if (DailyManager* manager = DailyManager::i.get())
    manager->SetMaxProgressBar(DailyDay::kMaxKeys * grid.length);

  // Runs at the first fill only, so the filled and highlight colours must be set before it; later
  // changes don't reach these copies.
  if (days.empty()) {
    for (const engine::Ref<engine::GameObject>& obj : daysObj) {
      Day day;
      day.obj = obj;
      day.filledCol = filledDayColor;
      day.highlightCol = highlightedColor;
      days.push_back(day);
    }
  }
  for (int i = 0; i < static_cast<int>(days.size()); ++i) {
    Day& day = days[static_cast<std::size_t>(i)];
    engine::GameObject* obj = day.obj.get();
    if (!obj) continue;
    // March 2023 starts on a Wednesday, so start is 3 and length 31: position 2 has dayNum -1 and
    // is blank, 3 shows "1", 33 shows "31", and 34 is outside again.
    const bool inMonth = grid.InMonth(i);
    day.dayColor = inMonth ? filledDayColor : blankDayColor;
    day.dayNum = grid.DayNum(i);
    DailyDayGui* cell = obj->GetComponent<DailyDayGui>();
    if (cell) {
      cell->Reset();
      if (cell->cellImage) cell->cellImage->SetColor(day.dayColor);
      if (cell->button) cell->button->SetInteractable(inMonth);
      // The number follows the colour, so blankDayColor must differ from the other two or cells
      // outside the month would get numbers.
      const bool numbered =
          SameColor(day.dayColor, day.filledCol) || SameColor(day.dayColor, day.highlightCol);
      if (cell->dayText) cell->dayText->SetText(numbered ? std::to_string(day.dayNum + 1) : "");
      cell->UpdateDayNumber(code);
    }
  }

  // Stays -1 for any month but the current one, which makes Today() return null.
  todaysDate = -1;
  const engine::DateTime now = engine::Clock::Now();
  if (now.Year() == year && now.Month() == month) {
    const int today = now.Day() - 1;
    // On 15 March 2023, today is 14 and the position 3 + 14 = 17.
    todaysDate = grid.start + today;
    if (Day* day = Today()) {
      day->dayColor = highlightedColor;
      if (DailyDayGui* cell = day->obj ? day->obj->GetComponent<DailyDayGui>() : nullptr;
          cell && cell->cellImage)
        cell->cellImage->SetColor(highlightedColor);
    }
    for (Day& day : days) {
      // Cells past the month's end have a dayNum of its length or more, so they are greyed as
      // well, though they hold no text.
      if (day.dayNum <= today || !day.obj) continue;
      if (DailyDayGui* cell = day.obj->GetComponent<DailyDayGui>()) cell->GrayOutText(true);
    }
  }
  UpdateNavigation();
}

void Calendar::SwitchMonth(int direction) {
  // Never past either end, whatever the device's clock says.
  const engine::DateTime now = engine::Clock::Now();
  const int last = CalendarRules::MonthIndex(now.Year(), now.Month());
  // The min keeps first from passing last when the clock is set before the starting month;
  // std::clamp is undefined with its bounds reversed.
  const int first = std::min(CalendarRules::MonthIndex(CalendarRules::kFirstYear, startingMonth), last);
  const int shown = CalendarRules::MonthIndex(currDate.Year(), currDate.Month()) + (direction < 0 ? -1 : 1);
  const int target = std::clamp(shown, first, last);
  // Undoes MonthIndex: one step on from December 2022 is 24276, which gives year 2023 and
  // remainder 0, so January.
  currDate = engine::DateTime(target / 12, target % 12 + 1, 1);
  UpdateCalendar();
  // Comes after the redraw, so the month's record meets cells already reset for it.
  if (DailyManager* manager = DailyManager::i.get()) manager->LoadMonth();
}

void Calendar::UpdateNavigation() {
  const engine::DateTime now = engine::Clock::Now();
  if (backButton)
    backButton->SetActive(CalendarRules::CanGoBack(currDate.Year(), currDate.Month(), startingMonth));
  if (forwardButton)
    forwardButton->SetActive(
        CalendarRules::CanGoForward(currDate.Year(), currDate.Month(), now.Year(), now.Month()));
}

// Touches the cells' look alone; currDate and days stay, so the next UpdateCalendar brings the
// month back.
void Calendar::CalendarClear() {
  for (Day& day : days) {
    engine::GameObject* obj = day.obj.get();
    DailyDayGui* cell = obj ? obj->GetComponent<DailyDayGui>() : nullptr;
    if (!cell) continue;
    if (cell->cellImage) cell->cellImage->SetColor(filledDayColor);
    if (cell->dayText) cell->dayText->SetText("");
    cell->Reset();
    if (cell->button) cell->button->SetInteractable(false);
  }
}

void Calendar::CheckIfInstructionsRequired() {
  if (platform::Prefs::HasKey("dailyMax")) return;
  // Stored at once: a visit left before the instructions show still counts as seen.
  platform::Prefs::SetInt("dailyMax", 1);
  platform::Prefs::Save();
  if (instructions) instructions->SetActive(true);
}

bool Calendar::ShowsCurrentMonth() const {
  const engine::DateTime now = engine::Clock::Now();
  return currDate.Year() == now.Year() && currDate.Month() == now.Month();
}

}  // namespace game
