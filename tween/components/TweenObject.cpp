/*
 * Gathers tween components into a list and answers lookups by kind from it; until the list is
 * filled, lookups find nothing.
 */
#include "tween/components/TweenObject.h"

#include "engine/core/GameObject.h"

namespace game {
namespace {

std::vector<engine::Ref<TweenBase>> Refs(const std::vector<TweenBase*>& found) {
  return {found.begin(), found.end()};
}

}  // namespace

void TweenObject::Start() { SetupTweens(); }

void TweenObject::SetupTweens() {
  // A filled list is kept, so tweens added later are missed until it is cleared. An empty one is
  // searched for again.
  if (!tweens.empty()) return;
  tweens = Refs(includeChildren ? gameObject()->GetComponentsInChildren<TweenBase>(true)
                                : gameObject()->GetComponents<TweenBase>());
}

void TweenObject::SetupTweens2() {
  if (!tweens.empty()) return;
  // Searches the children whatever includeChildren says, and passes false where SetupTweens passes
  // true.
  tweens = Refs(gameObject()->GetComponentsInChildren<TweenBase>(false));
}

TweenBase* TweenObject::GetTweenByType(Tweenums::TweenType tweenType) const {
  for (const auto& ref : tweens)
    if (TweenBase* t = ref.get(); t && t->TweenType() == tweenType) return t;
  return nullptr;
}

std::vector<TweenBase*> TweenObject::GetTweensByType(Tweenums::TweenType tweenType) const {
  std::vector<TweenBase*> out;
  for (const auto& ref : tweens)
    if (TweenBase* t = ref.get(); t && t->TweenType() == tweenType) out.push_back(t);
  return out;
}

}  // namespace game
