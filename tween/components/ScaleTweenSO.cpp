/*
 * Scales an object from a settings asset. Init applies the optional minimum, requests the capture
 * and may play; Scale aims from the captured scale and stores the tween for StopScale.
 */
#include "tween/components/ScaleTweenSO.h"

#include "engine/tweening/Tweens.h"

namespace game {

void ScaleTweenSO::Init() {
  // Must precede the capture, so that the minimum is what gets recorded.
  if (scaleTweenSettings && scaleTweenSettings->UseMinScale) ApplyMinScale();
  CaptureInitialScale(true);
  if (scaleTweenSettings && scaleTweenSettings->PlayOnAwake) Play();
}

// Callers must have checked the settings for null.
void ScaleTweenSO::ApplyMinScale() {
  if (!go) return;
  engine::Transform& t = go->transform();
  t.SetLocalScale({scaleTweenSettings->MinScaleX, scaleTweenSettings->MinScaleY, t.localScale().z});
}

engine::TweenHandle ScaleTweenSO::Scale() {
  if (!CanPlay("ScaleTweenSO", scaleTweenSettings != nullptr)) return {};
  const ScaleTweenSettings& s = *scaleTweenSettings;
  engine::Vector2 to{s.MaxScaleX, s.MaxScaleY};
  // By adds to the captured scale: 1 with MaxScaleX 0.5 gives 1.5.
  if (s.ScaleAnimType == Tweenums::By) to = {initialScale.x + s.MaxScaleX, initialScale.y + s.MaxScaleY};
  float z = go->transform().localScale().z;
  engine::TweenHandle h = engine::Tweens::Scale(go.get(), {to.x, to.y, z}, s.ScaleDuration);
  ApplyEase(h, s.UseScaleAnimationCurve, s.ScaleCurve, s.LTTypeScale);
  h.SetLoopMode(s.LoopType);
  h.SetRepeatCount(s.ScaleLoopCount);
  h.SetDelay(s.ScaleDelay);
  SetCallbacks(h, &onStartEvent, &onCompleteEvent);
  scaleTween = h;
  scaleTweenID = h.id();
  return h;
}

void ScaleTweenSO::StopScale(bool reset) {
  if (!scaleTween) return;
  engine::Tweens::Cancel(scaleTweenID);
  if (!reset || !go) return;
  ResetScale();
  // Follows ResetScale so that the minimum, when in use, is the final scale.
  if (scaleTweenSettings && scaleTweenSettings->UseMinScale) ApplyMinScale();
}

}  // namespace game
