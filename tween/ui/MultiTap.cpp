/*
 * Counts presses that follow each other closely and invokes the event when the count is reached; a
 * late press starts a new series.
 */
#include "tween/ui/MultiTap.h"

#include "engine/core/Time.h"

namespace game {

void MultiTap::ExecuteEvent() {
  tapEvent.Invoke();
  currentTapCount = 0;
  currentTapTime = 0;
}

void MultiTap::OnPointerDown(engine::PointerEventData& /*e*/) {
  const float now = engine::Time::timeSinceLevelLoad;
  if (currentTapCount != 0 && now - currentTapTime < timeBetweenTaps) {
    ++currentTapCount;
    // The window restarts with each press: at 0.5 s, presses at 1.0, 1.4 and 1.8 count as three.
    currentTapTime = now;
    if (currentTapCount >= tapCount) ExecuteEvent();
  } else {
    currentTapCount = 1;
    currentTapTime = now;
  }
}

}  // namespace game
