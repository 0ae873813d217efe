#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "tween/components/BounceTween.h"
#include "tween/components/ShakeTween.h"
#include "tween/sequences/ISequence.h"

namespace game {

// A suitcase's attention loop: a shake, a rest of loopDelay, and the next cycle sequenceDelay later.
class SuitcaseShakeSequence : public engine::Behaviour, public ISequence {
 public:
  engine::Ref<BounceTween> bounceTween;  // kept for the scene's wiring; not used
  engine::Ref<ShakeTween> shakeTween;
  engine::TweenSequence sequence;
  float sequenceDelay = 0;
  float loopDelay = 0;
  int32_t sequenceID = 0;
  int32_t delayedID = 0;
  bool stopOnCompleteCall = false;
  VORNA_ISEQUENCE_FIELDS

  void Enable() override { stopOnCompleteCall = false; }
  void Disable() override { Stop(true); }
  void Play() override;
  void Stop(bool forceStop) override;
  void Restart() override;

  void OnEnable() override { Enable(); }
  void OnDisable() override { Disable(); }

 private:
  void BuildCycle();
};

}  // namespace game
