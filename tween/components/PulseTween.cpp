/*
 * Pulses an object's x and y scale while holding its depth. Init requests the capture of the
 * starting scale, Pulse works out the target and stores the tween, and StopPulse cancels that
 * stored tween.
 */
#include "tween/components/PulseTween.h"

#include "engine/tweening/Tweens.h"

namespace game {

// Depth 0.5 stays 0.5, while 0 or a null object gives 1.
float EffectDepthScale(const engine::GameObject* go) {
  const float z = go ? go->transform().localScale().z : 1.f;
  return z == 0 ? 1.f : z;
}

void PulseTween::Init() {
  TweenBase::Init();
  CaptureInitialScale(true);
  if (pulseTweenSettings && pulseTweenSettings->PlayOnAwake) Play();
}

engine::TweenHandle PulseTween::Pulse() {
  if (!CanPlay("PulseTween", pulseTweenSettings != nullptr)) return {};
  const PulseTweenSettings& s = *pulseTweenSettings;
  engine::Vector2 to{s.PulseScaleX, s.PulseScaleY};
  // By adds the captured scale: 1 with PulseScaleX 0.2 aims at 1.2.
  if (s.animType == Tweenums::By) to = to + initialScale;
  engine::TweenHandle h =
      engine::Tweens::Scale(go.get(), {to.x, to.y, EffectDepthScale(go.get())}, s.PulseDuration);
  ApplyEase(h, s.useAnimationCurve, s.PulseCurve, s.LTTPulse);
  h.SetLoopMode(s.LTLTPulse);
  h.SetRepeatCount(s.PulseLoopCount);
  h.SetDelay(s.PulseDelay);
  pulseTween = h;
  pulseTweenID = h.id();
  return h;
}

void PulseTween::StopPulse(bool reset) {
  if (!pulseTween) return;
  engine::Tweens::Cancel(pulseTweenID);
  if (reset) ResetScale();
}

}  // namespace game
