#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TweenObject.h"
#include "tween/components/XYTranslateTween.h"

namespace game {

// A board row's part of the hammer: the row holder shakes sideways and pulses when the hammer
// strikes one of its boxes. The holder is the row object's parent unless the scene names one.
class GameRowTweenObject final : public TweenObject {
 public:
  using Action = std::function<void()>;

  void Start() override;
  void AssignHammerTweens();
  void AssignZodezazTweens() {}
  void AssignFanTweens() {}
  engine::GameObject* GetRowHolderObject() const;
  // The row holder's place among its siblings.
  int GetIndex() const;
  int GetActiveLetterBoxCount() const;
  // The nearest vertical layout group at the row or above it: off while the holder shakes, so
  // the layout does not pull it back mid-shake.
  void ToggleParentVerticalLayoutGroup(bool value);
  void PlayRowHolderImpactShake(Action start, Action complete);
  void PlayRowHolderImpactPulse(Action start, Action complete);
  // Stops both and puts the holder back where the shake found it, at its full size.
  void RestoreRowHolder();

  engine::Ref<engine::GameObject> rowHolder;
  engine::Ref<XYTranslateTween> hammerRowHolderImpactShake;
  engine::Ref<ScaleTweenSO> hammerRowHolderImpactPulse;

 private:
  engine::Vector3 restLocalPosition_{};
  bool shaking_ = false;
};

}  // namespace game
