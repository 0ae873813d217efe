/*
 * Declares a scaling component whose Play and Stop forward to Scale and StopScale, which share the
 * stored handle and id.
 */
#pragma once
#include <memory>

#include "tween/settings/TweenBase.h"
#include "tween/settings/TweenSettings.h"

namespace game {

// Scales go, from a shared settings asset.
class ScaleTweenSO : public TweenBase {
 public:
  std::shared_ptr<ScaleTweenSettings> scaleTweenSettings;
  engine::UIEvent<> onStartEvent;
  engine::UIEvent<> onCompleteEvent;
  engine::TweenHandle scaleTween;
  int32_t scaleTweenID = 0;

  Tweenums::TweenType TweenType() const override { return Tweenums::Scale; }
  using TweenBase::Play;
  void Play() override { Scale(); }
  void Stop(bool reset) override { StopScale(reset); }
  engine::TweenHandle Scale();
  void StopScale(bool reset);

 protected:
  void Init() override;
  void Disable() override { StopScale(true); }

 private:
  // Reads the settings without a check, so it may be called only after testing them for null.
  void ApplyMinScale();
};

}  // namespace game
