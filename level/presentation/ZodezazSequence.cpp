/*
 * Plays the zodezaz animation on one card: a typed text, then a lock that flies to the card and
 * either locks it or bounces off a shield. Play resets everything, places the targets for this
 * card and starts a chain of coroutines and tweens, each step starting the next from its
 * completion callback. Without a shield the run ends when the card's wobble completes; with one,
 * it ends when the shield has shrunk away, on a timer of its own. Both go through End, which runs
 * the caller's action and then Reset. Callbacks hold a Ref to the sequence and do nothing once it
 * is destroyed.
 */
#include "level/presentation/ZodezazSequence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/services/AudioManager.h"
#include "board/cards/CardGui.h"
#include "engine/core/Log.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tween/typing/DialogueUtility.h"

namespace game {

namespace {

// The lock on a box's card: its holder (the badge), the picture and the count in it.
engine::GameObject* LockHolder(const LetterBox* box) {
  // The holder is found as the parent of the count label, so the card's hierarchy has to keep the
  // label directly under the badge. A missing box, card or label gives null, which the toggles
  // below treat as nothing to do.
  const CardGui* gui = box ? box->cardGui.get() : nullptr;
  const engine::Text* count = gui ? gui->cardLockValueLabel.get() : nullptr;
  return count ? count->gameObject()->parent() : nullptr;
}

// Only the image component is switched here; the holder stays active, so the count in it is hidden
// separately, through its alpha.
void ToggleLockImage(const LetterBox* box, bool on) {
  engine::GameObject* holder = LockHolder(box);
  if (engine::Image* image = holder ? holder->GetComponent<engine::Image>() : nullptr) image->SetEnabled(on);
}

void ToggleLockTextAlpha(const LetterBox* box, bool on) {
  const CardGui* gui = box ? box->cardGui.get() : nullptr;
  if (engine::Text* count = gui ? gui->cardLockValueLabel.get() : nullptr) {
    engine::Color c = count->color();
    c.a = on ? 1.f : 0.f;
    count->SetColor(c);
  }
}

void ToggleLockHolder(const LetterBox* box, bool on) {
  if (engine::GameObject* holder = LockHolder(box)) holder->SetActive(on);
}

// Without a lock holder the card's own position stands in, and without a box the origin.
engine::Vector3 LockImagePosition(const LetterBox* box) {
  if (const engine::GameObject* holder = LockHolder(box)) return holder->transform().position();
  return box ? box->CardPosition() : engine::Vector3{};
}

// The active transforms under a container, the container first, as the paths read them.
std::vector<engine::Transform*> PathPoints(engine::GameObject* container) {
  // Index 0 is the container, so the first active child is at 1. Inactive children are left out
  // and shift the indexes of those after them; only direct children count.
  std::vector<engine::Transform*> points;
  if (!container) return points;
  points.push_back(&container->transform());
  for (int i = 0; i < container->transform().childCount(); ++i) {
    engine::Transform* child = container->transform().GetChild(i);
    if (child->gameObject()->activeSelf()) points.push_back(child);
  }
  return points;
}

// Picks one of several components of the same type by its place on the object. When there are too
// few the result is an empty Ref, which Step treats as a missing tween.
template <class T>
engine::Ref<T> Nth(engine::GameObject* object, std::size_t n) {
  if (!object) return {};
  std::vector<T*> all = object->GetComponents<T>();
  return n < all.size() ? engine::Ref<T>(all[n]) : engine::Ref<T>();
}

}  // namespace

void ZodezazSequence::Start() {
  // On the first call there is no typing animator yet, so Reset leaves the typing alone and only
  // puts the objects in their resting state.
  Reset();
  ComponentSetup();
  TweenSetup();
  started_ = true;
}

void ZodezazSequence::OnDestroy() {
  // The scene went mid-run: the board the end action would continue has gone with it.
  onComplete = nullptr;
  running_ = false;
}

void ZodezazSequence::ComponentSetup() {
  if (engine::Text* label = zodezazText.get())
    dialogueVertexAnimator = std::make_unique<DialogueVertexAnimator>(label);
}

void ZodezazSequence::TweenSetup() {
  engine::GameObject* label = zodezazText ? zodezazText->gameObject() : nullptr;
  zodezazTextFadeOut = Nth<AlphaTween>(label, 0);
  flyLockFlyToCard = Nth<TranslateTween>(flyLockGO.get(), 0);
  flyLockShrinkIn = Nth<ScaleTweenSO>(flyLockGO.get(), 0);
  flyLockRotate = Nth<RotateTweenSO>(flyLockGO.get(), 0);
  flyLockFadeOut = Nth<AlphaTween>(flyLockGO.get(), 0);
  // The shield carries three scale tweens told apart only by their order on the object: grow,
  // shrink, pulse. Reordering the components would swap their roles here.
  shieldGrowIn = Nth<ScaleTweenSO>(shieldGO.get(), 0);
  shieldShrinkOut = Nth<ScaleTweenSO>(shieldGO.get(), 1);
  shieldPulse = Nth<ScaleTweenSO>(shieldGO.get(), 2);
  shieldShake = Nth<XYTranslateTween>(shieldGO.get(), 0);
  shieldLockFadeIn = Nth<AlphaTween>(shieldLockGO.get(), 0);
  shieldLockFall = Nth<TranslateTween>(shieldLockGO.get(), 0);
  shieldLockSpin = Nth<RotateTweenSO>(shieldLockGO.get(), 0);
}

// Sets up and starts one run. Reset has to come before the fields are set, because it clears the
// box, the shield flag and the end action. The repositioning has to come after them, because it
// reads the box and the flag.
void ZodezazSequence::Play(LetterBox* letterBox, bool isUsingShield, int rowNum,
                           std::function<void()> onCompleteCallback) {
  // One zodezaz a turn and the click blocker keep runs apart; a second Play would drop the
  // first run's end action, so it is run first.
  if (running_ && onComplete) {
    engine::Debug::LogWarning("ZodezazSequence: a run started over another; the first one ends now");
    std::function<void()> earlier = std::move(onComplete);
    onComplete = nullptr;
    earlier();
  }
  // Start looks up the tweens and creates the typing animator; without it every step would be
  // passed over as missing.
  if (!started_) Start();
  Reset();
  running_ = true;
  currentShieldStatus = isUsingShield;
  currentLetterBox = letterBox;
  onComplete = std::move(onCompleteCallback);
  RepositionZodezazText(rowNum);
  RepositionFlyLockTargets();
  // Has to follow the fly lock's targets, since the bounce distance is measured from where their
  // container now stands.
  if (isUsingShield) RepositionShieldLockTargets();
  if (engine::GameObject* blocker = clickBlockerGO.get()) blocker->SetActive(true);
  // The card's own lock is hidden so that it does not show before the flying one lands;
  // AnimateCardZodezaz or Reset brings it back.
  ToggleLockImage(letterBox, false);
  ToggleLockTextAlpha(letterBox, false);
  StartCoroutine(AnimateText(beforeStartDelay));
}

void ZodezazSequence::RepositionZodezazText(int rowNum) {
  engine::Text* label = zodezazText.get();
  engine::GameObject* row = rowObject ? rowObject(rowNum) : nullptr;
  if (!label || !row) return;
  // Across the middle of the board, the buffer above the row's centre (in the canvas's units,
  // whatever the window's scale).
  engine::Transform& t = label->transform();
  // The world position is set first only to learn the row's height in the label's local units.
  // With a local y of 200, a buffer of 1.5 and 100 units per world unit, the label ends at x 0, y
  // 350.
  t.SetPosition(row->transform().position());
  const engine::Vector3 local = t.localPosition();
  t.SetLocalPosition({0, local.y + zodezazTextRowHeightBuffer * unitsPerWorldUnit, 0});
}

void ZodezazSequence::RepositionFlyLockTargets() {
  const LetterBox* box = currentLetterBox.get();
  std::vector<engine::Transform*> c = PathPoints(flyLockTargets.get());
  // The path needs its container and at least three active children; with fewer, the targets stay
  // where they were.
  if (!box || c.size() < 4) return;
  engine::Transform& container = *c[0];
  // The container takes the card's height but a fixed x. It is moved before its children are
  // placed, because they move along with it and a landing point set earlier would be carried off.
  container.SetPosition(box->CardPosition());
  container.SetLocalPosition({flyLockTargetsPositionX, container.localPosition().y, 0});
  // Behind a shield the lock aims at the middle of the card; otherwise it aims at the exact spot
  // of the card's own lock, which then takes its place.
  const engine::Vector3 landing = currentShieldStatus ? box->CardPosition() : LockImagePosition(box);
  c[c.size() - 1]->SetPosition(landing);
  c[c.size() - 2]->SetPosition(landing);
  SetMidTargetLocalPosition(&container, c[2], Axis::X, flyLockMidRatio, nullptr);
  if (TranslateTween* fly = flyLockFlyToCard.get()) fly->SetSplineTargets(flyLockTargets.get());
}

void ZodezazSequence::RepositionShieldLockTargets() {
  const LetterBox* box = currentLetterBox.get();
  std::vector<engine::Transform*> s = PathPoints(shieldLockTargets.get());
  engine::GameObject* fly = flyLockTargets.get();
  if (!box || !fly || s.size() < 4) return;
  engine::Transform& container = *s[0];
  container.SetPosition(box->CardPosition());
  // The sideways bounce grows with the distance between the card and the start of the flight, up
  // to a maximum. With a maximum width of 200 and a card width of 400, a distance of 100 gives 50,
  // while 600 would give 300 and is held at 200.
  const float d = std::fabs(container.localPosition().x - fly->transform().localPosition().x);
  const float x = std::min(shieldLockTargetsMaxWidth, shieldLockTargetsMaxWidth * d / cardToCardWidth);
  s[s.size() - 1]->SetLocalPosition({x, s[s.size() - 1]->localPosition().y, 0});
  s[s.size() - 2]->SetLocalPosition(s[s.size() - 1]->localPosition());
  const engine::Vector3 at = container.position();
  // The shield, the lock that bounces off it and the burst all start from the same point on the
  // card. Reset has just put the shield at its local origin, so this has to be done for each run.
  if (engine::GameObject* shield = shieldGO.get()) shield->transform().SetPosition(at);
  if (engine::GameObject* lock = shieldLockGO.get()) lock->transform().SetPosition(at);
  if (engine::ParticleSystem* burst = shieldLockBurstParticles.get()) burst->transform().SetPosition(at);
  TranslateTween* fall = shieldLockFall.get();
  SetMidTargetLocalPosition(&container, s[2], Axis::Y, shieldLockMidRatioY, nullptr);
  if (fall) fall->SetSplineTargets(shieldLockTargets.get());
  SetMidTargetLocalPosition(&container, s[2], Axis::X, shieldLockMidRatioX, nullptr);
  if (fall) fall->SetSplineTargets(shieldLockTargets.get());
}

// Plays one link of the chain. When the tween is missing both callbacks run before Step returns,
// so the following links may start within the same call.
void ZodezazSequence::Step(TweenBase* tween, std::function<void()> start, std::function<void()> complete) {
  if (!tween) {
    // A missing tween still moves the run on, so the turn never waits for good.
    if (start) start();
    if (complete) complete();
    return;
  }
  tween->Play(std::move(start), std::move(complete), true);
}

void ZodezazSequence::PlaySound(const AudioSettings& sound) const {
  // An empty file name means the step has no sound, and a missing audio manager is passed over
  // too; neither holds up the run.
  if (sound.audioFile.empty()) return;
  if (AudioManager* audio = AudioManager::i.get()) audio->PlayAudio(sound);
}

engine::Routine ZodezazSequence::AnimateText(float delay) {
  co_await engine::WaitForSeconds{delay};
  PlaySound(sound5);
  engine::Text* label = zodezazText.get();
  // Without a label or its animator the text is skipped, and the run goes straight on to the lock.
  if (!label || !dialogueVertexAnimator) {
    StartCoroutine(AnimateFlyLockEntry(zodezazTextRowHeightBuffer));
    co_return;
  }
  label->SetEnabled(true);
  if (typingRunning_) StopCoroutine(typing_);
  dialogueVertexAnimator->textAnimating = false;
  std::string plain;
  std::vector<DialogueCommand> commands = DialogueUtility::ProcessInputString(zodezazTextString, plain);
  engine::Ref<ZodezazSequence> self(this);
  typingRunning_ = true;
  // The typing callback starts the text's fade out, and the end of that fade starts the lock. The
  // typing routine stays marked as running until then; it is stopped there, before the label is
  // disabled.
  typing_ = StartCoroutine(dialogueVertexAnimator->AnimateTextIn(std::move(commands), plain, [self] {
    ZodezazSequence* run = self.get();
    if (!run) return;
    Step(run->zodezazTextFadeOut.get(), nullptr, [self] {
      ZodezazSequence* seq = self.get();
      if (!seq) return;
      if (seq->typingRunning_) seq->StopCoroutine(seq->typing_);
      seq->typingRunning_ = false;
      if (seq->dialogueVertexAnimator) seq->dialogueVertexAnimator->textAnimating = false;
      if (engine::Text* text = seq->zodezazText.get()) text->SetEnabled(false);
      seq->StartCoroutine(seq->AnimateFlyLockEntry(seq->zodezazTextRowHeightBuffer));
    });
  }));
}

engine::Routine ZodezazSequence::AnimateFlyLockEntry(float delay) {
  co_await engine::WaitForSeconds{delay};
  // With a shield the flight is not started here but by AnimateShieldAppear, once the shield has
  // grown.
  if (currentShieldStatus) {
    StartCoroutine(AnimateShieldAppear(0));
    co_return;
  }
  engine::Ref<ZodezazSequence> self(this);
  Step(
      flyLockFlyToCard.get(),
      [self] {
        ZodezazSequence* seq = self.get();
        if (!seq) return;
        // Shrinking and turning start together with the flight and have no callbacks; only the
        // flight's own completion moves the run on.
        Step(seq->flyLockShrinkIn.get(), nullptr, nullptr);
        Step(seq->flyLockRotate.get(), nullptr, nullptr);
      },
      [self] {
        if (ZodezazSequence* seq = self.get()) seq->Landing();
      });
}

// The flying lock fades out while whatever replaces it appears: the card's own lock, or the one
// that bounces off the shield.
void ZodezazSequence::Landing() {
  Step(flyLockFadeOut.get(), nullptr, nullptr);
  if (currentShieldStatus) {
    StartCoroutine(AnimateShieldLockBounce(0));
    return;
  }
  // The holder is made active while its image is still disabled and its count transparent;
  // AnimateCardZodezaz then shows both.
  ToggleLockHolder(currentLetterBox.get(), true);
  StartCoroutine(AnimateCardZodezaz(0));
}

engine::Routine ZodezazSequence::AnimateCardZodezaz(float delay) {
  if (delay > 0.f) co_await engine::WaitForSeconds{delay};
  PlaySound(sound1);
  const LetterBox* box = currentLetterBox.get();
  ToggleLockImage(box, true);
  ToggleLockTextAlpha(box, true);
  PlayZodezazCardBoxPulse();
  engine::Ref<ZodezazSequence> self(this);
  // This wobble is what ends a run without a shield. A run with one is ended by
  // AnimateShieldAppear.
  PlayZodezazCardBoxWobble([self] {
    ZodezazSequence* seq = self.get();
    if (seq && !seq->currentShieldStatus) seq->End();
  });
}

engine::Routine ZodezazSequence::AnimateShieldAppear(float delay) {
  if (delay > 0.f) co_await engine::WaitForSeconds{delay};
  PlaySound(sound3);
  engine::Ref<ZodezazSequence> self(this);
  // Step does not wait, so the growing shield and the flight chained to it run alongside the wait
  // further down.
  Step(shieldGrowIn.get(), nullptr, [self] {
    ZodezazSequence* seq = self.get();
    if (!seq) return;
    Step(
        seq->flyLockFlyToCard.get(),
        [self] {
          ZodezazSequence* s = self.get();
          if (!s) return;
          Step(s->flyLockShrinkIn.get(), nullptr, nullptr);
          Step(s->flyLockRotate.get(), nullptr, nullptr);
        },
        [self] {
          if (ZodezazSequence* s = self.get()) s->Landing();
        });
  });
  // The time counts from the start of the shield's growth, not from the lock's landing. It has to
  // cover the growth, the flight and the bounce, because the shrink that follows leads to End,
  // whose Reset puts all the objects back.
  co_await engine::WaitForSeconds{shieldGOVisibleDuration};
  PlaySound(sound4);
  Step(shieldShrinkOut.get(), nullptr, [self] {
    if (ZodezazSequence* seq = self.get()) seq->End();
  });
}

engine::Routine ZodezazSequence::AnimateShieldLockBounce(float delay) {
  if (delay > 0.f) co_await engine::WaitForSeconds{delay};
  PlaySound(sound2);
  engine::Ref<ZodezazSequence> self(this);
  // The burst, the shake and the pulse start with the fade in, and the fall begins once the lock
  // is fully shown. Nothing here ends the run; the shield's timer does.
  Step(
      shieldLockFadeIn.get(),
      [self] {
        ZodezazSequence* seq = self.get();
        if (!seq) return;
        seq->StartCoroutine(seq->PlayShieldLockBurstParticles(0, false));
        seq->PlayShieldShake();
        Step(seq->shieldPulse.get(), nullptr, nullptr);
      },
      [self] {
        ZodezazSequence* seq = self.get();
        if (!seq) return;
        Step(
            seq->shieldLockFall.get(),
            [self] {
              if (ZodezazSequence* s = self.get()) Step(s->shieldLockSpin.get(), nullptr, nullptr);
            },
            nullptr);
      });
}

engine::Routine ZodezazSequence::PlayShieldLockBurstParticles(float delay, bool stop) {
  if (delay > 0.f) co_await engine::WaitForSeconds{delay};
  engine::ParticleSystem* burst = shieldLockBurstParticles.get();
  if (!burst) co_return;
  if (stop)
    burst->Stop();
  else
    burst->Play();
}

void ZodezazSequence::PlayShieldShake() {
  XYTranslateTween* shake = shieldShake.get();
  engine::GameObject* shield = shieldGO.get();
  if (shake && shield) {
    // The shield stands at a different card each run, so the shake is given its present position
    // as the point to move around.
    const engine::Vector3 at = shield->transform().localPosition();
    shake->SetInitialPosition({at.x, at.y, 0});
  }
  Step(shake, nullptr, nullptr);
}

void ZodezazSequence::PlayZodezazCardBoxPulse() {
  const LetterBox* box = currentLetterBox.get();
  const CardGui* gui = box ? box->cardGui.get() : nullptr;
  if (!gui) return;
  // Two passes of 0.14 s, 0.28 s in all: the card grows to 1.18 and the ping-pong return brings it
  // back. An odd repeat count would leave it enlarged.
  engine::Tweens::Scale(gui->gameObject(), {1.18f, 1.18f, 1}, 0.14f)
      .SetEase(engine::Ease::OutQuad)
      .SetLoopMode(pingPong)
      .SetRepeatCount(2);
}

void ZodezazSequence::PlayZodezazCardBoxWobble(std::function<void()> complete) {
  const LetterBox* box = currentLetterBox.get();
  const CardGui* gui = box ? box->cardGui.get() : nullptr;
  // With no card to wobble the completion is called at once, so the run still reaches End.
  if (!gui) {
    if (complete) complete();
    return;
  }
  // A wobble that dies with the card's object still ends the run.
  auto ending = std::make_shared<std::function<void()>>(std::move(complete));
  engine::GameObject* card = gui->gameObject();
  engine::Ref<ZodezazSequence> self(this);
  engine::Tweens::RotateAroundZ(card, 14.f, 0.5f).SetEase(engine::Ease::Punch).SetOnComplete([ending] {
    std::function<void()> f = std::move(*ending);
    *ending = nullptr;
    if (f) f();
  });
}

void ZodezazSequence::End() {
  // The action is taken out of the field before it is called, so a second End finds nothing to
  // run. The click blocker is still up during the call, since only Reset lowers it.
  std::function<void()> ending = std::move(onComplete);
  onComplete = nullptr;
  running_ = false;
  if (ending) ending();
  Reset();
}

// Puts every object back in its resting state and drops the end action without running it, so a
// caller that still needs the action has to take it out first, as Play and End do.
void ZodezazSequence::Reset() {
  onComplete = nullptr;
  if (engine::GameObject* blocker = clickBlockerGO.get()) blocker->SetActive(false);
  currentShieldStatus = false;
  // The lock's image and count are shown again before the box is forgotten. The holder's active
  // state is left alone, so after a shielded run a card with an inactive holder still shows no
  // lock.
  if (const LetterBox* box = currentLetterBox.get()) {
    ToggleLockImage(box, true);
    ToggleLockTextAlpha(box, true);
  }
  currentLetterBox.reset();
  if (dialogueVertexAnimator) {
    if (typingRunning_) StopCoroutine(typing_);
    typingRunning_ = false;
    dialogueVertexAnimator->textAnimating = false;
  }
  if (engine::Text* label = zodezazText.get()) {
    if (auto* group = label->gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = 1.f;
  }
  if (engine::GameObject* lock = flyLockGO.get()) {
    lock->transform().SetLocalScale(flyLockGOInitialScale);
    if (engine::GameObject* from = flyLockTargets.get())
      lock->transform().SetPosition(from->transform().position());
    lock->transform().SetLocalEulerZ(flyLockGOInitialRotation.z);
    if (auto* group = lock->GetComponent<engine::CanvasGroup>()) group->alpha = 1.f;
  }
  if (engine::GameObject* shield = shieldGO.get()) {
    // The shield is hidden by a scale of 0 and the bouncing lock by an alpha of 0; both objects
    // stay active, and their grow and fade-in tweens bring them into view.
    shield->transform().SetLocalScale({0, 0, 0});
    shield->transform().SetLocalPosition({0, 0, 0});
  }
  if (engine::GameObject* lock = shieldLockGO.get()) {
    if (engine::GameObject* from = shieldLockTargets.get())
      lock->transform().SetPosition(from->transform().position());
    lock->transform().SetLocalEulerZ(0);
    if (auto* group = lock->GetComponent<engine::CanvasGroup>()) group->alpha = 0.f;
  }
}

}  // namespace game
