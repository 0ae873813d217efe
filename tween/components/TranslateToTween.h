#pragma once
#include <memory>

#include "engine/core/Transform.h"
#include "tween/settings/TweenBase.h"
#include "tween/settings/TweenSettings.h"

namespace game {

// Moves go to a target element, following it while it moves, or to the asset's end vector.
class TranslateToTween : public TweenBase {
 public:
  engine::Ref<engine::Transform> target;
  std::shared_ptr<TranslateToTweenSettings> translateToTweenSettings;
  engine::UIEvent<> onCompleteEvent;
  engine::UIEvent<> onStartEvent;
  engine::TweenHandle translateToTween;
  int32_t translateToTweenID = 0;

  Tweenums::TweenType TweenType() const override { return Tweenums::TranslateTo; }
  using TweenBase::Play;
  void Play() override { TranslateTo(); }
  void Stop(bool reset) override { StopTranslateTo(reset); }
  engine::TweenHandle TranslateTo();
  void StopTranslateTo(bool reset);
  // These write into the shared asset too: every user of it sees the change.
  void SetTarget(engine::Transform* newTarget);
  void SetTargetVector(engine::Vector3 targetVector);
  void RemoveTarget();

 protected:
  void Init() override;
  void Disable() override { StopTranslateTo(true); }

 private:
  void PlaceAtStartVector();
};

}  // namespace game
