/*
 * Gathers tween components into a cached list that lookups scan, so a lookup before Start or a
 * setup call sees only what the list already held.
 */
#include "tween/TweenObject.h"

#include "engine/core/GameObject.h"

namespace game {

void TweenObject::Start() { SetupTweens(); }

void TweenObject::SetupTweens() {
  // A non-empty list is kept as it is, while an empty result is searched for again.
  if (!tweens.empty()) return;
  tweens = includeChildren ? gameObject()->GetComponentsInChildren<TweenBase>(true)
                           : gameObject()->GetComponents<TweenBase>();
}

void TweenObject::SetupTweens2() {
  if (!tweens.empty()) return;
  tweens = gameObject()->GetComponentsInChildren<TweenBase>(false);
}

TweenBase* TweenObject::GetTweenByType(Tweenums::TweenType tweenType) const {
  for (TweenBase* t : tweens)
    if (t && t->TweenType() == tweenType) return t;
  return nullptr;
}

std::vector<TweenBase*> TweenObject::GetTweensByType(Tweenums::TweenType tweenType) const {
  std::vector<TweenBase*> out;
  for (TweenBase* t : tweens)
    if (t && t->TweenType() == tweenType) out.push_back(t);
  return out;
}

}  // namespace game
