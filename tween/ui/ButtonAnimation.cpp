/*
 * Slides the button between its resting position and an offset one on press and release. Both
 * directions go through MoveTo, which keeps the id of the running tween.
 */
#include "tween/ui/ButtonAnimation.h"

#include <algorithm>

#include "app/services/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tweening/Tweens.h"

namespace game {

// Each unit of height takes 0.01 s: a press from height 10 lasts 0.1 s, while one from 0 gets the
// 0.02 s minimum.
float ButtonAnimation::PressSeconds(float localY) { return std::max(kMinMoveSeconds, localY * 0.01f); }
float ButtonAnimation::ReleaseSeconds(float localY) {
  return std::max(kMinMoveSeconds, (10 - localY) * 0.01f);
}

void ButtonAnimation::Awake() {
  if (animateOn) startPos = transform().localPosition();
}

void ButtonAnimation::MoveTo(engine::Vector3 to, float seconds) {
  // A quick release interrupts the press, so the old tween must stop before the new one moves the
  // same object.
  engine::Tweens::Cancel(animationNum);
  animationNum = engine::Tweens::MoveLocal(gameObject(), to, seconds).id();
}

void ButtonAnimation::OnPointerDown(engine::PointerEventData& /*e*/) {
  if (animateOn)
    MoveTo({startPos.x + xOffset, startPos.y + yOffset, 0}, PressSeconds(transform().localPosition().y));
  if (soundOn)
    if (AudioManager* audio = AudioManager::i.get())
      audio->PlayAudio(AudioSettings("buttonClick", 0.8f, 0, false, ""));
}

void ButtonAnimation::OnPointerUp(engine::PointerEventData& /*e*/) {
  if (animateOn) MoveTo({startPos.x, startPos.y, 0}, ReleaseSeconds(transform().localPosition().y));
}

}  // namespace game
