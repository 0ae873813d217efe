/*
 * Drives a fade from a settings asset. Init sets and captures the starting alpha, Alpha builds the
 * tween and stores its handle and id, and StopAlpha cancels by that id. Starting a second fade
 * replaces the stored pair, so StopAlpha then acts on the newer one.
 */
#include "tween/components/AlphaTween.h"

#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void AlphaTween::Init() {
  // The minimum goes on before the capture, so it becomes the recorded starting alpha.
  if (alphaTweenSettings && alphaTweenSettings->UseMinAlpha) SetGroupAlpha(alphaTweenSettings->MinAlpha);
  CaptureInitialAlpha(true);
  if (alphaTweenSettings && alphaTweenSettings->PlayOnAwake) Play();
}

void AlphaTween::Play() { Alpha(); }

void AlphaTween::Stop(bool reset) { StopAlpha(reset); }

engine::TweenHandle AlphaTween::Alpha() {
  if (!CanPlay("AlphaTween", alphaTweenSettings != nullptr)) return {};
  const AlphaTweenSettings& s = *alphaTweenSettings;
  // With By, a captured 0.25 and MaxAlpha 0.5 end at 0.75; otherwise the end is MaxAlpha itself.
  float to = s.AlphaAnimType == Tweenums::By ? initialAlpha + s.MaxAlpha : s.MaxAlpha;
  auto* group = go->GetComponent<engine::CanvasGroup>();
  engine::TweenHandle h = group ? engine::Tweens::Alpha(group, to, s.AlphaDuration)
                                : engine::Tweens::Alpha(go.get(), to, s.AlphaDuration);
  ApplyEase(h, s.UseAlphaAnimationCurve, s.AlphaCurve, s.LTTAlpha);
  h.SetRepeatCount(s.AlphaLoopCount);
  h.SetDelay(s.AlphaDelay);
  SetCallbacks(h, &onStartEvent, &onCompleteEvent);
  alphaTween = h;
  alphaTweenID = h.id();
  return h;
}

void AlphaTween::StopAlpha(bool reset) {
  if (!alphaTween) return;
  engine::Tweens::Cancel(alphaTweenID);
  if (!reset || !go) return;
  ResetAlpha();
  // Runs after ResetAlpha so that the minimum, when in use, has the last word.
  if (alphaTweenSettings && alphaTweenSettings->UseMinAlpha) SetGroupAlpha(alphaTweenSettings->MinAlpha);
}

void AlphaTween::SetMaxAlphaFromSettings() {
  if (alphaTweenSettings) SetGroupAlpha(alphaTweenSettings->MaxAlpha);
}

void AlphaTween::SetGroupAlpha(float alpha) {
  if (!go) return;
  if (auto* group = go->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

}  // namespace game
