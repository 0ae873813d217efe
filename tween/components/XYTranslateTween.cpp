/*
 * Slides an object along one local axis. Play turns the stored direction into an axis and a sign,
 * and Translate works out the end coordinate, starts the tween and stores its handle and id for
 * StopXYTranslate. Init must have captured the initial position first, since relative moves are
 * measured from it.
 */
#include "tween/components/XYTranslateTween.h"

#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"

namespace game {

void XYTranslateTween::Init() {
  CaptureInitialPosition(true);
  if (xYTranslateSettings && xYTranslateSettings->PlayOnAwake) Play();
}

void XYTranslateTween::Play() {
  // Caught before the switch, which reads the settings.
  if (!xYTranslateSettings) {
    CanPlay("XYTranslateTween", false);
    return;
  }
  switch (xYTranslateSettings->XYDirection) {
    case Tweenums::Up:
      TranslateY(false);
      break;
    case Tweenums::Down:
      TranslateY(true);
      break;
    case Tweenums::Left:
      TranslateX(true);
      break;
    case Tweenums::Right:
      TranslateX(false);
      break;
    default:
      engine::Debug::LogWarning("XYTranslateTween \"" + TweenName + "\": unknown direction " +
                                std::to_string(static_cast<int>(xYTranslateSettings->XYDirection)));
  }
}

engine::TweenHandle XYTranslateTween::TranslateX(bool negative) { return Translate(true, negative); }
engine::TweenHandle XYTranslateTween::TranslateY(bool negative) { return Translate(false, negative); }

engine::TweenHandle XYTranslateTween::Translate(bool onX, bool negative) {
  // The next line dereferences the settings, so this relies on CanPlay returning false when told
  // there are none.
  if (!CanPlay("XYTranslateTween", xYTranslateSettings != nullptr)) return {};
  const XYTranslateTweenSettings& s = *xYTranslateSettings;
  float end = s.XYTranslateMagnitude;  // To: the direction picks only the axis
  if (s.XYTranslateAnimType == Tweenums::By) {
    // Measured from the captured position, not the present one, so repeated plays end at the same
    // place. From x 100 with magnitude 30, Left ends at 70 and Right at 130; in To mode both end
    // at 30.
    const float from = onX ? initialPosition.x : initialPosition.y;
    end = negative ? from - s.XYTranslateMagnitude : from + s.XYTranslateMagnitude;
  }
  engine::TweenHandle h = onX ? engine::Tweens::MoveLocalX(go.get(), end, s.XYTranslateDuration)
                              : engine::Tweens::MoveLocalY(go.get(), end, s.XYTranslateDuration);
  ApplyEase(h, s.UseXYTranslateAnimationCurve, s.XYTranslateCurve, s.LTTXYTranslate);
  h.SetRepeatCount(s.XYTranslateLoopCount);
  h.SetDelay(s.XYTranslateDelay);
  h.SetLoopMode(s.LTLTXYTranslate);  // last, so the stored mode decides
  SetCallbacks(h, &onStartEvent, &onCompleteEvent);
  xYTranslateTween = h;
  xYTranslateTweenID = h.id();
  return h;
}

void XYTranslateTween::StopXYTranslate(bool reset) {
  // Without a tween handle nothing happens, not even the reset; ResetXYTranslateEvent restores the
  // position regardless.
  if (!xYTranslateTween) return;
  engine::Tweens::Cancel(xYTranslateTweenID);
  if (reset && go) ResetPosition();
}

void XYTranslateTween::ResetXYTranslateEvent() {
  StopXYTranslate(false);
  ResetPosition();
}

float XYTranslateTween::GetMagnitude() const {
  return xYTranslateSettings ? xYTranslateSettings->XYTranslateMagnitude : 0.f;
}

void XYTranslateTween::SetMagnitude(float magnitude) {
  if (xYTranslateSettings) xYTranslateSettings->XYTranslateMagnitude = magnitude;
}

}  // namespace game
