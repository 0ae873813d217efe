#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "tween/components/BounceTween.h"
#include "tween/sequences/ISequence.h"

namespace game {

// Two hops of one object: the first at once, the second half a second after the first one's
// upward move.
class DoubleBounceSequence : public engine::Behaviour, public ISequence {
 public:
  std::vector<engine::Ref<BounceTween>> bounceTweens;
  int bounceCount = 2;
  engine::TweenSequence sequence;
  float sequenceDelay = 0;
  float loopDelay = 0;
  int32_t sequenceID = 0;
  int32_t delayedID = 0;
  bool stopOnCompleteCall = false;
  VORNA_ISEQUENCE_FIELDS

  // Lists the object's first bounce bounceCount times (the list is refilled, not grown).
  void Enable() override;
  void Disable() override { Stop(true); }
  void Play() override;
  // Cancels the hops; a forced stop also puts the object back where it rested.
  void Stop(bool forceStop) override;
  void Restart() override;

  void OnEnable() override { Enable(); }
  void OnDisable() override { Disable(); }
};

}  // namespace game
