/*
 * Bounces a row of dots one after another in an endless coroutine, from a rest height measured
 * once off the first dot.
 */
#include "level/powerups/ThinkingDotAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweening/Tweens.h"

namespace game {

void ThinkingDotAnimation::Start() {
  if (measured_ || dots.empty() || !dots.front()) return;
  restHeight_ = dots.front()->transform().localPosition().y;
  measured_ = true;
}

void ThinkingDotAnimation::StartAnim() {
  // Measures here too, since StopAnim below moves the dots to restHeight_.
  Start();
  StopAnim();
  loop_ = StartCoroutine(Loop());
}

void ThinkingDotAnimation::StopAnim() {
  if (!loop_.isDone()) StopCoroutine(loop_);
  for (const engine::Ref<engine::Text>& dot : dots) {
    engine::Text* d = dot.get();
    if (!d) continue;
    engine::Tweens::CancelAll(d->gameObject());
    const engine::Vector3 at = d->transform().localPosition();
    d->transform().SetLocalPosition({at.x, restHeight_, 0});
  }
}

engine::Routine ThinkingDotAnimation::Loop() {
  for (;;) {
    co_await engine::WaitForSeconds{2.f};
    for (const engine::Ref<engine::Text>& dot : dots) {
      // With three dots, bounces start at 2.0, 2.1 and 2.2 seconds and the next round at 4.3; an
      // empty entry still takes its 0.1.
      if (engine::Text* d = dot.get())
        engine::Tweens::MoveLocalY(d->gameObject(), restHeight_ + 30.f, 1.f).SetEase(engine::Ease::Punch);
      co_await engine::WaitForSeconds{0.1f};
    }
  }
}

}  // namespace game
