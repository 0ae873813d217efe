#pragma once
#include "tween/settings/TweenBase.h"
#include "tween/settings/TweenSettings.h"

namespace game {

// Scales its own object, from a record of its own; keeps its loop mode (ping-pong by default).
class ScaleTween : public TweenBase {
 public:
  ScaleSettings scaleTweenSettings;
  engine::UIEvent<> onStartEvent;
  engine::UIEvent<> onCompleteEvent;
  engine::TweenHandle scaleTween;
  int32_t scaleTweenID = 0;

  using TweenBase::Play;
  void Play() override { Scale(); }
  // Never restores, whatever reset says; disabling the object does.
  void Stop(bool reset) override;
  engine::TweenHandle Scale();
  void StopScale(bool reset);
  void ResetScaleEvent();
  void ResetObjectScale();

 protected:
  void Init() override;
  void Disable() override { StopScale(true); }
};

}  // namespace game
