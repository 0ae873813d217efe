/*
 * Runs a two-part hop in local y. Play starts one part, and the upward move's completion callback
 * starts the downward one if its flag is on. Both parts are built by Move, and each stores the
 * handle and id that the stop methods need.
 */
#include "tween/components/BounceTween.h"

#include "engine/tweening/Tweens.h"

namespace game {

void BounceTween::Enable() {
  CaptureInitialPosition(true);
  if (bounceTweenSettings && bounceTweenSettings->PlayOnAwake) Play();
}

void BounceTween::Play() {
  if (!CanPlay("BounceTween", bounceTweenSettings != nullptr)) return;
  // With both flags on, only the upward move starts here; starting the two together would set two
  // tweens on the same y.
  if (bounceTweenSettings->DoTranslateUp)
    TranslateUp();
  else if (bounceTweenSettings->DoTranslateDown)
    TranslateDown();
}

// The height is passed on as given, not added to the captured position: from y 10, a value of 30
// asks for 30, not 40.
engine::TweenHandle BounceTween::Move(float y, float duration, float delay, bool useCurve,
                                      const engine::AnimationCurve& curve, int32_t ease) {
  engine::TweenHandle h = engine::Tweens::MoveLocalY(go.get(), y, duration);
  ApplyEase(h, useCurve, curve, ease);
  h.SetDelay(delay);
  return h;
}

engine::TweenHandle BounceTween::TranslateUp() {
  if (!CanPlay("BounceTween", bounceTweenSettings != nullptr)) return {};
  const BounceTweenSettings& s = *bounceTweenSettings;
  engine::TweenHandle h = Move(s.TranslateUpY, s.TranslateUpDuration, s.TranslateUpDelay,
                               s.UseTranslateUpAnimationCurve, s.TranslateUpCurve, s.LTTTranslateUp);
  // The callback checks this reference because the component may be gone when the move ends. It
  // also reads DoTranslateDown at that moment, so a change made during the rise counts.
  engine::Ref<BounceTween> self(this);
  h.SetOnComplete([self] {
    if (auto* b = self.get(); b && b->bounceTweenSettings && b->bounceTweenSettings->DoTranslateDown)
      b->TranslateDown();
  });
  translateUpTween = h;
  translateUpTweenID = h.id();
  return h;
}

engine::TweenHandle BounceTween::TranslateDown() {
  if (!CanPlay("BounceTween", bounceTweenSettings != nullptr)) return {};
  const BounceTweenSettings& s = *bounceTweenSettings;
  engine::TweenHandle h = Move(s.TranslateDownY, s.TranslateDownDuration, s.TranslateDownDelay,
                               s.UseTranslateDownAnimationCurve, s.TranslateDownCurve, s.LTTTranslateDown);
  translateDownTween = h;
  translateDownTweenID = h.id();
  return h;
}

void BounceTween::StopTranslateUp(bool reset) {
  if (!translateUpTween) return;
  engine::Tweens::Cancel(translateUpTweenID);
  if (reset) ResetPosition();
}

void BounceTween::StopTranslateDown(bool reset) {
  if (!translateDownTween) return;
  engine::Tweens::Cancel(translateDownTweenID);
  if (reset) ResetPosition();
}

void BounceTween::Stop(bool reset) {
  if (!translateUpTween || !translateDownTween) return;
  engine::Tweens::Cancel(translateUpTweenID);
  engine::Tweens::Cancel(translateDownTweenID);
  // Only the anchored position was captured, so only it comes back.
  if (reset && go) TweenBase::Stop(true);
}

}  // namespace game
