/*
 * Plays a card's moves as timelines: tweens started together, plus timed switches of the card's
 * back and front. Most moves run Played in a coroutine, which starts the timeline through Play,
 * waits for its length and then calls the completion; FlipCardToActive only starts its timeline
 * and reports no end. playing_ remembers the last timeline started so that the next Play or
 * ClearAnimation can stop it. siblingIndex_ holds the front's drawing place until ClearAnimation
 * restores it.
 */
#include "level/presentation/CardFlip.h"

#include <algorithm>

#include "engine/tweening/Tweens.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateToTween.h"
#include "tween/components/TranslateTweenSO.h"

namespace game {

namespace {

// An endless tween (a count below 1) is counted as one pass: the timeline does not wait for it.
float Span(float delay, float duration, int loops) {
  // A delay of 0.1 and two loops of 0.2 give 0.5; with a count of -1 the result is 0.3.
  return std::max(0.f, delay) + std::max(0.f, duration) * static_cast<float>(std::max(1, loops));
}

// Tests for each known tween type in turn; an unknown type, or one without settings, counts as 0
// and adds no waiting time. A new tween type needs a branch here.
float TweenLength(const TweenBase* tween) {
  if (const auto* t = dynamic_cast<const ScaleTweenSO*>(tween); t && t->scaleTweenSettings) {
    const ScaleTweenSettings& s = *t->scaleTweenSettings;
    return Span(s.ScaleDelay, s.ScaleDuration, s.ScaleLoopCount);
  }
  if (const auto* t = dynamic_cast<const RotateTweenSO*>(tween); t && t->rotateTweenSettings) {
    const RotateTweenSettings& s = *t->rotateTweenSettings;
    return Span(s.Delay, s.Duration, s.LoopCount);
  }
  if (const auto* t = dynamic_cast<const TranslateTweenSO*>(tween); t && t->GetSettings()) {
    const TranslateTweenSettings& s = *t->GetSettings();
    return Span(s.translateDelay, s.translateDuration, s.translateLoopCount);
  }
  if (const auto* t = dynamic_cast<const TranslateToTween*>(tween); t && t->translateToTweenSettings) {
    const TranslateToTweenSettings& s = *t->translateToTweenSettings;
    return Span(s.Delay, s.Duration, s.LoopCount);
  }
  if (const auto* t = dynamic_cast<const AlphaTween*>(tween); t && t->alphaTweenSettings) {
    const AlphaTweenSettings& s = *t->alphaTweenSettings;
    return Span(s.AlphaDelay, s.AlphaDuration, s.AlphaLoopCount);
  }
  return 0.f;
}

}  // namespace

// The parts run side by side, so the longest counts, not the sum: tweens of 0.3 and 0.5 with a
// switch at 0.6 give 0.6.
float CardFlip::Length(const Timeline& timeline) {
  float length = 0.f;
  for (const engine::Ref<TweenBase>& tween : timeline.tweens) {
    if (const TweenBase* t = tween.get()) length = std::max(length, TweenLength(t));
  }
  for (const FaceSwitch& face : timeline.faces) length = std::max(length, face.at);
  return length;
}

void CardFlip::FlipCardToDeck(Action completion) {
  StartCoroutine(AnimateFlipCardToDeck(std::move(completion)));
}

engine::Routine CardFlip::AnimateFlipCardToDeck(Action completion) {
  co_await Played(&flipToDeck, std::move(completion));
}

void CardFlip::ReturnSkippedCard(Action completion) {
  StartCoroutine(AnimateReturnSkippedCard(std::move(completion)));
}

engine::Routine CardFlip::AnimateReturnSkippedCard(Action completion) {
  co_await Played(&cardReturn, std::move(completion));
}

void CardFlip::SlideCardToDeck(Action completion) {
  StartCoroutine(Played(&slideToDeck, std::move(completion)));
}

void CardFlip::FlipCardToActive() { Play(flipToActive); }

engine::Routine CardFlip::Played(Timeline* timeline, Action completion) {
  Play(*timeline);
  const float length = Length(*timeline);
  // An empty timeline skips the wait, and the completion runs at once.
  if (length > 0.f) co_await engine::WaitForSeconds{length};
  if (completion) completion();
}

void CardFlip::Play(Timeline& timeline) {
  if (playing_) StopTweens(*playing_);
  // Also drops face switches still pending from the previous timeline, which would otherwise fire
  // in the middle of this one.
  engine::Tweens::CancelAll(gameObject());
  playing_ = &timeline;
  if (engine::GameObject* front = cardFront.get(); front && timeline.onTop) {
    // Saved only while no place is held, so a second timeline on top does not overwrite the
    // original place with the last one.
    if (siblingIndex_ < 0) siblingIndex_ = front->transform().GetSiblingIndex();
    front->transform().SetAsLastSibling();
  }
  // All tweens are stopped before the front is placed and started only afterwards, so a reset
  // cannot undo the starting position.
  for (const engine::Ref<TweenBase>& tween : timeline.tweens) {
    if (TweenBase* t = tween.get()) t->Stop(timeline.resetFirst);
  }
  engine::GameObject* front = cardFront.get();
  if (const engine::GameObject* from = timeline.startAt.get(); front && from)
    front->transform().SetPosition(from->transform().position());
  for (const engine::Ref<TweenBase>& tween : timeline.tweens) {
    if (TweenBase* t = tween.get()) t->Play();
  }
  engine::Ref<CardFlip> self(this);
  for (const FaceSwitch& face : timeline.faces) {
    // Applied at once, so the right face shows from the first moment.
    if (face.at <= 0.f) {
      Apply(face);
      continue;
    }
    engine::Tweens::DelayedCall(gameObject(), face.at, [self, face] {
      if (CardFlip* flip = self.get()) flip->Apply(face);
    });
  }
}

void CardFlip::Apply(const FaceSwitch& face) {
  if (engine::GameObject* back = cardBack.get()) back->SetActive(face.backShown);
  if (face.hideFront) {
    if (CardGui* gui = cardGui.get()) gui->TurnOffCard();
  }
}

void CardFlip::StopTweens(Timeline& timeline) {
  for (const engine::Ref<TweenBase>& tween : timeline.tweens) {
    if (TweenBase* t = tween.get()) t->Stop(true);
  }
}

void CardFlip::ClearAnimation() {
  engine::Tweens::CancelAll(gameObject());
  if (playing_) StopTweens(*playing_);
  playing_ = nullptr;
  if (engine::GameObject* back = cardBack.get()) back->SetActive(false);
  if (CardGui* gui = cardGui.get()) gui->TurnOffCard();
  // A negative index means the front was never raised, and there is nothing to restore.
  if (engine::GameObject* front = cardFront.get(); front && siblingIndex_ >= 0) {
    front->transform().SetSiblingIndex(siblingIndex_);
    siblingIndex_ = -1;
  }
}

void CardFlip::SetCardGui(const Card* card) {
  if (CardGui* gui = cardGui.get()) gui->UpdateCardGui(card, 0, true);
}

}  // namespace game
