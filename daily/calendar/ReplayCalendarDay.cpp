/*
 * Lights as many key toggles as the last selected day holds when the prompt is enabled, and
 * returns toggles and text to their unlit state when it is disabled.
 */
#include "daily/calendar/ReplayCalendarDay.h"

#include "daily/calendar/CalendarRules.h"
#include "daily/calendar/DailyDayGui.h"
#include "daily/calendar/DailyManager.h"

namespace game {

namespace {

void ShowBackground(engine::Toggle* toggle, bool on) {
  if (engine::Graphic* back = toggle->targetGraphic.get()) back->gameObject()->SetActive(on);
}

}  // namespace

void ReplayCalendarDay::OnEnable() {
  const DailyDayGui* day = DailyManager::lastSelectedObject.get();
  const int held = day ? day->keyCount : 0;
  for (int k = 0; k < static_cast<int>(keys.size()); ++k) {
    engine::Toggle* toggle = keys[static_cast<std::size_t>(k)].get();
    // Slots from held on are left as they are, relying on OnDisable to have turned them off: with
    // 2 keys, slots 0 and 1 light.
    if (!toggle || k >= held) continue;
    toggle->SetIsOn(true);
    ShowBackground(toggle, false);
  }
  if (keysleftText) keysleftText->SetText(CalendarRules::ReplayText(held));
}

void ReplayCalendarDay::OnDisable() {
  for (const engine::Ref<engine::Toggle>& ref : keys) {
    engine::Toggle* toggle = ref.get();
    if (!toggle) continue;
    toggle->SetIsOn(false);
    ShowBackground(toggle, true);
  }
  if (keysleftText) keysleftText->SetText(CalendarRules::kReplayFormat);
}

}  // namespace game
