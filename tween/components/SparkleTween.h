/*
 * Declares a component with two independent tweens, rotation and scale, that Play and Stop handle
 * together.
 */
#pragma once
#include <memory>

#include "tween/settings/EffectTweenSettings.h"
#include "tween/settings/TweenBase.h"

namespace game {

// Spins a sparkle image and scales it, both at once.
class SparkleTween : public TweenBase {
 public:
  std::shared_ptr<SparkleTweenSettings> sparkleTweenSettings;
  // Separate handles and ids let one part be cancelled while the other runs on.
  engine::TweenHandle rotateTween, scaleTween;
  int32_t rotateTweenID = 0, scaleTweenID = 0;

  using TweenBase::Play;
  void Play() override;
  void Stop(bool reset) override { StopSparkle(reset); }
  engine::TweenHandle Rotate();
  engine::TweenHandle Scale();
  void StopSparkle(bool reset);
  void StopRotate(bool reset);
  void StopScale(bool reset);

 protected:
  void Init() override;
  // Restores as well as cancels, so a disabled object is not left half turned or half scaled.
  void Disable() override { StopSparkle(true); }
};

}  // namespace game
