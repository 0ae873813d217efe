/*
 * Finds a box's card, lock and place in its row, plays the tweens on them, and applies the blow to
 * the box and its row. Transforms have to be saved with GetCardRTValues or GetLockRTValues before
 * a tween moves anything, because HammerCard and HammerLock begin by putting the saved values
 * back. Those two then change the box and pass control to its row, for a new score or the end of
 * the turn.
 */
#include "level/powerups/LetterBoxTweenObject.h"

#include "board/BoardServices.h"
#include "board/cards/CardGui.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/rows/LetterBoxLockHelper.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {

void PlayTween(TweenBase* tween, LetterBoxTweenObject::Action start, LetterBoxTweenObject::Action complete) {
  if (tween) {
    tween->Play(std::move(start), std::move(complete), true);
    return;
  }
  // Without its tween the step still starts and ends, so the sequence never stalls.
  if (start) start();
  if (complete) complete();
}

}  // namespace

void LetterBoxTweenObject::Awake() {
  // A box that is already wired is kept; otherwise the one on the same object is taken.
  if (!letterBox && gameObject()) letterBox = gameObject()->GetComponent<LetterBox>();
}

engine::GameObject* LetterBoxTweenObject::GetCardObject() const {
  const LetterBox* box = letterBox.get();
  return box && box->cardGui ? box->cardGui->gameObject() : nullptr;
}

engine::GameObject* LetterBoxTweenObject::GetLockHolder() const {
  const LetterBox* box = letterBox.get();
  return box ? box->GetLockHolder() : nullptr;
}

engine::Vector3 LetterBoxTweenObject::GetCardBoxPosition() const {
  const engine::GameObject* card = GetCardObject();
  return card ? card->transform().position() : engine::Vector3{};
}

int LetterBoxTweenObject::GetIndex() const {
  const LetterBox* box = letterBox.get();
  const GameRow* row = box ? box->GetGameRow() : nullptr;
  // A box without a row gets -1, which is below both flip thresholds, so IsFlipWorthy answers
  // false for it.
  if (!row) return -1;
  for (int i = 0; i < row->GetBoxCount(); ++i) {
    if (row->GetLetterBox(i) == box) return i;
  }
  return -1;
}

int LetterBoxTweenObject::GetParentGameRowIndex() const {
  const LetterBox* box = letterBox.get();
  const GameRow* row = box ? box->GetGameRow() : nullptr;
  return row ? row->rowNum : -1;
}

int LetterBoxTweenObject::GetActiveLetterBoxCount() const {
  const LetterBox* box = letterBox.get();
  const GameRow* row = box ? box->GetGameRow() : nullptr;
  return row ? row->GetBoxCount() : 0;
}

bool LetterBoxTweenObject::IsFlipWorthy() const {
  return IsFlipWorthy(GetActiveLetterBoxCount(), GetIndex());
}

bool LetterBoxTweenObject::IsFlipWorthy(int activeBoxes, int index) {
  // The middle box of an odd row does not flip: with 3 boxes index 2 flips, with 5 boxes indexes 3
  // and 4. In even rows the right half flips, so 2 and 3 out of 4. Other counts, including the 0
  // of a box without a row, give no flip.
  switch (activeBoxes) {
    case 3:
    case 4:
      return index >= 2;
    case 5:
    case 6:
      return index >= 3;
    default:
      return false;
  }
}

void LetterBoxTweenObject::Save(const engine::GameObject* object, Saved& into) {
  // With no object, the values saved earlier stay as they were.
  if (!object) return;
  into.localPosition = object->transform().localPosition();
  into.eulerZ = object->transform().localEulerZ();
  into.localScale = object->transform().localScale();
}

// Before a first Save the defaults apply, so a revert would set the local position and turn to
// zero and the scale to 1.
void LetterBoxTweenObject::Revert(engine::GameObject* object, const Saved& from) {
  if (!object) return;
  object->transform().SetLocalPosition(from.localPosition);
  object->transform().SetLocalEulerZ(from.eulerZ);
  object->transform().SetLocalScale(from.localScale);
}

void LetterBoxTweenObject::GetCardRTValues() { Save(GetCardObject(), savedCard_); }
void LetterBoxTweenObject::GetLockRTValues() { Save(GetLockHolder(), savedLock_); }
void LetterBoxTweenObject::RevertCardRTValues() {
  Revert(GetCardObject(), savedCard_);
  // The drawing override ends together with the move, so a card back in its place does not stay
  // above its neighbours.
  OverrideSorting(false, 0);
}

void LetterBoxTweenObject::OverrideSorting(bool on, int sortingOrder) {
  engine::GameObject* card = GetCardObject();
  if (!card) return;
  auto* canvas = card->GetComponent<engine::Canvas>();
  if (!canvas) {
    // Turning the override off needs no canvas. One is added at the first turn on, then kept and
    // merely disabled between falls.
    if (!on) return;
    canvas = card->AddComponent<engine::Canvas>();
  }
  canvas->overrideSorting = on;
  canvas->sortingOrder = on ? sortingOrder : 0;
  canvas->SetEnabled(on);
}
void LetterBoxTweenObject::RevertLockRTValues() { Revert(GetLockHolder(), savedLock_); }

void LetterBoxTweenObject::SetHammerCardFallDownTargets(engine::GameObject* container) {
  if (TranslateTweenSO* fall = hammerCardFallDown.get()) fall->SetSplineTargets(container);
}

// With the tween unset, both actions have run by the time this returns, start first; the other
// Play methods here behave the same way.
void LetterBoxTweenObject::PlayHammerCardPulseOff(Action start, Action complete) {
  PlayTween(hammerCardPulseOff.get(), std::move(start), std::move(complete));
}
void LetterBoxTweenObject::PlayHammerCardTwistOff(Action start, Action complete) {
  PlayTween(hammerCardTwistOff.get(), std::move(start), std::move(complete));
}
void LetterBoxTweenObject::PlayHammerCardFallDown(Action start, Action complete) {
  PlayTween(hammerCardFallDown.get(), std::move(start), std::move(complete));
}
void LetterBoxTweenObject::PlayHammerCardFallRotate(Action start, Action complete) {
  PlayTween(hammerCardFallRotate.get(), std::move(start), std::move(complete));
}
void LetterBoxTweenObject::PlayHammerCardJump(Action start, Action complete) {
  PlayTween(hammerCardJump.get(), std::move(start), std::move(complete));
}
void LetterBoxTweenObject::PlayHammerLockPopAway(Action start, Action complete) {
  PlayTween(hammerLockPopAway.get(), std::move(start), std::move(complete));
}

void LetterBoxTweenObject::HammerCard() {
  RevertCardRTValues();
  LetterBox* box = letterBox.get();
  if (!box || !box->GetCard()) return;
  // The box is emptied before the row is checked, so the check runs on a row that no longer holds
  // the hammered card.
  box->SetCardOnBox(std::nullopt);
  if (box->cardGui) box->cardGui->TurnOffCard();
  if (box->fanCardGui) box->fanCardGui->TurnOffCard();
  if (GameRow* row = box->GetGameRow()) row->CheckForHammerScore();
  BoardServices::Game().RemoveValidZodezazBox(box);
}

void LetterBoxTweenObject::HammerLock() {
  RevertLockRTValues();
  LetterBox* box = letterBox.get();
  if (!box) return;
  // The box's own strike on a lock: one count off, and its lock picture pulses.
  if (box->GetCard() && box->GetLockCount() > 0) {
    box->HammerBox();
  } else if (box->GetCard()) {
    // A card with no lock left has nothing to strike; its box is added to the game's valid boxes
    // instead.
    BoardServices::Game().AddValidZodezazBox(box);
  }
  // The row reads as before; the hammered turn still ends (and cannot be undone).
  if (GameRow* row = box->GetGameRow()) {
    row->EndHammerTurn();
  } else {
    // With no row to end the turn, the hammer flag is cleared here directly.
    BoardServices::Game().SetHammerTriggered(false);
  }
}

}  // namespace game
