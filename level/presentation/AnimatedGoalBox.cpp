/*
 * Plays the tweens, particles and sounds of a goal box for a step, a completed goal and an undo.
 * Setup looks the tweens up once by component and child order, and the public animations call it
 * first, so they work before Start has run. Each animation hooks its follow-ups onto a tween's
 * start or completion and then plays that tween, with the outline trailing the box. Whether the
 * fill object is active doubles as the record of the done state, which Reset reads.
 */
#include "level/presentation/AnimatedGoalBox.h"

#include <vector>

#include "app/services/AudioManager.h"
#include "engine/core/Transform.h"
#include "engine/tweening/Tweens.h"

namespace game {

namespace {

void PlaySound(const char* clip, float volume, float delay) {
  if (AudioManager* audio = AudioManager::i.get())
    audio->PlayAudio(AudioSettings(clip, volume, delay, false, ""));
}

// The nth component of a type on the object, or an empty Ref when the object is null or has too
// few, so a missing tween is skipped when played.
template <class T>
engine::Ref<T> Nth(engine::GameObject* object, std::size_t n) {
  if (!object) return {};
  std::vector<T*> all = object->GetComponents<T>();
  return n < all.size() ? engine::Ref<T>(all[n]) : engine::Ref<T>();
}

engine::GameObject* Child(engine::GameObject* object, int index) {
  if (!object || index >= object->transform().childCount()) return nullptr;
  return object->transform().GetChild(index)->gameObject();
}

}  // namespace

void AnimatedGoalBox::Start() { Setup(); }

void AnimatedGoalBox::Setup() {
  // Set before the lookup and never cleared: objects or tweens added later are not picked up.
  if (setUp_) return;
  setUp_ = true;
  engine::GameObject* mask = goalMaskAndFillGO.get();
  if (mask) goalFillRT = Child(mask, 0);
  if (mask) {
    // Position decides the role: the first scale tween is the step pulse and the second the done
    // pulse, here and on the outline. Reordering the components swaps the animations.
    goalBoxPlusOnePulse = Nth<ScaleTweenSO>(mask, 0);
    goalBoxDonePulse = Nth<ScaleTweenSO>(mask, 1);
    goalBoxTiltAndBack = Nth<RotateTweenSO>(mask, 0);
    if (engine::GameObject* picture = Child(mask, 1)) {
      goalFillSprite = picture->GetComponent<engine::Image>();
      if (engine::Image* image = goalFillSprite.get()) image->SetEnabled(true);
    }
  }
  if (engine::GameObject* fill = goalFillRT.get()) {
    goalFillScaleUp = Nth<ScaleTweenSO>(fill, 0);
    goalFillScaleDown = Nth<ScaleTweenSO>(fill, 1);
  }
  if (engine::GameObject* outline = goalBoxOutline.get()) {
    goalBoxOutlinePlusOnePulse = Nth<ScaleTweenSO>(outline, 0);
    goalBoxOutlineDonePulse = Nth<ScaleTweenSO>(outline, 1);
    goalBoxOutlineTiltAndBack = Nth<RotateTweenSO>(outline, 0);
  }
  // The particle renderers' sorting order and the spin's emission have no meaning for our
  // renderer, which draws particles in hierarchy order.
}

void AnimatedGoalBox::PlayOutline(const engine::Ref<TweenBase>& tween) {
  if (!tween) return;
  // The lambda needs its own copy, because callers pass a temporary Ref that is gone when the
  // delay ends.
  engine::Ref<TweenBase> later = tween;
  engine::Tweens::DelayedCall(gameObject(), outlineDelay, [later] {
    if (TweenBase* t = later.get()) t->Play();
  });
}

void AnimatedGoalBox::PlayGoalBoxPlusOnePulse() {
  if (ScaleTweenSO* pulse = goalBoxPlusOnePulse.get()) pulse->Play();
  PlayOutline(engine::Ref<TweenBase>(goalBoxOutlinePlusOnePulse.get()));
}

void AnimatedGoalBox::PlayGoalBoxDonePulse() {
  if (ScaleTweenSO* pulse = goalBoxDonePulse.get()) pulse->Play();
  PlayOutline(engine::Ref<TweenBase>(goalBoxOutlineDonePulse.get()));
}

void AnimatedGoalBox::PlayGoalBoxTiltAndBack() {
  if (RotateTweenSO* tilt = goalBoxTiltAndBack.get()) tilt->Play();
  PlayOutline(engine::Ref<TweenBase>(goalBoxOutlineTiltAndBack.get()));
}

void AnimatedGoalBox::PlayGoalFillScaleUp() {
  if (ScaleTweenSO* grow = goalFillScaleUp.get()) grow->Play();
}

void AnimatedGoalBox::PlayGoalFillScaleDown() {
  if (ScaleTweenSO* shrink = goalFillScaleDown.get()) shrink->Play();
}

// The Ref is taken by value so that it lives in the coroutine across the wait; it is checked again
// afterwards in case the particles are gone.
engine::Routine AnimatedGoalBox::PlayParticlesAfter(engine::Ref<engine::ParticleSystem> particles,
                                                    float delay) {
  // A delay of 0 plays on the next frame.
  if (delay > 0.f)
    co_await engine::WaitForSeconds{delay};
  else
    co_await engine::NextFrame{};
  if (engine::ParticleSystem* system = particles.get()) system->Play();
}

void AnimatedGoalBox::AnimateGoalPlusOne() {
  Setup();
  engine::Ref<AnimatedGoalBox> self(this);
  if (ScaleTweenSO* pulse = goalBoxPlusOnePulse.get()) {
    // Hooked up before the pulse is played below, so its start event finds the handler. Without a
    // pulse tween no particles play, though the outline still does.
    pulse->HandleOnStartEventOnce(
        [self] {
          if (AnimatedGoalBox* box = self.get())
            box->StartCoroutine(box->PlayParticlesAfter(box->goalBoxPlusOneParticles, 0.f));
        },
        true);
  }
  PlayGoalBoxPlusOnePulse();
}

void AnimatedGoalBox::AnimateGoalDone() {
  Setup();
  engine::Ref<AnimatedGoalBox> self(this);
  PlaySound("goalComplete", 0.6f, 0.025f);
  if (ScaleTweenSO* pulse = goalBoxDonePulse.get()) {
    pulse->HandleOnStartEventOnce(
        [self] {
          AnimatedGoalBox* box = self.get();
          if (!box) return;
          box->PlayGoalBoxTiltAndBack();
          if (box->goalBoxDoneExtraParticles)
            box->StartCoroutine(box->PlayParticlesAfter(box->goalBoxDoneExtraParticles, 0.f));
          box->StartCoroutine(box->PlayParticlesAfter(box->goalBoxDoneParticles, 0.275f));
          PlaySound("DingHit", 1.f, 0.5f);
        },
        true);
    pulse->HandleOnCompleteEventOnce(
        [self] {
          // The inactive fill is what FillShown reports as done.
          if (AnimatedGoalBox* box = self.get()) box->ToggleGoalFillGO(false);
        },
        true);
  }
  PlayGoalBoxDonePulse();
  if (ScaleTweenSO* grow = goalFillScaleUp.get()) {
    grow->HandleOnCompleteEventOnce(
        [self] {
          AnimatedGoalBox* box = self.get();
          if (!box) return;
          // The mask takes over the fill's colour as the fill is hidden, so the box keeps the
          // goal's colour. The colour can still be read from the inactive object.
          box->ToggleGoalFillGO(false);
          engine::GameObject* fill = box->goalFillRT.get();
          if (const engine::Image* image = fill ? fill->GetComponent<engine::Image>() : nullptr)
            box->SetMaskColor(image->color());
        },
        true);
  }
  PlayGoalFillScaleUp();
}

void AnimatedGoalBox::AnimateGoalDoneUndo() {
  Setup();
  ToggleGoalFillGO(true);
  // Full scale first, so the shrink starts from a covered box whatever size the last tween left.
  if (engine::GameObject* fill = goalFillRT.get()) fill->transform().SetLocalScale({1, 1, 1});
  PlayGoalFillScaleDown();
}

// which picks the animation: 0 a step, 1 done, 2 undo; another value waits and does nothing. The
// delayed overloads below all come through here.
engine::Routine AnimatedGoalBox::AfterDelay(float delay, int which) {
  co_await engine::WaitForSeconds{delay};
  if (which == 0) AnimateGoalPlusOne();
  if (which == 1) AnimateGoalDone();
  if (which == 2) AnimateGoalDoneUndo();
}

void AnimatedGoalBox::AnimateGoalPlusOne(float delay) { StartCoroutine(AfterDelay(delay, 0)); }
void AnimatedGoalBox::AnimateGoalDone(float delay) { StartCoroutine(AfterDelay(delay, 1)); }
void AnimatedGoalBox::AnimateGoalDoneUndo(float delay) { StartCoroutine(AfterDelay(delay, 2)); }

void AnimatedGoalBox::Reset(bool testing) {
  if (testing) {
    // Testing skips the FillShown check, so the undo plays even on a box that is not done.
    SetMaskColor({1, 1, 1, 1});
  } else if (FillShown()) {
    // Only the done sequence hides the fill: a box that is not done has nothing to undo.
    return;
  }
  AnimateGoalDoneUndo();
}

bool AnimatedGoalBox::FillShown() const {
  const engine::GameObject* fill = goalFillRT.get();
  return fill && fill->activeSelf();
}

void AnimatedGoalBox::ToggleGoalMaskAndFillGO(bool on) {
  if (engine::GameObject* mask = goalMaskAndFillGO.get()) mask->SetActive(on);
}

void AnimatedGoalBox::ToggleGoalFillGO(bool on) {
  if (engine::GameObject* fill = goalFillRT.get()) fill->SetActive(on);
}

void AnimatedGoalBox::SetMaskColor(engine::Color color) {
  engine::GameObject* mask = goalMaskAndFillGO.get();
  if (engine::Image* image = mask ? mask->GetComponent<engine::Image>() : nullptr) image->SetColor(color);
}

void AnimatedGoalBox::SetGoalFillColor(engine::Color color) {
  // goalFillRT is found by Setup, so a colour set before the first frame would otherwise be lost.
  Setup();
  engine::GameObject* fill = goalFillRT.get();
  if (engine::Image* image = fill ? fill->GetComponent<engine::Image>() : nullptr) image->SetColor(color);
}

void AnimatedGoalBox::SetGoalFillSprite(std::shared_ptr<engine::Sprite> sprite) {
  Setup();
  if (engine::Image* image = goalFillSprite.get()) {
    image->SetSprite(std::move(sprite));
    // White tint, so the picture shows in its own colours.
    image->SetColor({1, 1, 1, 1});
    image->SetEnabled(true);
  }
}

}  // namespace game
