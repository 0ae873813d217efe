/*
 * Ties the undo list to the scene and runs a paid undo. Awake makes its list the current one,
 * participants register during the turn, and an undo request checks for entries and payment before
 * RunUndo restores the turn. Afterwards a running tutorial is moved on, at once or when the board
 * is no longer undoing.
 */
#include "board/turn/UndoManager.h"

#include "board/BoardLog.h"
#include "board/BoardServices.h"
#include "board/Level.h"
#include "engine/core/StaticState.h"
#include "engine/tweening/Tweens.h"

namespace game {

engine::Ref<UndoManager> UndoManager::instance;

void UndoManager::Awake() {
  instance = this;
  UndoList::current = &undoList;
  undoList.isGameWon = [] { return BoardServices::Game().GameIsWon(); };
}

void UndoManager::OnDestroy() {
  // Another manager's list may be current by now and must not be cleared.
  if (UndoList::current == &undoList) UndoList::current = nullptr;
  if (instance.get() == this || !instance) instance.reset();
}

void UndoManager::Register(IUndo* undoObject) {
  if (UndoManager* manager = instance.get()) manager->RegisterToUndo(undoObject);
}

int UndoManager::GetCount() const {
  BoardLog(std::to_string(undoList.Count()));
  return undoList.Count();
}

void UndoManager::SetUndoBtnStatus() { BoardServices::Game().ChangeUndoBtnStatus(undoList.Count() > 0); }

void UndoManager::ExecuteUndo() {
  if (undoList.Count() == 0) return;
  // An undo nobody paid for takes nothing back.
  if (!BoardServices::Tutorial() && !BoardServices::RedeemAbility(ItemIDs::Undo)) {
    BoardLogWarning("Undo: not paid for; the turn stays");
    return;
  }
  RunUndo();
}

void UndoManager::TutorialExecuteUndo() {
  // Unlike ExecuteUndo, this needs a tutorial host and redeems the ability even so.
  if (undoList.Count() == 0 || !BoardServices::Tutorial()) return;
  if (!BoardServices::RedeemAbility(ItemIDs::Undo)) {
    BoardLogWarning("Undo: not paid for; the turn stays");
    return;
  }
  RunUndo();
}

void UndoManager::RunUndo() {
  IGameManager& game = BoardServices::Game();
  game.PauseHelpingHand();
  game.UndoTurn();
  undoList.UndoAll();
  if (ITutorialHost* tutorial = BoardServices::Tutorial()) {
    const Level* level = game.CurrentLevelData();
    // The first undo on level 5 advances the tutorial at once with its own event; later ones, and
    // other levels, wait for the card's return.
    if (level && level->levelNumber && *level->levelNumber == 5 && !level5FirstRun) {
      level5FirstRun = true;
      tutorial->AllowAdvanceStep();
      tutorial->AdvanceStepPause(TutorialAdvanceEvent::UndoUsed);
    } else {
      StartCoroutine(UndoAdvanceDelay());
    }
  }
  game.TriggerHelpingHand(false);
}

void UndoManager::AnimateUndoIcon(engine::GameObject* icon) {
  if (!icon || undoList.Count() == 0) return;
  // Starts upright even if an earlier turn of the icon was cut short.
  icon->transform().SetLocalEulerZ(0.f);
  engine::Ref<engine::GameObject> turned(icon);
  engine::Tweens::RotateAroundZ(icon, 360.f, 0.5f).SetOnComplete([turned] {
    if (engine::GameObject* object = turned.get()) object->transform().SetLocalEulerZ(0.f);
  });
}

engine::Routine UndoManager::UndoAdvanceDelay() {
  while (isUndoing) co_await engine::NextFrame{};
  // The host is fetched again because it may have gone during the wait.
  if (ITutorialHost* tutorial = BoardServices::Tutorial()) {
    tutorial->AllowAdvanceStep();
    tutorial->AdvanceStepPause(TutorialAdvanceEvent::UndoAdvancedDelay);
  }
}

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("UndoManager", [] { UndoManager::instance.reset(); });
}  // namespace

}  // namespace game
