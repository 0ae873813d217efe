/*
 * Runs the figure's two walks as tweens. Both take a target through NextTarget, cancel what the
 * figure was still doing, put it at its start in full size and show it. The tweens of a walk are
 * created together, and the delay on the last one makes the pause at the target. When that last
 * tween ends, Hide switches the figure off.
 */
#include "level/powerups/AnimateRevaved.h"

#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"

namespace game {

namespace {

// kStay counts from the start of the walk, not from the arrival: the figure arrives at 1 s, waits
// until 1.5 s and is hidden at 2.5 s.
constexpr float kWalk = 1.f;
constexpr float kStay = 1.5f;

}  // namespace

bool AnimateRevaved::NextTarget() {
  if (targets.empty()) return false;
  // An index out of range starts over at 0. With three targets, index 2 gives the last one and
  // leaves (2 + 1) % 3 = 0 for the next call.
  if (currentIndex < 0 || currentIndex >= static_cast<int>(targets.size())) currentIndex = 0;
  target = targets[static_cast<std::size_t>(currentIndex)];
  currentIndex = (currentIndex + 1) % static_cast<int>(targets.size());
  return static_cast<bool>(target);
}

void AnimateRevaved::AnimateToTarget() {
  engine::GameObject* figure = revaved.get();
  if (!figure || !NextTarget() || !startSpline || !endSpline) return;
  const engine::Vector3 aim = target->position();
  const float height = aim.y - adjustment;
  startSpline->SetPosition({startSpline->position().x, height, 0});
  endSpline->SetPosition({endSpline->position().x, height, 0});
  engine::Tweens::CancelAll(figure);
  // A walk from the deck ends at scale zero, so the full size has to be put back here.
  figure->transform().SetLocalScale({1, 1, 1});
  figure->transform().SetPosition({startSpline->position().x, height, 0});
  figure->SetActive(true);
  engine::Tweens::MoveX(figure, aim.x, kWalk);
  engine::Ref<AnimateRevaved> self(this);
  engine::Tweens::Move(figure, endSpline->position(), kWalk).SetDelay(kStay).SetOnComplete([self] {
    if (AnimateRevaved* walk = self.get()) walk->Hide();
  });
  engine::Debug::Log("ANIMATION COMPLETE");
}

void AnimateRevaved::AnimateFromDeck() {
  engine::GameObject* figure = revaved.get();
  if (!figure || !NextTarget() || !deckPos) return;
  const engine::Vector3 aim = target->position();
  engine::Tweens::CancelAll(figure);
  figure->transform().SetPosition(deckPos->position());
  figure->transform().SetLocalScale({1, 1, 1});
  figure->SetActive(true);
  engine::Tweens::Move(figure, {aim.x, aim.y - adjustment, 0}, kWalk);
  engine::Ref<AnimateRevaved> self(this);
  engine::Tweens::Scale(figure, {0, 0, 0}, kWalk).SetDelay(kStay).SetOnComplete([self] {
    if (AnimateRevaved* walk = self.get()) walk->Hide();
  });
}

void AnimateRevaved::Hide() {
  if (engine::GameObject* figure = revaved.get()) figure->SetActive(false);
}

}  // namespace game
