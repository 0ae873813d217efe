/*
 * Plays the entry of the bonus box: the state is applied at once, and after a delay the box slides
 * in and fades in together. Start resets the box to its daily look and then looks up the two
 * tweens, which must be found before an entry can move anything.
 */
#include "home/suitcase/BonusRewardSequence.h"

#include "home/hub/SequenceParts.h"

namespace game {

void BonusRewardSequence::Start() {
  Reset();
  ComponentSetup();
  TweenSetup();
}

void BonusRewardSequence::Reset() {
  if (BonusRewardBox* box = bonusRewardBox.get()) {
    box->currentState = BonusRewardBoxState::Daily;
    box->SetGUI(BonusRewardBoxState::Daily);
  }
}

void BonusRewardSequence::ComponentSetup() { box_ = bonusRewardBox; }

void BonusRewardSequence::TweenSetup() {
  engine::GameObject* boxObject = bonusRewardBox ? bonusRewardBox->gameObject() : nullptr;
  // Index 1 is the second tween of its type on the box; the first is the one it leaves with, so
  // the order in which they are added matters.
  storeBoxSlideLeft = SequenceParts::Nth<XYTranslateTween>(boxObject, 1);
  storeBoxFadeIn = SequenceParts::Nth<AlphaTween>(boxObject, 1);
}

void BonusRewardSequence::PlayBonusRewardEntry(BonusRewardBoxState entryState) {
  if (BonusRewardBox* box = bonusRewardBox.get()) {
    box->currentState = entryState;
    box->SetGUI(entryState);
  }
  StartCoroutine(Entry(delayBeforeBonusRewardEntry));
}

engine::Routine BonusRewardSequence::Entry(float delay) {
  co_await engine::WaitForSeconds{delay};
  // Fetched after the wait, since either object may have gone during the delay.
  XYTranslateTween* slide = storeBoxSlideLeft.get();
  BonusRewardBox* box = bonusRewardBox.get();
  if (slide && box) {
    const engine::Vector2 at = box->transform().anchoredPosition();
    slide->SetInitialPosition({at.x, at.y, 0});
  }
  engine::Ref<BonusRewardSequence> self(this);
  PlayStoreBoxSlideLeft(
      [self] {
        if (!self) return;
        if (self->OnStoreBoxEntryStart) self->OnStoreBoxEntryStart();
        // Checked again because the handler just called may have destroyed this sequence.
        if (self) self->PlayStoreBoxFadeIn({}, {});
      },
      [self] {
        // Completion follows the slide; the fade reports to no one.
        if (self && self->OnStoreBoxEntryComplete) self->OnStoreBoxEntryComplete();
      });
}

void BonusRewardSequence::PlayStoreBoxSlideLeft(Action start, Action complete) {
  if (XYTranslateTween* t = storeBoxSlideLeft.get())
    t->Play(SequenceParts::OrNothing(start), SequenceParts::OrNothing(complete), true);
}

void BonusRewardSequence::PlayStoreBoxFadeIn(Action start, Action complete) {
  if (AlphaTween* t = storeBoxFadeIn.get())
    t->Play(SequenceParts::OrNothing(start), SequenceParts::OrNothing(complete), true);
}

}  // namespace game
