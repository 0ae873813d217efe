#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A time-based key display: three keys, one lost at 60 s and another at 120 s of play.
class KeyTimer final : public engine::Behaviour {
 public:
  void Update() override;

  void InitializeTimer();
  void StartTimer() { timerRunning = true; }
  void StopTimer() { timerRunning = false; }
  void UpdateKeyText();
  void UpdateTimerText();
  void CheckIfKeyLost();
  void AnimateCircle();
  float GetTimerValue() const { return timeValue; }
  int GetNumOfKeys() const { return numOfKeys; }

  engine::Ref<engine::Image> animatedCircle;
  engine::Ref<engine::Image> baseCircle;
  engine::Ref<engine::Text> keyAmount;
  engine::Ref<engine::Text> timerText;
  int numOfKeys = 0;
  float timeValue = 0.f;
  std::vector<int> keyLostTimes;
  bool timerRunning = false;
  int index = 0;
};

}  // namespace game
