/*
 * Plays a chain of coroutines that ends in a tween sequence. Enabling hides the hand and waits,
 * then the targets are turned into world points and the object jumps to the first. The hand is
 * shown and hovers through the delay before the glide is built. Points are handed on by value, so
 * targets that move later do not change the path.
 */
#include "tween/ui/MovingPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"

namespace game {

void MovingPointer::SetHandShown(bool shown) {
  if (Pointer) Pointer->gameObject()->SetActive(shown);
}

void MovingPointer::OnEnable() {
  SetHandShown(false);
  StartCoroutine(waitForRedraw());
}

void MovingPointer::OnDisable() {
  // The glide is a tween sequence, not a coroutine, so it is cancelled separately from the waits.
  glide_.Cancel();
  StopAllCoroutines();
}

engine::Routine MovingPointer::waitForRedraw() {
  // The screen's layout settles first.
  co_await engine::WaitForSeconds{1};
  SetWithTransformsAndPlay(Targets, DelayBeforeMovement);
}

void MovingPointer::SetWithTransformsAndPlay(const std::vector<engine::Ref<engine::Transform>>& newTargets,
                                             float delayStart) {
  std::vector<engine::Vector3> positions;
  positions.reserve(newTargets.size());
  // Targets that no longer exist are left out, and the path joins the remaining ones.
  for (auto& t : newTargets)
    if (t) positions.push_back(t->position());
  SetWithWorldPositionsAndPlay(std::move(positions), delayStart);
}

void MovingPointer::SetWithWorldPositionsAndPlay(std::vector<engine::Vector3> newPositions,
                                                 float delayStart) {
  if (!newPositions.empty()) transform().SetPosition(newPositions.front());
  StartCoroutine(hideBeforeDelay(std::move(newPositions), delayStart));
}

engine::Routine MovingPointer::hideBeforeDelay(std::vector<engine::Vector3> points, float delayStart) {
  co_await engine::WaitForSeconds{HideBeforeBeginDelay};
  SetHandShown(true);
  StartCoroutine(delayedStart(std::move(points), delayStart));
}

engine::Routine MovingPointer::delayedStart(std::vector<engine::Vector3> points, float delayStart) {
  if (Pointer) Pointer->PlayHovering(true);
  co_await engine::WaitForSeconds{delayStart};
  if (Pointer) Pointer->PlayHovering(false);
  engine::Vector3 previous = transform().position();
  // The first point is where the object already stands, so it serves only as the start of the
  // first leg.
  if (!points.empty()) {
    previous = points.front();
    points.erase(points.begin());
  }
  // The negated test also catches NaN. The legs then take 0 seconds, which avoids dividing by
  // zero.
  if (!(speed > 0)) engine::Debug::LogWarning("MovingPointer: a speed of zero or less; the hand jumps");
  glide_.Cancel();
  glide_ = engine::Tweens::Sequence(gameObject());
  for (const engine::Vector3& p : points) {
    // Time follows distance to keep the speed constant: 6 units at speed 3 take 2 seconds.
    const float time = speed > 0 ? engine::Vector3::Distance(previous, p) / speed : 0.f;
    glide_.Append(engine::Tweens::Move(gameObject(), p, time).SetEase(engine::Ease::OutSine));
    previous = p;
  }
  engine::Ref<game::Pointer> hand = Pointer;
  glide_.AppendCallback([hand] {
    if (hand) hand->PlayHovering(true);
  });
}

}  // namespace game
