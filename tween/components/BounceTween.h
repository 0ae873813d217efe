#pragma once
#include <memory>

#include "tween/settings/EffectTweenSettings.h"
#include "tween/settings/TweenBase.h"

namespace game {

// Makes its own object hop: local y up to one height, then down to another.
class BounceTween : public TweenBase {
 public:
  std::shared_ptr<BounceTweenSettings> bounceTweenSettings;
  engine::TweenHandle translateUpTween, translateDownTween;
  int32_t translateUpTweenID = 0, translateDownTweenID = 0;
  // Kept for the scene's wiring; nothing raises them.
  engine::UIEvent<> onStartTranslateUpEvent, onEndTranslateUpEvent, onStartTranslateDownEvent,
      onEndTranslateDownEvent;

  using TweenBase::Play;
  void Play() override;
  // Acts only once both moves have been started at least once.
  void Stop(bool reset) override;
  // The upward move; when it ends it starts the downward one (when that is on).
  engine::TweenHandle TranslateUp();
  engine::TweenHandle TranslateDown();
  void StopTranslateUp(bool reset);
  void StopTranslateDown(bool reset);

 protected:
  void Enable() override;
  void Disable() override { Stop(true); }

 private:
  engine::TweenHandle Move(float y, float duration, float delay, bool useCurve,
                           const engine::AnimationCurve& curve, int32_t ease);
};

}  // namespace game
