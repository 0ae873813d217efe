#include "board/cards/SkipHelper.h"

#include "board/BoardServices.h"
#include "board/cards/CardGui.h"
#include "board/cards/DeckFlip.h"
#include "board/cards/GameDeck.h"
#include "board/turn/UndoManager.h"

namespace game {

void SkipHelper::RegisterToUndo(const Card& card) {
  skippedCard = card;
  BoardServices::Game().AdjustDeckSize(-1);
  UndoManager::Register(this);
}

void SkipHelper::SetFloaterAlpha(float alpha) {
  if (GameDeck* d = deck.get()) d->floaterAlpha = alpha;
}

void SkipHelper::Undo() {
  // The board takes no tap while the skipped card flies back: the face-up card is already the
  // skipped one, which the player cannot see yet.
  BoardServices::Game().SetClickBlocker(true);
  if (UndoManager* undo = UndoManager::instance.get()) undo->ToggleIsUndoing(true);
  // The card dealt after the skip leaves the face-up place on the flip card, so it shows once.
  if (DeckFlip* flip = cardFlip.get()) flip->SetCardGui(BoardServices::Game().GetActiveCard());
  if (GameDeck* d = deck.get(); d && d->activeCardGui) d->activeCardGui->TurnOffCard();
  if (floaterGui && skippedCard) {
    floaterGui->transform().SetPosition(targetStartPos);
    floaterGui->UpdateCardGui(&*skippedCard, 0, true);
    SetFloaterAlpha(1.f);
  }
  BoardServices::Game().AdjustDeckSize(1);
  StartCoroutine(ReturnSkippedCard());
}

engine::Routine SkipHelper::ReturnSkippedCard() {
  if (DeckFlip* flip = cardFlip.get()) {
    co_await flip->AnimateFlipCardToDeck(nullptr);
  } else {
    co_await engine::WaitForSeconds{flipSeconds};
  }
  // The card that turned back lies face down on the stack while the skipped one returns.
  BoardServices::Game().UpdateDeckSizeUndoSkip();
  if (DeckFlip* flip = cardFlip.get()) {
    co_await flip->AnimateReturnSkippedCard(nullptr);
  } else {
    co_await engine::WaitForSeconds{returnSeconds};
  }
  co_await engine::WaitForEndOfFrame{};
  SetFloaterAlpha(0.f);
  if (floaterGui) {
    floaterGui->transform().SetLocalPosition({0, 66, 0});
    floaterGui->transform().SetLocalEulerZ(0);
    floaterGui->transform().SetPivot(floaterPivot);
  }
  if (UndoManager* undo = UndoManager::instance.get()) undo->ToggleIsUndoing(false);
  co_await engine::WaitForSeconds{0.1f};
  if (DeckFlip* flip = cardFlip.get()) {
    flip->ClearAnimation();
  } else if (flipperGui) {
    flipperGui->TurnOffCard();
  }
  BoardServices::Game().UndoSkipTriggered();
  BoardServices::Game().RoundEnded();
}

}  // namespace game
