#include "board/cards/SkipHelper.h"

#include "board/BoardServices.h"
#include "board/cards/CardGui.h"
#include "board/turn/UndoManager.h"

namespace game {

void SkipHelper::RegisterToUndo(const Card& card) {
  skippedCard = card;
  BoardServices::Game().AdjustDeckSize(-1);
  UndoManager::Register(this);
}

void SkipHelper::Undo() {
  // The board takes no tap while the skipped card flies back: the face-up card is already the
  // skipped one, which the player cannot see yet.
  BoardServices::Game().SetClickBlocker(true);
  if (UndoManager* undo = UndoManager::instance.get()) undo->ToggleIsUndoing(true);
  if (floaterGui && skippedCard) {
    floaterGui->transform().SetPosition(targetStartPos);
    floaterGui->UpdateCardGui(&*skippedCard, 0, true);
  }
  BoardServices::Game().AdjustDeckSize(1);
  StartCoroutine(ReturnSkippedCard());
}

engine::Routine SkipHelper::ReturnSkippedCard() {
  co_await engine::WaitForSeconds{flipSeconds};
  BoardServices::Game().UpdateDeckSizeUndoSkip();
  if (flipperGui && skippedCard) flipperGui->UpdateCardGui(&*skippedCard, 0, true);
  co_await engine::WaitForSeconds{returnSeconds};
  co_await engine::WaitForEndOfFrame{};
  if (floaterGui) {
    floaterGui->TurnOffCard();
    floaterGui->transform().SetLocalPosition({0, 66, 0});
    floaterGui->transform().SetLocalEulerZ(0);
    floaterGui->transform().SetPivot({0.5f, 1.f});
  }
  if (UndoManager* undo = UndoManager::instance.get()) undo->ToggleIsUndoing(false);
  co_await engine::WaitForSeconds{0.1f};
  if (flipperGui) flipperGui->TurnOffCard();
  BoardServices::Game().UndoSkipTriggered();
  BoardServices::Game().RoundEnded();
}

}  // namespace game
