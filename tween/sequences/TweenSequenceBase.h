#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"

namespace game {

class TranslateTween;

// The base of every scripted, multi-step animation sequence. A sequence's first frame runs
// Reset(), then ComponentSetup(), then TweenSetup(); Reset() therefore runs before the
// references are fetched and must accept empty ones.
class TweenSequenceBase : public engine::Behaviour {
 public:
  enum class Axis { X = 0, Y = 1, XY = 2, None = 3 };

  // Puts everything the sequence animates back into its starting state.
  virtual void Reset() = 0;

 protected:
  TweenSequenceBase() = default;
  virtual void ComponentSetup() = 0;
  virtual void TweenSetup() = 0;

  // Waits delay x index seconds of game time, then runs animations(index). Started once per
  // list item with the same delay, item k starts k x delay after the first; even index 0 runs
  // on the routine's next step, never inside the call.
  engine::Routine PlayListAnimationsWithDelay(int index, float delay, std::function<void(int)> animations);

  // Puts targetTarget on the line from the container's first child to its last (local
  // coordinates, proportion unclamped; z becomes 0), then rebuilds translateTween's move.
  void SetMidTargetLocalPosition(engine::Transform* container, engine::Transform* targetTarget, Axis axis,
                                 float proportion, TranslateTween* translateTween);
};

}  // namespace game
