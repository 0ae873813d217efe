/*
 * Scales an object between a configured minimum and a target, with the settings held in the
 * component itself. Init puts the object at the minimum before requesting the capture, and Scale
 * stores the tween that StopScale cancels. Resets go to the configured minimum, not to the
 * captured scale.
 */
#include "tween/components/ScaleTween.h"

#include "engine/tweening/Tweens.h"

namespace game {

void ScaleTween::Init() {
  TweenBase::Init();
  ResetObjectScale();
  CaptureInitialScale(true);
  if (scaleTweenSettings.PlayOnAwake) Play();
}

void ScaleTween::Stop(bool /*reset*/) { StopScale(false); }

engine::TweenHandle ScaleTween::Scale() {
  if (!CanPlay("ScaleTween", true)) return {};
  const ScaleSettings& s = scaleTweenSettings;
  engine::Vector2 to{s.MaxScaleX, s.MaxScaleY};
  // By adds to the configured minimum: 1 and 0.5 give 1.5.
  if (s.ScaleAnimType == Tweenums::By) to = {s.MinScaleX + s.MaxScaleX, s.MinScaleY + s.MaxScaleY};
  float z = go->transform().localScale().z;
  engine::TweenHandle h = engine::Tweens::Scale(go.get(), {to.x, to.y, z}, s.ScaleDuration);
  ApplyEase(h, s.UseScaleAnimationCurve, s.ScaleCurve, s.LTTypeScale);
  h.SetLoopCount(s.ScaleLoopCount);
  h.SetLoopMode(s.LTLoopTypeScale);
  h.SetDelay(s.ScaleDelay);
  SetCallbacks(h, &onStartEvent, &onCompleteEvent);
  scaleTween = h;
  scaleTweenID = h.id();
  return h;
}

void ScaleTween::StopScale(bool reset) {
  if (!scaleTween) return;
  engine::Tweens::Cancel(scaleTweenID);
  if (reset && go) ResetObjectScale();
}

void ScaleTween::ResetScaleEvent() {
  StopScale(false);
  // Runs even if no tween was ever started, a case in which StopScale returns early.
  ResetObjectScale();
}

void ScaleTween::ResetObjectScale() {
  if (!go) return;
  engine::Transform& t = go->transform();
  t.SetLocalScale({scaleTweenSettings.MinScaleX, scaleTweenSettings.MinScaleY, t.localScale().z});
}

}  // namespace game
