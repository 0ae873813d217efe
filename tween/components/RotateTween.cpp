/*
 * Rotates an object about z using settings held in the component itself. Init requests the capture
 * of the starting rotation, may swap the sprite, and may play. Rotate stores the tween that
 * StopRotate later cancels.
 */
#include "tween/components/RotateTween.h"

#include "engine/tweening/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void RotateTween::Init() {
  TweenBase::Init();
  CaptureInitialRotation(true);
  const RotateSettings& s = rotateTweenSettings;
  if (s.UseCustomSprites && s.RotateSprite && go)
    if (auto* image = go->GetComponent<engine::Image>()) image->SetSprite(s.RotateSprite);
  if (s.PlayOnAwake) Play();
}

void RotateTween::Play() {
  // DoRotate gates Play only; a direct call to Rotate ignores it.
  if (rotateTweenSettings.DoRotate) Rotate();
}

void RotateTween::Stop(bool /*reset*/) { StopRotate(false); }

engine::TweenHandle RotateTween::Rotate() {
  if (!CanPlay("RotateTween", true)) return {};
  const RotateSettings& s = rotateTweenSettings;
  // By with a captured 30 and RotateZ 90 gives 120; otherwise 90.
  float degrees = s.RotateAnimType == Tweenums::By ? initialRotation.z + s.RotateZ : s.RotateZ;
  engine::TweenHandle h = engine::Tweens::RotateAroundZ(go.get(), degrees, s.RotateDuration);
  ApplyEase(h, s.UseRotateAnimationCurve, s.RotateCurve, s.LTTypeRotate);
  h.SetRepeatCount(s.RotateLoopCount);
  h.SetDelay(s.RotateDelay);
  SetCallbacks(h, &onStartEvent, &onCompleteEvent);
  rotateTween = h;
  rotateTweenID = h.id();
  return h;
}

void RotateTween::StopRotate(bool reset) {
  if (!rotateTween) return;
  engine::Tweens::Cancel(rotateTweenID);
  if (reset && go) ResetRotation();
}

void RotateTween::ResetRotateEvent() {
  StopRotate(false);
  // Kept separate from StopRotate, which returns early if nothing was started and would skip the
  // restore.
  ResetRotation();
}

}  // namespace game
