/*
 * Moves an object to a fixed end vector or toward a target transform. Init passes the target on to
 * the settings asset, applies the optional start position, requests the capture and may play.
 * TranslateTo picks the kind of move and stores the tween that StopTranslateTo cancels.
 */
#include "tween/components/TranslateToTween.h"

#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"

namespace game {

void TranslateToTween::Init() {
  // A null target is not pushed, so Init leaves the asset's own target alone.
  if (target) SetTarget(target.get());
  // Placed before the capture so that the start vector is the recorded position.
  if (translateToTweenSettings && translateToTweenSettings->UseStartVector) PlaceAtStartVector();
  CaptureInitialPosition(true);
  if (translateToTweenSettings && translateToTweenSettings->PlayOnAwake) Play();
}

void TranslateToTween::PlaceAtStartVector() {
  if (!go) return;
  // Needs non-null settings, which both callers check; z is set to 0.
  const engine::Vector2 v = translateToTweenSettings->StartVector;
  go->transform().SetLocalPosition({v.x, v.y, 0});
}

engine::TweenHandle TranslateToTween::TranslateTo() {
  if (!CanPlay("TranslateToTween", translateToTweenSettings != nullptr)) return {};
  const TranslateToTweenSettings& s = *translateToTweenSettings;
  engine::TweenHandle h;
  // The end vector wins when both it and a target are set.
  if (s.UseEndVector) {
    const engine::Vector3 end{s.EndVector.x, s.EndVector.y, 0};
    // The start vector's space decides; the end vector's is never read.
    h = s.StartVectorPositionType == Tweenums::World ? engine::Tweens::Move(go.get(), end, s.Duration)
                                                     : engine::Tweens::MoveLocal(go.get(), end, s.Duration);
  } else if (target) {
    h = engine::Tweens::MoveToward(go.get(), target.get(), s.Duration);
  } else {
    engine::Debug::LogWarning("TranslateToTween \"" + TweenName +
                              "\": no target and no end vector, nothing moves");
    // Leaves before the handle is stored, so the pair from an earlier move stays in place.
    return {};
  }
  ApplyEase(h, s.UseCurve, s.Curve, s.EaseType);
  h.SetLoopMode(s.LoopType);
  h.SetRepeatCount(s.LoopCount);
  h.SetDelay(s.Delay);
  h.SetOvershoot(s.Overshoot);
  SetCallbacks(h, &onStartEvent, &onCompleteEvent);
  translateToTween = h;
  translateToTweenID = h.id();
  return h;
}

void TranslateToTween::StopTranslateTo(bool reset) {
  if (!translateToTween) return;
  engine::Tweens::Cancel(translateToTweenID);
  if (!reset || !go) return;
  ResetPosition();
  // Follows ResetPosition so that the start vector, when in use, decides the final place.
  if (translateToTweenSettings && translateToTweenSettings->UseStartVector) PlaceAtStartVector();
}

void TranslateToTween::SetTarget(engine::Transform* newTarget) {
  // Kept here as well as in the asset, because TranslateTo follows this copy and it works without
  // settings.
  target = newTarget;
  if (translateToTweenSettings) translateToTweenSettings->SetTarget(newTarget);
}

void TranslateToTween::SetTargetVector(engine::Vector3 targetVector) {
  if (translateToTweenSettings) translateToTweenSettings->SetTargetVector(targetVector);
}

void TranslateToTween::RemoveTarget() {
  target.reset();
  if (translateToTweenSettings) translateToTweenSettings->RemoveTarget();
}

}  // namespace game
