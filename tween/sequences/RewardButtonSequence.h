#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tweening/TweenSequence.h"
#include "tween/components/PolishTween.h"
#include "tween/components/PulseTween.h"
#include "tween/components/SparkleTween.h"

namespace game {

// A reward button's attention loop: a pulse, then a shine sweep, with sparkles beside them;
// after LoopDelay the next cycle is scheduled SequenceDelay later.
class RewardButtonSequence : public engine::Behaviour {
 public:
  engine::Ref<PolishTween> polishTween;
  engine::Ref<PulseTween> pulseTween;
  std::vector<engine::Ref<SparkleTween>> sparkleTweens;
  float SequenceDelay = 0.5f;
  float LoopDelay = 1.5f;
  engine::TweenSequence sequence;
  int32_t sequenceID = 0;
  int32_t delayedID = 0;
  bool stopOnCompleteCall = false;

  // Schedules one cycle SequenceDelay from now.
  void Play();
  void Stop(bool forceStop);
  // Stops and resets what the last cycle started and the call still pending, then plays.
  void RestartAnimation();

  void OnEnable() override { stopOnCompleteCall = false; }
  void OnDisable() override { Stop(true); }

 private:
  void BuildCycle();
  void StopEffects(bool reset);
};

}  // namespace game
