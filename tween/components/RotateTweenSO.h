/*
 * Declares a z rotation component whose Play and Stop forward to Rotate and StopRotate, which
 * share the stored handle and id.
 */
#pragma once
#include <memory>

#include "tween/settings/TweenBase.h"
#include "tween/settings/TweenSettings.h"

namespace game {

// Turns go about its local z axis, from a shared settings asset.
class RotateTweenSO : public TweenBase {
 public:
  std::shared_ptr<RotateTweenSettings> rotateTweenSettings;
  engine::UIEvent<> onStartEvent;
  engine::UIEvent<> onCompleteEvent;
  engine::TweenHandle rotateTween;
  int32_t rotateTweenID = 0;

  Tweenums::TweenType TweenType() const override { return Tweenums::Rotate; }
  using TweenBase::Play;
  void Play() override { Rotate(); }
  void Stop(bool reset) override { StopRotate(reset); }
  engine::TweenHandle Rotate();
  void StopRotate(bool reset);

 protected:
  void Init() override;
  void Disable() override { StopRotate(true); }

 private:
  // Reads rotateTweenSettings without a check, so callers must test it for null first, as Init and
  // StopRotate do.
  void ApplyCustomAngle();
};

}  // namespace game
