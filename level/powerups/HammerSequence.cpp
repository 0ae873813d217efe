#include "level/powerups/HammerSequence.h"

#include <cmath>
#include <cstdio>

#include "board/BoardServices.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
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
  const int whole = static_cast<int>(seconds);
  const int ticks = static_cast<int>((seconds - static_cast<float>(whole)) * 1e7f);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%07d", whole / 3600, (whole / 60) % 60, whole % 60, ticks);
  return text;
}

}  // namespace

void HammerSequence::Start() { Reset(); }

LetterBoxTweenObject* HammerSequence::CurrentLetterBoxTO() const {
  LetterBox* box = currentLetterBox.get();
  return box ? box->gameObject()->GetComponent<LetterBoxTweenObject>() : nullptr;
}

GameRowTweenObject* HammerSequence::CurrentGameRowTweeenTO() const {
  GameRow* row = currentGameRow.get();
  return row ? row->gameObject()->GetComponent<GameRowTweenObject>() : nullptr;
}

void HammerSequence::BeginPhase(const char* name) {
  const std::string line = std::string("HS - ") + name;
  phases_.push_back(line);
  engine::Debug::Log(line);
}

void HammerSequence::Setup() {
  Reset();
  StartCoroutine(PlayParticles(hammerGlowParticles, 0, false));
  if (engine::GameObject* hammer = hammerGO.get()) hammer->SetActive(true);
}

void HammerSequence::UnSetup() {
  StartCoroutine(PlayParticles(hammerGlowParticles, 0, false));
  if (engine::GameObject* hammer = hammerGO.get()) hammer->SetActive(false);
}

void HammerSequence::Play(LetterBox* letterBox, Action onCompleteCallback) {
  startedAt_ = engine::Time::time;
  phases_.clear();
  onComplete = std::move(onCompleteCallback);
  engine::Debug::Log(std::string("HS - Play: ") + (onComplete ? "an end action" : "no end action"));
  hasLastAnimationEnded = false;
  running_ = true;
  if (engine::GameObject* blocker = clickBlockerGO.get()) blocker->SetActive(true);
  currentLetterBox = letterBox;
  currentGameRow = letterBox ? letterBox->GetGameRow() : nullptr;
  if (GameRowTweenObject* row = CurrentGameRowTweeenTO()) row->ToggleParentVerticalLayoutGroup(false);
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  if (engine::ParticleSystem* burst = hammerImpactBurstParticles.get())
    burst->transform().SetPosition(to ? to->GetCardBoxPosition() : engine::Vector3{});
  if (to) {
    to->GetCardRTValues();
    to->GetLockRTValues();
  }
  StartCoroutine(AnimateHammerPop(0));
}

engine::Routine HammerSequence::PlayParticles(engine::Ref<engine::ParticleSystem> particles, float delay,
                                              bool stop) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  engine::ParticleSystem* p = particles.get();
  if (!p) co_return;
  if (stop) {
    p->Stop();
  } else {
    p->Play();
  }
}

engine::Routine HammerSequence::AnimateHammerPop(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerPop");
  engine::Ref<HammerSequence> self(this);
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
            s->hammerPopOff.get(), [] { BoardServices::PlayAudio("PlopEnhanced", 0.6f); }, nullptr);
        Step(s->hammerTwistOff.get(), nullptr, [self] {
          if (HammerSequence* h = self.get()) h->StartCoroutine(h->AnimateHammerFlyDown(0));
        });
      });
}

engine::Routine HammerSequence::AnimateHammerFlyDown(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerFlyDown");
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  const bool flipped = to && to->IsFlipWorthy();
  RepositionHammerFlyTargets(flipped);
  MirrorSwing(flipped);
  engine::Ref<HammerSequence> self(this);
  Step(hammerFlyToCard.get(), nullptr, [self] {
    if (HammerSequence* s = self.get()) s->StartCoroutine(s->AnimateHammerPullBack(0));
  });
}

engine::Routine HammerSequence::AnimateHammerPullBack(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerPullBack");
  engine::Ref<HammerSequence> self(this);
  Step(hammerPullBackRotate.get(), nullptr, [self] {
    if (HammerSequence* s = self.get()) s->StartCoroutine(s->AnimateHammerSwingDown(0));
  });
}

engine::Routine HammerSequence::AnimateHammerSwingDown(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerSwingDown");
  engine::Ref<HammerSequence> self(this);
  Step(hammerSwingDownRotate.get(), nullptr, [self] {
    if (HammerSequence* s = self.get()) s->StartCoroutine(s->AnimateHammerImpact(0));
  });
}

engine::Routine HammerSequence::AnimateHammerImpact(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerImpact");
  engine::Ref<HammerSequence> self(this);
  Step(
      hammerHeadImpactSquashStretch.get(),
      [self] {
        if (HammerSequence* s = self.get()) s->Strike();
      },
      [self] {
        if (HammerSequence* s = self.get()) s->StartCoroutine(s->AnimateHammerLiftUp(0));
      });
}

void HammerSequence::Strike() {
  BoardServices::PlayAudio("hammerHit", 0.8f);
  StartCoroutine(PlayParticles(hammerImpactBurstParticles, 0, false));
  if (GameRowTweenObject* row = CurrentGameRowTweeenTO()) {
    row->PlayRowHolderImpactShake(nullptr, nullptr);
    row->PlayRowHolderImpactPulse(nullptr, nullptr);
  }
  LetterBox* box = currentLetterBox.get();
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
  Step(hammerLiftUpRotate.get(), nullptr, [self] {
    if (HammerSequence* s = self.get()) s->StartCoroutine(s->AnimateHammerShrinkOut(0));
  });
}

engine::Routine HammerSequence::AnimateHammerShrinkOut(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateHammerShrinkOut");
  engine::Ref<HammerSequence> self(this);
  Step(
      hammerShrinkOut.get(),
      [self] {
        HammerSequence* s = self.get();
        if (!s) return;
        if (engine::ParticleSystem* burst = s->hammerShrinkOutBurstParticles.get()) {
          if (s->hammerGO) burst->transform().SetPosition(s->hammerGO->transform().position());
        }
        s->StartCoroutine(
            s->PlayParticles(s->hammerShrinkOutBurstParticles, s->hammerShrinkOutBurstParticlesDelay, false));
      },
      [self] {
        if (HammerSequence* s = self.get()) s->StartCoroutine(s->WaitToEnd());
      });
}

engine::Routine HammerSequence::AnimateCardFall(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateCardFall");
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  if (!to) {
    hasLastAnimationEnded = true;
    co_return;
  }
  RepositionCardFallTargets();
  to->SetHammerCardFallDownTargets(cardFallTargets.get());
  engine::Ref<HammerSequence> self(this);
  engine::Ref<LetterBoxTweenObject> box(to);
  const int sortingOrder = cardFallAltSortingOrder;
  to->PlayHammerCardFallDown(
      [box, sortingOrder] {
        LetterBoxTweenObject* b = box.get();
        if (!b) return;
        b->OverrideSorting(true, sortingOrder);
        b->PlayHammerCardPulseOff(nullptr, nullptr);
        b->PlayHammerCardTwistOff(nullptr, [box] {
          if (LetterBoxTweenObject* t = box.get()) t->PlayHammerCardFallRotate(nullptr, nullptr);
        });
      },
      [self, box] {
        if (LetterBoxTweenObject* b = box.get()) b->HammerCard();
        if (HammerSequence* s = self.get()) s->hasLastAnimationEnded = true;
      });
}

engine::Routine HammerSequence::AnimateLockHit(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  BeginPhase("AnimateLockHit");
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  if (!to) {
    hasLastAnimationEnded = true;
    co_return;
  }
  engine::Ref<HammerSequence> self(this);
  engine::Ref<LetterBoxTweenObject> box(to);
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

engine::Routine HammerSequence::WaitToEnd() {
  while (!hasLastAnimationEnded) co_await engine::NextFrame{};
  BeginPhase("WaitToEnd");
  Action kept = std::move(onComplete);
  onComplete = nullptr;
  // The row's shake is over: its layout takes it back (the row stays where the shake left it).
  if (GameRowTweenObject* row = CurrentGameRowTweeenTO()) row->ToggleParentVerticalLayoutGroup(true);
  currentLetterBox.reset();
  currentGameRow.reset();
  Reset();
  engine::Debug::Log("HS - Timer(s): " + Elapsed(engine::Time::time - startedAt_));
  if (kept) kept();
}

void HammerSequence::RepositionHammerFlyTargets(bool flipped) {
  engine::GameObject* container = hammerFlyTargets.get();
  engine::GameObject* hammer = hammerGO.get();
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  if (!container || !hammer || !to) return;
  engine::Transform& c = container->transform();
  const int n = c.childCount();
  if (n < 4) return;
  const engine::Vector3 from = hammer->transform().position();
  c.SetPosition({c.position().x, from.y, 0});
  const engine::Vector3 card = to->GetCardBoxPosition();
  const engine::Vector2 box =
      to->letterBox ? to->letterBox->transform().sizeDelta() : engine::Vector2{130, 130};
  const float side = flipped ? -1.f : 1.f;
  // Offsets in the sequence's own frame, as directions: its place on screen does not move them.
  const engine::Vector3 end =
      card + transform().TransformVector({side * box.x * hammerFlyLastTargetOffsetMultiplier.x,
                                          box.y * hammerFlyLastTargetOffsetMultiplier.y, 0});
  const engine::Vector3 overshoot =
      card + transform().TransformVector({side * box.x * hammerFlyLastTargetOvershootMultiplier.x,
                                          box.y * hammerFlyLastTargetOvershootMultiplier.y, 0});
  c.GetChild(0)->SetPosition(from);
  c.GetChild(n - 1)->SetPosition(end);
  c.GetChild(n - 2)->SetPosition(end);
  c.GetChild(n - 3)->SetPosition(overshoot);
  const engine::Vector3 first = c.GetChild(0)->localPosition();
  const engine::Vector3 last = c.GetChild(n - 1)->localPosition();
  c.GetChild(1)->SetLocalPosition({first.x + (last.x - first.x) * hammerFlyMidRatio.x,
                                   first.y + (last.y - first.y) * hammerFlyMidRatio.y, 0});
  if (TranslateTweenSO* fly = hammerFlyToCard.get()) fly->SetSplineTargets(container);
}

void HammerSequence::MirrorSwing(bool flipped) {
  // The scene's angles are those of a hammer right of its box (it strikes to the left); one
  // coming from the left swings the other way round.
  for (RotateTweenSO* tween :
       {hammerPullBackRotate.get(), hammerSwingDownRotate.get(), hammerLiftUpRotate.get()}) {
    if (!tween || !tween->rotateTweenSettings) continue;
    const float angle = std::abs(tween->rotateTweenSettings->ZAngle);
    const bool strike = tween == hammerSwingDownRotate.get();
    tween->rotateTweenSettings->ZAngle = strike != flipped ? angle : -angle;
  }
}

void HammerSequence::RepositionCardFallTargets() {
  engine::GameObject* container = cardFallTargets.get();
  LetterBoxTweenObject* to = CurrentLetterBoxTO();
  if (!container || !to) return;
  engine::Transform& c = container->transform();
  const engine::Vector3 card = to->GetCardBoxPosition();
  c.SetPosition(card);
  const int n = c.childCount();
  // The card leaves from where it stands, hops up and falls off the bottom of the screen.
  for (int i = 0; i < n; ++i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.f;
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
  if (engine::GameObject* hammer = hammerGO.get()) {
    for (TweenBase* tween :
         {static_cast<TweenBase*>(hammerPopOff.get()), static_cast<TweenBase*>(hammerTwistOff.get()),
          static_cast<TweenBase*>(hammerFlyToCard.get()), static_cast<TweenBase*>(hammerPullBackRotate.get()),
          static_cast<TweenBase*>(hammerSwingDownRotate.get()),
          static_cast<TweenBase*>(hammerLiftUpRotate.get()),
          static_cast<TweenBase*>(hammerShrinkOut.get())}) {
      if (tween) tween->Stop(false);
    }
    hammer->transform().SetLocalPosition({hammerGOStartPosition.x, hammerGOStartPosition.y, 0});
    hammer->transform().SetLocalEulerZ(hammerGOStartZRotation);
    hammer->transform().SetLocalScale({1, 1, 1});
    engine::Transform& t = hammer->transform();
    for (int i = 0; i < t.childCount(); ++i) {
      t.GetChild(i)->SetLocalScale({1, 1, 1});
      t.GetChild(i)->SetLocalEulerZ(0);
    }
    hammer->SetActive(false);
  }
}

}  // namespace game
