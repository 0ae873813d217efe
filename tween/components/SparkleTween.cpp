/*
 * Runs a rotation and a scaling on one object from one settings asset. Init sets the minimum
 * scale, requests the captures, may swap the sprite and may play. Play starts the enabled parts,
 * each of which stores its own handle and id so that it can be stopped alone.
 */
#include "tween/components/SparkleTween.h"

#include "engine/tweening/Tweens.h"
#include "engine/ui/Image.h"
#include "tween/components/PulseTween.h"

namespace game {

void SparkleTween::Init() {
  TweenBase::Init();
  if (sparkleTweenSettings) {
    const SparkleTweenSettings& s = *sparkleTweenSettings;
    engine::Transform& t = gameObject()->transform();
    // Only x and y come from the settings; EffectDepthScale keeps the depth, turning 0 into 1.
    t.SetLocalScale({s.MinScaleX, s.MinScaleY, EffectDepthScale(gameObject())});
  }
  // At the end of the frame, so the captured scale is the minimum scale.
  CaptureInitialRotation(true);
  CaptureInitialScale(true);
  if (sparkleTweenSettings && sparkleTweenSettings->UseCustomSprites && sparkleTweenSettings->SparkleSprite)
    if (auto* image = gameObject()->GetComponent<engine::Image>())
      image->SetSprite(sparkleTweenSettings->SparkleSprite);
  if (sparkleTweenSettings && sparkleTweenSettings->PlayOnAwake) Play();
}

void SparkleTween::Play() {
  if (!CanPlay("SparkleTween", sparkleTweenSettings != nullptr)) return;
  // Two separate tests, so both parts can run together; they share the same delay and loop count
  // settings.
  if (sparkleTweenSettings->DoRotate) Rotate();
  if (sparkleTweenSettings->DoScale) Scale();
}

engine::TweenHandle SparkleTween::Rotate() {
  // Checked again although Play did so, because Rotate and Scale can also be called directly.
  if (!CanPlay("SparkleTween", sparkleTweenSettings != nullptr)) return {};
  const SparkleTweenSettings& s = *sparkleTweenSettings;
  // By with a captured 15 and RotateZ 90 turns to 105; otherwise to 90.
  const float degrees = s.RotateAnimType == Tweenums::By ? initialRotation.z + s.RotateZ : s.RotateZ;
  engine::TweenHandle h = engine::Tweens::RotateAroundZ(go.get(), degrees, s.RotateDuration);
  ApplyEase(h, s.UseRotateAnimationCurve, s.RotateCurve, s.LTTypeRotate);
  h.SetRepeatCount(s.SparkleLoopCount);
  h.SetDelay(s.SparkleDelay);
  rotateTween = h;
  rotateTweenID = h.id();
  return h;
}

engine::TweenHandle SparkleTween::Scale() {
  if (!CanPlay("SparkleTween", sparkleTweenSettings != nullptr)) return {};
  const SparkleTweenSettings& s = *sparkleTweenSettings;
  engine::Vector2 to{s.MaxScaleX, s.MaxScaleY};
  // By adds to the configured minimum, not to the captured scale: 0.5 and 1 give 1.5.
  if (s.ScaleAnimType == Tweenums::By) to = {s.MinScaleX + s.MaxScaleX, s.MinScaleY + s.MaxScaleY};
  engine::TweenHandle h =
      engine::Tweens::Scale(go.get(), {to.x, to.y, EffectDepthScale(go.get())}, s.ScaleDuration);
  ApplyEase(h, s.UseScaleAnimationCurve, s.ScaleCurve, s.LTTypeScale);
  h.SetLoopMode(s.LTLoopTypeScale);
  h.SetLoopCount(s.SparkleLoopCount);
  h.SetDelay(s.SparkleDelay);
  scaleTween = h;
  scaleTweenID = h.id();
  return h;
}

void SparkleTween::StopSparkle(bool reset) {
  // A part that was never started returns early without holding up the other.
  StopRotate(reset);
  StopScale(reset);
}

void SparkleTween::StopRotate(bool reset) {
  if (!rotateTween) return;
  engine::Tweens::Cancel(rotateTweenID);
  if (reset) ResetRotation();
}

void SparkleTween::StopScale(bool reset) {
  if (!scaleTween) return;
  engine::Tweens::Cancel(scaleTweenID);
  if (reset) ResetScale();
}

}  // namespace game
