/*
 * Plays a shield and a lock effect with tweens and puts the pieces back afterwards. TweenShield,
 * TweenLock and TossLock do nothing when an object they need is missing, and none of them starts
 * another, so the caller sets their order and timing. ResetAnimation restores the start state and
 * switches off the object that Play switches on.
 */
#include "level/powerups/AnimateShield.h"

#include <string>

#include "app/services/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"

namespace game {

namespace {

void PlaySound(const char* clip, float delay) {
  if (AudioManager* audio = AudioManager::i.get())
    audio->PlayAudio(AudioSettings(clip, 0.8f, delay, false, ""));
}

std::string Text(engine::Vector3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

void AnimateShield::TweenShield() {
  engine::GameObject* picture = shield.get();
  if (!picture) return;
  picture->SetActive(true);
  engine::Ref<engine::GameObject> grown(picture);
  // Growth starts from the scale the shield has now, which is zero after ResetAnimation. The
  // shrink waits for the growth to complete, so the two take 0.4 + 0.35 = 0.75 s and do not pull
  // on the scale together.
  engine::Tweens::Scale(picture, {1, 1, 1}, 0.4f).SetOnComplete([grown] {
    if (engine::GameObject* s = grown.get()) engine::Tweens::Scale(s, {0, 0, 0}, 0.35f);
  });
}

void AnimateShield::TweenLock() {
  engine::GameObject* lock = lockObject.get();
  const engine::GameObject* to = flyToSpot.get();
  if (!lock || !to) return;
  lock->SetActive(true);
  // The spot's local position is used as the lock's own, so the two match on screen only if both
  // have the same parent space.
  engine::Tweens::MoveLocal(lock, to->transform().localPosition(), 0.5f)
      .SetOnStart([] { PlaySound("lockFly", 0.1f); })
      .SetOnComplete([] { PlaySound("lockBounce", 0.f); });
}

void AnimateShield::TossLock() {
  engine::GameObject* lock = lockObject.get();
  const engine::GameObject* to = tossSpot.get();
  if (lock && to) engine::Tweens::MoveLocal(lock, to->transform().localPosition(), 0.5f);
}

void AnimateShield::ResetAnimation() {
  engine::Debug::Log("Playing Animation");
  if (engine::GameObject* picture = shield.get()) {
    picture->transform().SetLocalScale({0, 0, 0});
    picture->SetActive(false);
    engine::Debug::Log("shield scale " + Text(picture->transform().localScale()));
  }
  engine::GameObject* lock = lockObject.get();
  // Without a start spot the lock keeps its position, but it is still hidden below.
  if (const engine::GameObject* from = startSpot.get(); lock && from) {
    lock->transform().SetLocalPosition(from->transform().localPosition());
    engine::Debug::Log("lock position " + Text(lock->transform().localPosition()) + ", start spot " +
                       Text(from->transform().localPosition()));
  }
  if (lock) lock->SetActive(false);
  gameObject()->SetActive(false);
}

}  // namespace game
