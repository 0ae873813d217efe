#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "tween/TweenBase.h"

namespace game {

// Collects the tween components of an object and finds them by kind, in list order.
class TweenObject : public engine::Behaviour {
 public:
  std::vector<TweenBase*> tweens;
  bool includeChildren = false;

  void Start() override;
  void SetupTweens();
  void SetupTweens2();
  const std::vector<TweenBase*>& GetTweenList() const { return tweens; }
  TweenBase* GetTweenByType(Tweenums::TweenType tweenType) const;
  std::vector<TweenBase*> GetTweensByType(Tweenums::TweenType tweenType) const;

 protected:
  TweenObject() = default;
};

}  // namespace game
