/*
 * Sweeps an object along local x to a configured position. Init requests the capture of the
 * resting position and may start a sweep, and Translate records the running tween. Completion and
 * Stop both go through ResetShinePosition to put the object back.
 */
#include "tween/components/PolishTween.h"

#include "engine/tweening/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void PolishTween::Init() {
  TweenBase::Init();
  CaptureInitialPosition(false);
  if (polishTweenSettings && polishTweenSettings->PolishSprite)
    if (auto* image = gameObject()->GetComponent<engine::Image>())
      image->SetSprite(polishTweenSettings->PolishSprite);
  if (polishTweenSettings && polishTweenSettings->PlayOnAwake) Play();
}

engine::TweenHandle PolishTween::Translate() {
  if (!CanPlay("PolishTween", polishTweenSettings != nullptr)) return {};
  const PolishTweenSettings& s = *polishTweenSettings;
  // Comes before the move is created, because ResetPosition depends on the captured place.
  CaptureInitialPosition(false);
  engine::TweenHandle h = engine::Tweens::MoveLocalX(go.get(), s.TranslateX, s.PolishDuration);
  ApplyEase(h, s.UseTranslateAnimationCurve, s.TranslateCurve, s.LTTTranslate);
  h.SetLoopMode(s.LTLTPolish);
  h.SetLoopCount(s.PolishLoopCount);
  h.SetDelay(s.PolishDelay);
  // The completion callback can outlive the component, so it checks this reference before
  // resetting.
  engine::Ref<PolishTween> self(this);
  h.SetOnComplete([self] {
    if (auto* p = self.get()) p->ResetShinePosition();
  });
  translateTween = h;
  translateTweenID = h.id();
  return h;
}

void PolishTween::StopTranslate(bool reset) {
  if (!translateTween) return;
  engine::Tweens::Cancel(translateTweenID);
  if (reset) ResetPosition();
}

void PolishTween::Stop(bool reset) {
  StopTranslate(reset);
  ResetShinePosition();
}

}  // namespace game
