/*
 * Shakes an object by rotating it about z. Enable requests the capture of the rest rotation and
 * may play, Shake stores the tween, and Stop cancels it. Update adds optional keyboard control.
 */
#include "tween/components/ShakeTween.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tweening/Tweens.h"

namespace game {

void ShakeTween::Enable() {
  CaptureInitialRotation(true);
  if (shakeTweenSettings && shakeTweenSettings->PlayOnAwake) Play();
}

engine::TweenHandle ShakeTween::Shake() {
  if (!CanPlay("ShakeTween", shakeTweenSettings != nullptr)) return {};
  const ShakeTweenSettings& s = *shakeTweenSettings;
  // The angle is used as configured, not added to the captured rotation.
  engine::TweenHandle h = engine::Tweens::RotateAroundZ(go.get(), s.ShakeZRotation, s.ShakeDuration);
  h.SetEase(s.LTTShake);
  h.SetLoopCount(s.ShakeLoopCount);
  h.SetDelay(s.ShakeDelay);
  shakeTween = h;
  shakeTweenID = h.id();
  return h;
}

// The base version is called by its qualified name, since a plain Stop(true) would enter this
// override again.
void ShakeTween::Stop(bool reset) {
  if (!shakeTween) return;
  engine::Tweens::Cancel(shakeTweenID);
  // Only the rotation was captured, so only the rotation comes back.
  if (reset && go) TweenBase::Stop(true);
}

#ifdef NDEBUG
bool ShakeTween::developerKeys = false;
#else
bool ShakeTween::developerKeys = true;
#endif

void ShakeTween::Update() {
  if (!developerKeys) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::P)) {
    engine::Debug::Log("stop!");
    Shake();
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::S)) {
    engine::Debug::Log("play!");
    Stop(false);
  }
}

}  // namespace game
