/*
 * Gives animation sequences two shared helpers: a delayed start for staggered list items, and the
 * placing of a waypoint part of the way along a line.
 */
#include "tween/sequences/TweenSequenceBase.h"

#include "engine/core/Log.h"
#include "tween/components/TranslateTween.h"

namespace game {

engine::Routine TweenSequenceBase::PlayListAnimationsWithDelay(int index, float delay,
                                                               std::function<void(int)> animations) {
  // With a delay of 0.2, index 3 waits 0.6 s. The action is taken by value because it must survive
  // this wait.
  co_await engine::WaitForSeconds{delay * static_cast<float>(index)};
  if (animations) animations(index);
}

void TweenSequenceBase::SetMidTargetLocalPosition(engine::Transform* container,
                                                  engine::Transform* targetTarget, Axis axis,
                                                  float proportion, TranslateTween* translateTween) {
  // A container without waypoints has no line to place the target on.
  if (!container || container->childCount() == 0 || !targetTarget) {
    engine::Debug::LogWarning("Mid waypoint not placed: no container with waypoints, or no target");
    return;
  }
  const engine::Vector3 first = container->GetChild(0)->localPosition();
  const engine::Vector3 last = container->GetChild(container->childCount() - 1)->localPosition();
  const engine::Vector3 own = targetTarget->localPosition();
  // From 100 to 300, a proportion of 0.25 gives 150 and 1.5 gives 400, past the end. The target's
  // parent must share the container's space for the point to lie on the line. With a single child,
  // the result is that child's position.
  const float x = first.x + (last.x - first.x) * proportion;
  const float y = first.y + (last.y - first.y) * proportion;
  switch (axis) {
    case Axis::X:
      targetTarget->SetLocalPosition({x, own.y, 0});
      break;
    case Axis::Y:
      targetTarget->SetLocalPosition({own.x, y, 0});
      break;
    case Axis::XY:
      targetTarget->SetLocalPosition({x, y, 0});
      break;
    default:
      engine::Debug::LogWarning("This isn't supposed to happen.");
      break;
  }
  // Also runs after the unsupported axis warning, when the target has not moved.
  if (translateTween) translateTween->InitBody();
}

}  // namespace game
