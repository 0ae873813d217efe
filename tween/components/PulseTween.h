#pragma once
#include <memory>

#include "tween/settings/EffectTweenSettings.h"
#include "tween/settings/TweenBase.h"

namespace game {

// Pulses its own object's scale.
class PulseTween : public TweenBase {
 public:
  std::shared_ptr<PulseTweenSettings> pulseTweenSettings;
  engine::TweenHandle pulseTween;
  int32_t pulseTweenID = 0;

  using TweenBase::Play;
  void Play() override { Pulse(); }
  void Stop(bool reset) override { StopPulse(reset); }
  engine::TweenHandle Pulse();
  void StopPulse(bool reset);

 protected:
  void Init() override;
  void Disable() override { StopPulse(true); }
};

// The depth scale an effect keeps: the object's own, or 1 where it is 0, since a flat depth
// makes the object's transform impossible to invert.
float EffectDepthScale(const engine::GameObject* go);

}  // namespace game
