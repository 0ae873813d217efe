#pragma once
#include <memory>

#include "tween/settings/EffectTweenSettings.h"
#include "tween/settings/TweenBase.h"

namespace game {

// Sweeps a shine image across its object along local x, back to its start after each sweep.
class PolishTween : public TweenBase {
 public:
  std::shared_ptr<PolishTweenSettings> polishTweenSettings;
  engine::TweenHandle translateTween;
  int32_t translateTweenID = 0;
  engine::UIEvent<> animationEvent;  // kept for the scene's wiring; nothing raises it

  using TweenBase::Play;
  void Play() override { Translate(); }
  // Cancels the sweep and always puts the shine back, whatever reset says.
  void Stop(bool reset) override;
  engine::TweenHandle Translate();
  void StopTranslate(bool reset);
  void ResetShinePosition() { ResetPosition(); }

 protected:
  void Init() override;
  void Disable() override { StopTranslate(true); }
};

}  // namespace game
