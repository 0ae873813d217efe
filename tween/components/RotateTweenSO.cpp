/*
 * Rotates an object about z from a settings asset. Init applies the optional custom angle,
 * requests the capture and may play, while StopRotate undoes the turn in the same terms.
 */
#include "tween/components/RotateTweenSO.h"

#include "engine/tweening/Tweens.h"

namespace game {

void RotateTweenSO::Init() {
  // Set before the capture so that the custom angle is the recorded start.
  if (rotateTweenSettings && rotateTweenSettings->UseCustomInitialAngle) ApplyCustomAngle();
  CaptureInitialRotation(true);
  if (rotateTweenSettings && rotateTweenSettings->PlayOnAwake) Play();
}

void RotateTweenSO::ApplyCustomAngle() {
  if (!go) return;
  go->transform().SetEulerZ(rotateTweenSettings->CustomInitialAngle);
  // The angle is read back from the transform, so the record has the form the transform reports.
  SetInitialRotation({0, 0, go->transform().eulerZ()});
}

engine::TweenHandle RotateTweenSO::Rotate() {
  if (!CanPlay("RotateTweenSO", rotateTweenSettings != nullptr)) return {};
  const RotateTweenSettings& s = *rotateTweenSettings;
  float degrees = s.AnimType == Tweenums::By ? initialRotation.z + s.ZAngle : s.ZAngle;
  engine::TweenHandle h = engine::Tweens::RotateAroundZ(go.get(), degrees, s.Duration);
  ApplyEase(h, s.UseCurve, s.Curve, s.EaseType);
  h.SetLoopMode(s.LoopType);
  h.SetRepeatCount(s.LoopCount);
  h.SetDelay(s.Delay);
  h.SetOvershoot(s.Overshoot);
  SetCallbacks(h, &onStartEvent, &onCompleteEvent);
  rotateTween = h;
  rotateTweenID = h.id();
  return h;
}

void RotateTweenSO::StopRotate(bool reset) {
  if (!rotateTween) return;
  engine::Tweens::Cancel(rotateTweenID);
  if (!reset || !go) return;
  ResetRotation();
  // Follows ResetRotation so that the custom angle, when in use, is the final one.
  if (rotateTweenSettings && rotateTweenSettings->UseCustomInitialAngle) ApplyCustomAngle();
}

}  // namespace game
