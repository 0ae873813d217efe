#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "tween/settings/TweenBase.h"

namespace game {

// Collects the tween components of an object and finds them by kind, in list order. The list
// outlives frames, so it holds refs: a tween destroyed since reads null and is skipped.
class TweenObject : public engine::Behaviour {
 public:
  std::vector<engine::Ref<TweenBase>> tweens;
  bool includeChildren = false;

  void Start() override;
  void SetupTweens();
  void SetupTweens2();
  const std::vector<engine::Ref<TweenBase>>& GetTweenList() const { return tweens; }
  // The first live tween of the kind, or nullptr; borrowed for the caller's call.
  TweenBase* GetTweenByType(Tweenums::TweenType tweenType) const;
  std::vector<TweenBase*> GetTweensByType(Tweenums::TweenType tweenType) const;

 protected:
  TweenObject() = default;
};

}  // namespace game
