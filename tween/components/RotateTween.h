#pragma once
#include "tween/settings/TweenBase.h"
#include "tween/settings/TweenSettings.h"

namespace game {

// Turns its own object about the local z axis, from a record of its own.
class RotateTween : public TweenBase {
 public:
  RotateSettings rotateTweenSettings;
  engine::UIEvent<> onStartEvent;
  engine::UIEvent<> onCompleteEvent;
  engine::TweenHandle rotateTween;
  int32_t rotateTweenID = 0;

  using TweenBase::Play;
  void Play() override;
  // Never restores, whatever reset says; disabling the object does.
  void Stop(bool reset) override;
  engine::TweenHandle Rotate();
  void StopRotate(bool reset);
  void ResetRotateEvent();

 protected:
  void Init() override;
  void Disable() override { StopRotate(true); }
};

}  // namespace game
