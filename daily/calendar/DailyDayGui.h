#pragma once
#include "daily/calendar/DailyDay.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// One cell of the calendar's grid: the day's values for the controller, and its look (the day
// number with no keys, a key with 1 to 3, a check mark once finished).
class DailyDayGui final : public engine::Behaviour {
 public:
  // Set in the scene.
  engine::Ref<engine::Text> dayText;
  engine::Ref<engine::GameObject> keyImage;
  engine::Ref<engine::Text> keyCountText;  // the keys held, on the key
  engine::Ref<engine::GameObject> checkmark;
  engine::Ref<engine::GameObject> border;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> cellImage;

  int keyCount = 0;
  int day = 0;      // day of the month; 0 for a blank cell
  int boxDate = 0;  // yyyyMMdd
  bool unlocked = false;
  int numTries = 0;
  int numOfContinues = 0;

  // Ungreyed, the day number shown, no keys, no values.
  void Reset();
  void AddKeys(int count);
  void UpdateAppearance();
  // The day and its date from the shown text and the month's code (year * 100 + month).
  void UpdateDayNumber(int yearMonth);
  // A day to come: its number faint and the cell closed to taps.
  void GrayOutText(bool greyed);
  bool IsGreyed() const { return greyed_; }
  void SelectDay(bool on) { ToggleBorder(on); }
  void ToggleBorder(bool on);
  // The cell as a day record of the month save.
  DailyDay Record() const;

 private:
  void SetButtonEnabled(bool on);
  bool greyed_ = false;
};

}  // namespace game
