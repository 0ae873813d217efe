#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "engine/tweening/TweenSequence.h"
#include "tween/ui/Pointer.h"

namespace game {

// Shows a gesture: on every enabling the hand appears on the first target, hovers, glides over
// the others in turn at a constant speed and hovers on the last. It moves its own object, so
// the hand sits inside it.
class MovingPointer : public engine::Behaviour {
 public:
  engine::Ref<game::Pointer> Pointer;
  float HideBeforeBeginDelay = 0;
  float DelayBeforeMovement = 4;
  std::vector<engine::Ref<engine::Transform>> Targets;
  float speed = 3;  // world units per second

  void OnEnable() override;
  // A glide still running would otherwise drag the object on while it is hidden or re-enabled.
  void OnDisable() override;
  void SetWithTransformsAndPlay(const std::vector<engine::Ref<engine::Transform>>& newTargets,
                                float delayStart);
  // Works on its own copy of the points: the caller's list stays as it was.
  void SetWithWorldPositionsAndPlay(std::vector<engine::Vector3> newPositions, float delayStart);

 private:
  engine::Routine waitForRedraw();
  engine::Routine hideBeforeDelay(std::vector<engine::Vector3> points, float delayStart);
  engine::Routine delayedStart(std::vector<engine::Vector3> points, float delayStart);
  void SetHandShown(bool shown);
  engine::TweenSequence glide_;
};

}  // namespace game
