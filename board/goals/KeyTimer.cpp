/*
 * Counts play time up and takes a key away as each loss time passes. While the timer runs, Update
 * adds the frame time, redraws the clock, then checks for a loss, which also redraws the circle
 * showing how much of the current key's period is left.
 */
#include "board/goals/KeyTimer.h"

#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"

namespace game {

void KeyTimer::InitializeTimer() {
  numOfKeys = 3;
  keyLostTimes.push_back(60);
  keyLostTimes.push_back(120);
  UpdateKeyText();
}

void KeyTimer::Update() {
  if (!timerRunning) return;
  timeValue += engine::Time::deltaTime;
  UpdateTimerText();
  CheckIfKeyLost();
}

void KeyTimer::UpdateKeyText() {
  if (engine::Text* text = keyAmount.get()) text->SetText(std::to_string(numOfKeys));
}

void KeyTimer::UpdateTimerText() {
  engine::Text* text = timerText.get();
  if (!text) return;
  const int seconds = static_cast<int>(timeValue);
  char shown[32];
  // Part seconds are cut off and minutes do not roll into hours: 75.9 shows as 01:15, 3600 as
  // 60:00.
  std::snprintf(shown, sizeof shown, "%02d:%02d", seconds / 60, seconds % 60);
  text->SetText(shown);
}

void KeyTimer::CheckIfKeyLost() {
  if (numOfKeys <= 1) return;
  // The keys left pick the loss time: 3 keys give entry 0 (60 s), 2 keys give entry 1 (120 s). At
  // most one key goes per call.
  const int next = 3 - numOfKeys;
  if (next >= 0 && next < static_cast<int>(keyLostTimes.size()) &&
      timeValue >= static_cast<float>(keyLostTimes[static_cast<std::size_t>(next)])) {
    --numOfKeys;
    ++index;
    if (engine::Text* text = keyAmount.get()) {
      // The count changes once the punch has swung past three quarters.
      engine::Ref<KeyTimer> self(this);
      // The callback runs on many updates; this shared flag lets only the first one past the mark
      // write the text.
      auto shownOnce = std::make_shared<bool>(false);
      engine::Tweens::Scale(text->gameObject(), {5, 5, 5}, 0.7f)
          .SetEase(engine::Ease::Punch)
          .SetOnUpdate([self, shownOnce](float value) {
            if (*shownOnce || value <= 0.75f) return;
            *shownOnce = true;
            if (KeyTimer* timer = self.get()) timer->UpdateKeyText();
          });
    } else {
      UpdateKeyText();
    }
  }
  AnimateCircle();
}

void KeyTimer::AnimateCircle() {
  if (numOfKeys <= 1) {
    if (engine::Image* circle = animatedCircle.get()) circle->SetEnabled(false);
    if (engine::Image* circle = baseCircle.get()) circle->SetEnabled(false);
    return;
  }
  const auto at = [this](int i) {
    return i >= 0 && i < static_cast<int>(keyLostTimes.size())
               ? static_cast<float>(keyLostTimes[static_cast<std::size_t>(i)])
               : 0.f;
  };
  // The circle drains from the last loss time to the next: at 90 s with 2 keys, p is 60 and q is
  // 120, so half remains.
  const float p = index > 0 ? at(index - 1) : 0.f;
  const float q = at(3 - numOfKeys);
  if (q <= p) return;
  if (engine::Image* circle = animatedCircle.get()) circle->SetFillAmount(1.f - (timeValue - p) / (q - p));
}

}  // namespace game
