/*
 * Keeps one day's values and derives the cell's look from them. The key count and the greyed flag
 * together decide whether the button takes taps. GrayOutText(true) belongs after AddKeys or
 * UpdateDayNumber, because UpdateAppearance shows the check mark again from the key count alone.
 */
#include "daily/calendar/DailyDayGui.h"

#include <string>

#include "engine/core/Parse.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void DailyDayGui::Reset() {
  GrayOutText(false);
  if (dayText) dayText->gameObject()->SetActive(true);
  Show(keyImage, false);
  Show(checkmark, false);
  keyCount = 0;
  day = 0;
  numTries = 0;
  numOfContinues = 0;
  unlocked = false;
}

void DailyDayGui::AddKeys(int count) {
  keyCount = count;
  UpdateAppearance();
}

void DailyDayGui::UpdateAppearance() {
  // A negative count leaves the look as it was.
  if (keyCount < 0) return;
  // With 3 keys the cell shows the key and "3"; with 4 it shows the check mark, no number, and a
  // closed button.
  const bool some = keyCount >= 1 && keyCount < DailyDay::kMaxKeys;
  const bool finished = keyCount >= DailyDay::kMaxKeys;
  Show(keyImage, some);
  Show(checkmark, finished);
  if (keyCountText) keyCountText->SetText(some ? std::to_string(keyCount) : "");
  if (dayText) dayText->gameObject()->SetActive(keyCount == 0);
  // A day to come stays closed whatever its keys say (a clock set back).
  SetButtonEnabled(!finished && !greyed_);
}

void DailyDayGui::UpdateDayNumber(int yearMonth) {
  UpdateAppearance();
  if (!dayText || dayText->text().empty()) return;
  const std::optional<int> number = engine::ParseInteger<int>(dayText->text());
  // Empty or non-numeric text leaves day and boxDate unchanged.
  if (!number) return;
  day = *number;
  // Month code 202403 and day 7 give 20240300 + 7 = 20240307.
  boxDate = yearMonth * 100 + day;
}

void DailyDayGui::GrayOutText(bool greyed) {
  greyed_ = greyed;
  if (dayText) {
    engine::Color color = dayText->color();
    color.a = greyed ? 100.f / 255.f : 1.f;
    dayText->SetColor(color);
  }
  if (greyed) Show(checkmark, false);
  SetButtonEnabled(!greyed && keyCount < DailyDay::kMaxKeys);
}

void DailyDayGui::ToggleBorder(bool on) { Show(border, on); }

DailyDay DailyDayGui::Record() const {
  DailyDay record;
  record.Day = day;
  record.KeysEarned = keyCount;
  record.NumTries = numTries;
  record.Unlocked = unlocked;
  record.numOfContinues = numOfContinues;
  return record;
}

void DailyDayGui::SetButtonEnabled(bool on) {
  if (button) button->SetEnabled(on);
}

}  // namespace game
