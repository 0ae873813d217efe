/*
 * Runs the hammer strike as a chain of coroutines, each starting a group of tweens and letting the
 * end of one of them start the next: pop, fly down, pull back, swing down, impact, lift up, shrink
 * out. At the impact a second track splits off for the struck letter box, a card fall or a lock
 * hit, and reports its end through hasLastAnimationEnded. WaitToEnd joins the two tracks, resets
 * everything and calls the end action. Setup has to come before Play, because Reset leaves the
 * hammer hidden. The struck box and row are held in shared fields during the run.
 */
#include "level/powerups/HammerSequence.h"

#include <cstdio>

#include "app/extensions/RectTransformExtensions.h"
#include "board/BoardServices.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "level/powerups/GameRowTweenObject.h"
#include "level/powerups/LetterBoxTweenObject.h"

namespace game {

namespace {

// A step with its start and end actions; a missing tween still starts and ends the step.
void Step(TweenBase* tween, std::function<void()> start, std::function<void()> complete) {
  if (tween) {
    tween->Play(std::move(start), std::move(complete), true);
    return;
  }
  if (start) start();
  if (complete) complete();
}

std::string Elapsed(float seconds) {
  // Splits the time into whole seconds and ten-millionths. 75.25 seconds gives whole 75 and ticks
  // 2500000, printed as 00:01:15.2500000.
  const int whole = static_cast<int>(seconds);
  const int ticks = static_cast<int>((seconds - static_cast<float>(whole)) * 1e7f);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%07d", whole / 3600, (whole / 60) % 60, whole % 60, ticks);
  return text;
}

// Picks a component by its place among those of the same type on the object, counting from 0. A
// missing object or too few components gives null, which Step accepts as a tween that ends at
// once.
template <typename T>
T* Nth(engine::GameObject* on, size_t index) {
  if (!on) return nullptr;
  const std::vector<T*> all = on->GetComponents<T>();
  return index < all.size() ? all[index] : nullptr;
}

engine::GameObject* ChildObject(engine::GameObject* parent, int index) {
  if (!parent) return nullptr;
  engine::Transform* child = parent->transform().GetChild(index);
  return child ? child->gameObject() : nullptr;
}

void SetPivotOf(engine::GameObject* object, engine::Vector2 pivot) {
  if (object) RectTransformExtensions::SetPivot2(&object->transform(), pivot);
}

void RestPose(engine::GameObject* object) {
  if (!object) return;
  engine::Transform& t = object->transform();
  // The pivot is changed before the position, so the zero position written below is the final one
  // whatever the pivot change did to it.
  t.SetPivot({0.5f, 0.5f});
  t.SetLocalEulerZ(0);
  t.SetLocalEulerY(0);
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalScale({1, 1, 1});
}

}  // namespace

void HammerSequence::Start() {
  // This first Reset may run while the image and tween fields are still empty; the null checks in
  // Reset and its helpers let it pass.
  Reset();
  ComponentSetup();
  TweenSetup();
}

void HammerSequence::ComponentSetup() {
  // The hammer's children are found by index: 0 is the glow, 1 the handle, 2 the head and 3 the
  // flip clip. Reset and TweenSetup count on the same order, so reordering the children breaks all
  // three.
  engine::GameObject* hammer = hammerGO.get();
  if (engine::GameObject* handle = ChildObject(hammer, 1))
    hammerHandleImage = handle->GetComponent<engine::Image>();
  if (engine::GameObject* head = ChildObject(hammer, 2))
    hammerHeadImage = head->GetComponent<engine::Image>();
  hammerAnimatorGO = ChildObject(hammer, 3);
}

void HammerSequence::TweenSetup() {
  engine::GameObject* hammer = hammerGO.get();
  engine::GameObject* handle = ChildObject(hammer, 1);
  engine::GameObject* head = ChildObject(hammer, 2);
  // Tweens are told apart only by their order on each object, counted separately for each type.
  // The fourth ScaleTweenSO on the hammer, index 3, is the swing-down shrink; putting another
  // ScaleTweenSO ahead of it would shift this role and the later ones by one.
  hammerPopOff = Nth<ScaleTweenSO>(hammer, 0);
  hammerFlyGrowShrink = Nth<ScaleTweenSO>(hammer, 1);
  hammerPullBackGrow = Nth<ScaleTweenSO>(hammer, 2);
  hammerSwingDownShrink = Nth<ScaleTweenSO>(hammer, 3);
  hammerLiftUpGrow = Nth<ScaleTweenSO>(hammer, 4);
  hammerHandleShrinkOut = Nth<ScaleTweenSO>(hammer, 5);
  hammerHeadShrinkOut = Nth<ScaleTweenSO>(hammer, 6);
  hammerTwistOff = Nth<RotateTweenSO>(hammer, 0);
  hammerFlyTeeter = Nth<RotateTweenSO>(hammer, 1);
  hammerFloatOff = Nth<XYTranslateTween>(hammer, 0);
  hammerFlyToCard = Nth<TranslateTweenSO>(hammer, 0);
  hammerGlowFadeOut = Nth<AlphaTween>(ChildObject(hammer, 0), 0);
  hammerHandlePullBackMovement = Nth<TranslateTweenSO>(handle, 0);
  hammerHandleSwingDownMovement = Nth<TranslateTweenSO>(handle, 1);
  hammerHandleLiftUpMovement = Nth<TranslateTweenSO>(handle, 2);
  hammerHandlePullBackRotate = Nth<RotateTweenSO>(handle, 0);
  hammerHandleSwingDownRotate = Nth<RotateTweenSO>(handle, 1);
  hammerHandleLiftUpRotate = Nth<RotateTweenSO>(handle, 2);
  hammerHeadPullBackMovement = Nth<TranslateTweenSO>(head, 0);
  hammerHeadSwingDownMovement = Nth<TranslateTweenSO>(head, 1);
  hammerHeadLiftUpMovement = Nth<TranslateTweenSO>(head, 2);
  hammerHeadPullBackRotate = Nth<RotateTweenSO>(head, 0);
  hammerHeadSwingDownRotate = Nth<RotateTweenSO>(head, 1);
  hammerHeadLiftUpRotate = Nth<RotateTweenSO>(head, 2);
  hammerHeadImpactSquashStretch = Nth<ScaleTweenSO>(head, 0);
  // Handle and head share each phase's path, so they move as one piece.
  const auto share = [](engine::GameObject* container, TranslateTweenSO* a, TranslateTweenSO* b) {
    if (a) a->SetSplineTargets(container);
    if (b) b->SetSplineTargets(container);
  };
  share(hammerHandleAndHeadPullBackMovementTargets.get(), hammerHandlePullBackMovement.get(),
        hammerHeadPullBackMovement.get());
  share(hammerHandleAndHeadSwingDownMovementTargets.get(), hammerHandleSwingDownMovement.get(),
        hammerHeadSwingDownMovement.get());
  share(hammerHandleAndHeadLiftUpMovementTargets.get(), hammerHandleLiftUpMovement.get(),
        hammerHeadLiftUpMovement.get());
}

std::vector<TweenBase*> HammerSequence::AllTweens() const {
  // Reset stops exactly the tweens in this list, so a tween added to TweenSetup has to be added
  // here too or it would run on after a Reset. Entries may be null.
  return {hammerGlowFadeOut.get(),
          hammerPopOff.get(),
          hammerFlyGrowShrink.get(),
          hammerPullBackGrow.get(),
          hammerSwingDownShrink.get(),
          hammerLiftUpGrow.get(),
          hammerHandleShrinkOut.get(),
          hammerHeadShrinkOut.get(),
          hammerTwistOff.get(),
          hammerFlyTeeter.get(),
          hammerFloatOff.get(),
          hammerFlyToCard.get(),
          hammerHandlePullBackMovement.get(),
          hammerHandleSwingDownMovement.get(),
          hammerHandleLiftUpMovement.get(),
          hammerHandlePullBackRotate.get(),
          hammerHandleSwingDownRotate.get(),
          hammerHandleLiftUpRotate.get(),
          hammerHeadPullBackMovement.get(),
          hammerHeadSwingDownMovement.get(),
          hammerHeadLiftUpMovement.get(),
          hammerHeadPullBackRotate.get(),
          hammerHeadSwingDownRotate.get(),
          hammerHeadLiftUpRotate.get(),
          hammerHeadImpactSquashStretch.get()};
}

LetterBoxTweenObject* HammerSequence::CurrentLetterBoxTO() const {
  LetterBox* box = currentLetterBox.get();
  // Null when no run holds a box or the box has no tween component, so callers check the result
  // before using it.
  return box ? box->gameObject()->GetComponent<LetterBoxTweenObject>() : nullptr;
}

GameRowTweenObject* HammerSequence::CurrentGameRowTweeenTO() const {
  GameRow* row = currentGameRow.get();
  return row ? row->gameObject()->GetComponent<GameRowTweenObject>() : nullptr;
}

void HammerSequence::BeginPhase(const char* name) {
  const std::string line = std::string("HS - ") + name;
  // The names pile up in order over one run; Play empties the list before the next.
  phases_.push_back(line);
  engine::Debug::Log(line);
}

void HammerSequence::Flip(engine::Transform* t, bool invert) {
  if (!t) return;
  // A half turn about the vertical axis mirrors the object left to right. The Z turn is cleared in
  // both cases, so a tilt that must survive has to be set after this call.
  t->SetLocalEulerY(invert ? -180.f : 0.f);
  t->SetLocalEulerZ(0);
}

void HammerSequence::FlipStuff() {
  // The movement paths are mirrored by turning their containers, which carries the points along.
  // The burst goes the other way, since its unflipped state is the turned one; Reset puts both
  // back.
  for (engine::GameObject* container :
       {hammerFlyTargets.get(), cardFallTargets.get(), lockJumpAwayTargets.get(),
        hammerHandleAndHeadPullBackMovementTargets.get(), hammerHandleAndHeadSwingDownMovementTargets.get(),
        hammerHandleAndHeadLiftUpMovementTargets.get()})
    if (container) Flip(&container->transform(), true);
  if (engine::ParticleSystem* burst = hammerImpactBurstParticles.get()) Flip(&burst->transform(), false);
}

void HammerSequence::ToggleHammerAnimator(bool usingAnimator) {
  // The animated clip and the two still images stand in for each other, so exactly one of the two
  // forms is switched on.
  if (engine::GameObject* clip = hammerAnimatorGO.get()) clip->SetActive(usingAnimator);
  if (engine::Image* handle = hammerHandleImage.get()) handle->SetEnabled(!usingAnimator);
  if (engine::Image* head = hammerHeadImage.get()) head->SetEnabled(!usingAnimator);
}

void HammerSequence::SetPartPivots(engine::Vector2 pivot, bool withHammer) {
  // Scaling and turning work about the pivot, so each phase picks the point that its tweens should
  // act around. The hammer's own pivot moves only when withHammer is set, while handle and head
  // change together.
  if (withHammer) SetPivotOf(hammerGO.get(), pivot);
  if (engine::Image* handle = hammerHandleImage.get()) SetPivotOf(handle->gameObject(), pivot);
  if (engine::Image* head = hammerHeadImage.get()) SetPivotOf(head->gameObject(), pivot);
}

void HammerSequence::Setup() {
  Reset();
  StartCoroutine(PlayParticles(hammerGlowParticles, 0, false));
  // Comes after Reset, whose last step hides the hammer.
  if (engine::GameObject* hammer = hammerGO.get()) hammer->SetActive(true);
}

void HammerSequence::UnSetup() {
  StartCoroutine(PlayParticles(hammerGlowParticles, 0, false));
  // Hides the hammer without resetting its pose or the run's state; the next Setup does that.
  if (engine::GameObject* hammer = hammerGO.get()) hammer->SetActive(false);
}

void HammerSequence::Play(LetterBox* letterBox, Action onCompleteCallback) {
  startedAt_ = engine::Time::time;
  phases_.clear();
  // The end action belongs to this run alone. A Reset before the end drops it without calling it.
  onComplete = std::move(onCompleteCallback);
  engine::Debug::Log(std::string("HS - Play: ") + (onComplete ? "an end action" : "no end action"));
  // Cleared so that the end of an earlier run cannot let WaitToEnd through before this run's card
  // or lock is done.
  hasLastAnimationEnded = false;
  running_ = true;
  // Stays active for the whole run; Reset switches it off.
  if (engine::GameObject* blocker = clickBlockerGO.get()) blocker->SetActive(true);
  // Box and row are set before the lookups below, which read these fields. With a null box the
  // hammer still plays through, but no row moves and the burst sits at the origin.
  currentLetterBox = letterBox;
  currentGameRow = letterBox ? letterBox->GetGameRow() : nullptr;
  if (GameRowTweenObject* row = CurrentGameRowTweeenTO()) row->ToggleParentVerticalLayoutGroup(false);
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  if (engine::ParticleSystem* burst = hammerImpactBurstParticles.get())
    burst->transform().SetPosition(to ? to->GetCardBoxPosition() : engine::Vector3{});
  // Read before any tween moves the card or the lock, to pair with the two revert calls in Reset.
  if (to) {
    to->GetCardRTValues();
    to->GetLockRTValues();
  }
  StartCoroutine(AnimateHammerPop(0));
}

engine::Routine HammerSequence::PlayParticles(engine::Ref<engine::ParticleSystem> particles, float delay,
                                              bool stop) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  // The Ref is a by-value parameter, so the coroutine keeps its own copy, and it is resolved only
  // after the wait. Particles that are gone by then are skipped.
  engine::ParticleSystem* p = particles.get();
  if (!p) co_return;
  if (stop) {
    p->Stop();
  } else {
    p->Play();
  }
}

engine::Routine HammerSequence::PlayHammerFlipAnimator(Action onFlipComplete) {
  ToggleHammerAnimator(true);
  engine::GameObject* clip = hammerAnimatorGO.get();
  engine::PlayableDirector* director = clip ? clip->GetComponent<engine::PlayableDirector>() : nullptr;
  // Without a director the length is 0: nothing is waited for, the still images return at once and
  // the end action still runs.
  const float length = director ? static_cast<float>(director->duration()) : 0.f;
  if (director) director->Play();
  if (length > 0) co_await engine::WaitForSeconds{length};
  // The still images come back just before the end action turns the hammer, with no wait between,
  // so they are not left showing the unturned pose for a frame.
  ToggleHammerAnimator(false);
  if (onFlipComplete) onFlipComplete();
}

engine::Routine HammerSequence::AnimateHammerPop(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerPop");
  engine::Ref<HammerSequence> self(this);
  // The glow fades first and its end starts the pop. The callbacks hold a Ref to the sequence and
  // check it before use, so one that finds the sequence gone does nothing and the chain stops
  // there.
  Step(
      hammerGlowFadeOut.get(),
      [self] {
        if (HammerSequence* s = self.get())
          s->StartCoroutine(s->PlayParticles(s->hammerGlowParticles, 0, true));
      },
      [self] {
        HammerSequence* s = self.get();
        if (!s) return;
        // Pop-off, twist-off and float-off together; the float-off's end moves on.
        Step(
            s->hammerPopOff.get(),
            [self] {
              if (HammerSequence* h = self.get()) h->PopOffStarted();
            },
            nullptr);
        Step(s->hammerTwistOff.get(), nullptr, nullptr);
        // The float-off starts from where the hammer stands now, so it is told the position just
        // before it plays.
        if (XYTranslateTween* floatOff = s->hammerFloatOff.get(); floatOff && s->hammerGO)
          floatOff->SetInitialPosition(s->hammerGO->transform().localPosition());
        Step(s->hammerFloatOff.get(), nullptr, [self] {
          if (HammerSequence* h = self.get()) h->StartCoroutine(h->AnimateHammerFlyDown(0));
        });
      });
}

void HammerSequence::PopOffStarted() {
  BoardServices::PlayAudio("PlopEnhanced", 0.6f);
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  const bool flip = to && to->IsFlipWorthy();
  if (!flip) return;
  // The paths turn at once, while the hammer itself turns only when the clip ends. The fly-down
  // does not wait for that clip; only the float-off's end starts it.
  FlipStuff();
  engine::Ref<engine::GameObject> hammer = hammerGO;
  // The end action holds the hammer object rather than the sequence, since turning it needs
  // nothing else.
  StartCoroutine(PlayHammerFlipAnimator([hammer, flip] {
    if (engine::GameObject* h = hammer.get()) Flip(&h->transform(), flip);
  }));
}

engine::Routine HammerSequence::AnimateHammerFlyDown(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerFlyDown");
  SetPartPivots(hammerGOAltPivot, true);
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  // The flight path is rebuilt here because its start depends on where the float-off left the
  // hammer and its end on the struck card.
  RepositionHammerFlyTargets(to && to->IsFlipWorthy());
  engine::Ref<HammerSequence> self(this);
  Step(
      hammerFlyToCard.get(),
      [self] {
        if (HammerSequence* s = self.get()) {
          // Growth and teeter only accompany the flight. Their ends are ignored; the flight's end
          // alone starts the pull-back.
          Step(s->hammerFlyGrowShrink.get(), nullptr, nullptr);
          Step(s->hammerFlyTeeter.get(), nullptr, nullptr);
        }
      },
      [self] {
        if (HammerSequence* s = self.get()) s->StartCoroutine(s->AnimateHammerPullBack(0));
      });
}

// The head's turns and moves start with the handle's, in the same frame: started from the
// handle's start action they would trail it by a frame, and the head would come off the handle
// in the fast swing.
engine::Routine HammerSequence::AnimateHammerPullBack(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerPullBack");
  engine::Ref<HammerSequence> self(this);
  Step(hammerPullBackGrow.get(), nullptr, nullptr);
  // The handle's turn sets the length of this phase. A longer tween in the group would still be
  // running when the swing down starts on the same parts.
  Step(hammerHandlePullBackRotate.get(), nullptr, [self] {
    if (HammerSequence* s = self.get()) s->StartCoroutine(s->AnimateHammerSwingDown(0));
  });
  Step(hammerHeadPullBackRotate.get(), nullptr, nullptr);
  Step(hammerHandlePullBackMovement.get(), nullptr, nullptr);
  Step(hammerHeadPullBackMovement.get(), nullptr, nullptr);
}

engine::Routine HammerSequence::AnimateHammerSwingDown(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerSwingDown");
  engine::Ref<HammerSequence> self(this);
  Step(hammerSwingDownShrink.get(), nullptr, nullptr);
  Step(hammerHandleSwingDownMovement.get(), nullptr, nullptr);
  // The head's arrival is the moment of impact, so its movement, not the handle's, moves the chain
  // on.
  Step(hammerHeadSwingDownMovement.get(), nullptr, [self] {
    if (HammerSequence* s = self.get()) s->StartCoroutine(s->AnimateHammerImpact(0));
  });
  Step(hammerHandleSwingDownRotate.get(), nullptr, nullptr);
  Step(hammerHeadSwingDownRotate.get(), nullptr, nullptr);
}

engine::Routine HammerSequence::AnimateHammerImpact(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerImpact");
  // Handle and head take the impact pivot for the squash and get the hammer's pivot back before
  // the lift-up, whose turns then act around the same point as the earlier ones.
  SetPartPivots(hammerHeadImpactAltPivot, false);
  engine::Ref<HammerSequence> self(this);
  Step(
      hammerHeadImpactSquashStretch.get(),
      [self] {
        // The strike happens as the squash starts, so the sound, burst and row shake fall on the
        // contact and not after the squash.
        if (HammerSequence* s = self.get()) s->Strike();
      },
      [self] {
        HammerSequence* s = self.get();
        if (!s) return;
        s->SetPartPivots(s->hammerGOAltPivot, false);
        s->StartCoroutine(s->AnimateHammerLiftUp(0));
      });
}

void HammerSequence::Strike() {
  BoardServices::PlayAudio("hammerHit", 0.8f);
  StartCoroutine(PlayParticles(hammerImpactBurstParticles, 0, false));
  // Shake and pulse run together and report nothing back, so the sequence does not wait for them.
  if (GameRowTweenObject* row = CurrentGameRowTweeenTO()) {
    row->PlayRowHolderImpactShake(nullptr, nullptr);
    row->PlayRowHolderImpactPulse(nullptr, nullptr);
  }
  LetterBox* box = currentLetterBox.get();
  // A locked box loses a lock and keeps its card: with a lock count of 2 or 1 the lock is hit, and
  // only at 0 does the card fall. A missing box also goes to the card fall, which then ends at
  // once.
  if (box && box->GetLockCount() >= 1) {
    StartCoroutine(AnimateLockHit(0));
  } else {
    StartCoroutine(AnimateCardFall(0));
  }
}

engine::Routine HammerSequence::AnimateHammerLiftUp(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerLiftUp");
  engine::Ref<HammerSequence> self(this);
  // Growth and both turns run alongside; the head's movement ends the phase.
  Step(hammerLiftUpGrow.get(), nullptr, nullptr);
  Step(hammerHandleLiftUpRotate.get(), nullptr, nullptr);
  // Both lift-up paths are read again here, from where the strike left the points.
  if (TranslateTweenSO* move = hammerHeadLiftUpMovement.get()) move->InitBody();
  Step(hammerHeadLiftUpRotate.get(), nullptr, nullptr);
  if (TranslateTweenSO* move = hammerHandleLiftUpMovement.get()) move->InitBody();
  Step(hammerHandleLiftUpMovement.get(), nullptr, nullptr);
  Step(hammerHeadLiftUpMovement.get(), nullptr, [self] {
    if (HammerSequence* s = self.get()) s->StartCoroutine(s->AnimateHammerShrinkOut(0));
  });
}

engine::Routine HammerSequence::AnimateHammerShrinkOut(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerShrinkOut");
  // Handle and head shrink towards their own centres from here on.
  SetPartPivots({0.5f, 0.5f}, false);
  engine::Ref<HammerSequence> self(this);
  // The handle goes first, and its end starts both the burst and the head's shrinking.
  Step(hammerHandleShrinkOut.get(), nullptr, [self] {
    HammerSequence* s = self.get();
    if (!s) return;
    // The burst is placed only now, at the head's position after the lift-up, since the head has
    // moved since the run began.
    if (engine::ParticleSystem* burst = s->hammerShrinkOutBurstParticles.get()) {
      if (engine::Image* head = s->hammerHeadImage.get())
        burst->transform().SetPosition(head->transform().position());
    }
    s->StartCoroutine(
        s->PlayParticles(s->hammerShrinkOutBurstParticles, s->hammerShrinkOutBurstParticlesDelay, false));
    Step(s->hammerHeadShrinkOut.get(), nullptr, [self] {
      // The hammer's track ends here. The card or lock may still be moving, so the run is not
      // closed yet.
      if (HammerSequence* h = self.get()) h->StartCoroutine(h->WaitToEnd());
    });
  });
}

engine::Routine HammerSequence::AnimateCardFall(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateCardFall");
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  if (!to) {
    // With nothing to animate, the track must still report its end, or WaitToEnd would wait for
    // ever.
    hasLastAnimationEnded = true;
    co_return;
  }
  // The points are placed around the struck card before they are handed to its tween.
  RepositionCardFallTargets();
  to->SetHammerCardFallDownTargets(cardFallTargets.get());
  engine::Ref<HammerSequence> self(this);
  engine::Ref<LetterBoxTweenObject> box(to);
  // Copied into the callback, so the start action needs only the box and not the sequence.
  const int sortingOrder = cardFallAltSortingOrder;
  to->PlayHammerCardFallDown(
      [box, sortingOrder] {
        LetterBoxTweenObject* b = box.get();
        if (!b) return;
        // The card's sorting is overridden for the fall before its pulse and twist begin. The
        // twist's end then starts the fall's own rotation.
        b->OverrideSorting(true, sortingOrder);
        b->PlayHammerCardPulseOff(nullptr, nullptr);
        b->PlayHammerCardTwistOff(nullptr, [box] {
          if (LetterBoxTweenObject* t = box.get()) t->PlayHammerCardFallRotate(nullptr, nullptr);
        });
      },
      [self, box] {
        // The card's state is changed before the flag is raised, so the end action runs after
        // HammerCard has been called.
        if (LetterBoxTweenObject* b = box.get()) b->HammerCard();
        if (HammerSequence* s = self.get()) s->hasLastAnimationEnded = true;
      });
}

engine::Routine HammerSequence::AnimateLockHit(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateLockHit");
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  if (!to) {
    // As with the card fall, a box without its tween component must still release WaitToEnd.
    hasLastAnimationEnded = true;
    co_return;
  }
  engine::Ref<HammerSequence> self(this);
  engine::Ref<LetterBoxTweenObject> box(to);
  // The card's jump carries the lock's pop along from its start. The end of the pop, not of the
  // jump, applies HammerLock and closes this track.
  to->PlayHammerCardJump(
      [self, box] {
        LetterBoxTweenObject* b = box.get();
        if (!b) return;
        b->PlayHammerLockPopAway(nullptr, [self, box] {
          if (LetterBoxTweenObject* t = box.get()) t->HammerLock();
          if (HammerSequence* s = self.get()) s->hasLastAnimationEnded = true;
        });
      },
      nullptr);
}

// Started when the head has shrunk away, it checks once a frame until the card or lock track is
// done. If that track finished first, it goes straight on.
engine::Routine HammerSequence::WaitToEnd() {
  while (!hasLastAnimationEnded) co_await engine::NextFrame{};
  BeginPhase("WaitToEnd");
  // Taken out of the field because the Reset below clears it.
  Action kept = std::move(onComplete);
  onComplete = nullptr;
  // The row's shake is over: its layout takes it back (the row stays where the shake left it).
  if (GameRowTweenObject* row = CurrentGameRowTweeenTO()) row->ToggleParentVerticalLayoutGroup(true);
  // Box and row are dropped before Reset, so it finds neither and skips its reverts. A finished
  // strike keeps its result, while a Reset during a run puts card, lock and row back.
  currentLetterBox.reset();
  currentGameRow.reset();
  Reset();
  engine::Debug::Log("HS - Timer(s): " + Elapsed(engine::Time::time - startedAt_));
  engine::Debug::Log(std::string("HS - End: ") + (kept ? "an end action" : "no end action"));
  // Called last, when the state is already clean, so an end action that starts another run does
  // not have it wiped by this Reset.
  if (kept) kept();
}

void HammerSequence::RepositionHammerFlyTargets(bool flipped) {
  engine::GameObject* container = hammerFlyTargets.get();
  engine::GameObject* hammer = hammerGO.get();
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  // With no box or fewer than four points the path stays as it was.
  if (!container || !hammer || !to) return;
  engine::Transform& c = container->transform();
  const int n = c.childCount();
  if (n < 4) return;
  const engine::Vector3 from = hammer->transform().position();
  // Moving the container carries its children along, so it is placed before the points, which are
  // then set in world space.
  c.SetPosition({c.position().x, from.y, 0});
  const engine::Vector3 card = to->GetCardBoxPosition();
  // The offsets scale with the box's size; 130 by 130 stands in when the box is not known.
  const engine::Vector2 box =
      to->letterBox ? to->letterBox->transform().sizeDelta() : engine::Vector2{130, 130};
  // World positions are not mirrored by the container's half turn, so the side is chosen here.
  // With a box 130 wide and an x multiplier of 1, the end lies 130 units to the right of the card,
  // or 130 to the left when flipped.
  const float side = flipped ? -1.f : 1.f;
  // Offsets in the sequence's own frame, as directions: its place on screen does not move them.
  const engine::Vector3 end =
      card + transform().TransformVector({side * box.x * hammerFlyLastTargetOffsetMultiplier.x,
                                          box.y * hammerFlyLastTargetOffsetMultiplier.y, 0});
  const engine::Vector3 overshoot =
      card + transform().TransformVector({side * box.x * hammerFlyLastTargetOvershootMultiplier.x,
                                          box.y * hammerFlyLastTargetOvershootMultiplier.y, 0});
  // The path leaves from where the float-off left the hammer, so the flight starts without a jump.
  c.GetChild(0)->SetPosition(from);
  // With five points, 0 is the start, 1 the middle, 2 the overshoot, and 3 and 4 share the end.
  c.GetChild(n - 1)->SetPosition(end);
  c.GetChild(n - 2)->SetPosition(end);
  c.GetChild(n - 3)->SetPosition(overshoot);
  // The middle point comes after the others, once the start and end are in place, one axis at a
  // time with its own ratio.
  SetMidTargetLocalPosition(&c, c.GetChild(1), Axis::X, hammerFlyMidRatio.x, nullptr);
  SetMidTargetLocalPosition(&c, c.GetChild(1), Axis::Y, hammerFlyMidRatio.y, nullptr);
  // Handed over last, when every point has its new place.
  if (TranslateTweenSO* fly = hammerFlyToCard.get()) fly->SetSplineTargets(container);
}

void HammerSequence::RepositionCardFallTargets() {
  engine::GameObject* container = cardFallTargets.get();
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  if (!container || !to) return;
  engine::Transform& c = container->transform();
  const engine::Vector3 card = to->GetCardBoxPosition();
  // The container goes to the card first, as moving it later would drag the placed points along.
  c.SetPosition(card);
  const int n = c.childCount();
  // The card leaves from where it stands, hops up and falls off the bottom of the screen.
  for (int i = 0; i < n; ++i) {
    // t runs from 0 at the first point to 1 at the last. A single point gets 1, the full offset,
    // which also avoids dividing by zero.
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.f;
    // The hop is a parabola that is 0 at both ends and peaks at 160 halfway. With five points, the
    // third has t = 0.5: half of the x offset, a quarter of the y offset, plus 160.
    const float hop = 4.f * t * (1.f - t) * 160.f;
    c.GetChild(i)->SetPosition(card +
                               engine::Vector3{cardFallOffset.x * t, cardFallOffset.y * t * t + hop, 0});
  }
}

void HammerSequence::Reset() {
  onComplete = nullptr;
  hasLastAnimationEnded = false;
  running_ = false;
  if (engine::GameObject* blocker = clickBlockerGO.get()) blocker->SetActive(false);
  // Card, lock and row are put back while their fields are still set; the fields are cleared just
  // below.
  if (LetterBoxTweenObject* to = CurrentLetterBoxTO()) {
    to->RevertCardRTValues();
    to->RevertLockRTValues();
  }
  if (GameRowTweenObject* row = CurrentGameRowTweeenTO()) {
    row->RestoreRowHolder();
    row->ToggleParentVerticalLayoutGroup(true);
  }
  currentLetterBox.reset();
  currentGameRow.reset();
  // Every tween stops before the poses are written, or a running one could overwrite them.
  for (TweenBase* tween : AllTweens())
    if (tween) tween->Stop(false);
  engine::GameObject* hammer = hammerGO.get();
  // Clears the Z turn as well, so it has to come before the start rotation is set further down.
  if (hammer) Flip(&hammer->transform(), false);
  for (engine::GameObject* container :
       {hammerFlyTargets.get(), cardFallTargets.get(), lockJumpAwayTargets.get(),
        hammerHandleAndHeadPullBackMovementTargets.get(), hammerHandleAndHeadSwingDownMovementTargets.get(),
        hammerHandleAndHeadLiftUpMovementTargets.get()})
    if (container) Flip(&container->transform(), false);
  // At rest the impact burst is mirrored; a flipped run turns it back.
  if (engine::ParticleSystem* burst = hammerImpactBurstParticles.get()) Flip(&burst->transform(), true);
  // Without a hammer object the run's state and paths are already reset, and there is no pose left
  // to restore.
  if (!hammer) return;
  engine::Transform& t = hammer->transform();
  t.SetPivot({0.5f, 0.5f});
  t.SetLocalPosition({hammerGOStartPosition.x, hammerGOStartPosition.y, 0});
  t.SetLocalEulerZ(hammerGOStartZRotation);
  t.SetLocalScale({1, 1, 1});
  // The fade-out leaves the glow transparent, so its alpha is put back for the next run.
  if (engine::GameObject* glow = ChildObject(hammer, 0)) {
    if (auto* group = glow->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
  }
  // The parts are found by index and not through the image fields, so they are restored even on
  // the call from Start, before ComponentSetup has filled those fields.
  RestPose(ChildObject(hammer, 1));
  RestPose(ChildObject(hammer, 2));
  if (engine::GameObject* clip = ChildObject(hammer, 3)) {
    clip->transform().SetLocalEulerZ(0);
    clip->transform().SetLocalEulerY(0);
    // A Reset in the middle of a flip stops the clip here, and the toggle below brings the still
    // images back.
    if (auto* director = clip->GetComponent<engine::PlayableDirector>()) director->Stop();
    clip->SetActive(false);
  }
  ToggleHammerAnimator(false);
  hammer->SetActive(false);
}

}  // namespace game
