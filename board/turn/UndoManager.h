#pragma once

#include "board/turn/UndoList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

// The one-turn undo: the participants of the last turn restore themselves, in
// the order they registered. Each participant restores its state at once; the
// card's flight back only shows it (isUndoing holds the board meanwhile).
class UndoManager : public engine::Behaviour {
 public:
  static engine::Ref<UndoManager> instance;

  void Awake() override;
  void OnDestroy() override;

  void RegisterToUndo(IUndo* undoObject) { undoList.Register(undoObject); }
  void UnregisterFromUndo(IUndo* undoObject) { undoList.Unregister(undoObject); }
  void ClearUndoList() { undoList.Clear(); }
  // Undoes the last turn once it is paid for; nothing without a turn or a payment.
  void ExecuteUndo();
  void TutorialExecuteUndo();
  int GetCount() const;
  // The game manager calls this at the end of every round.
  void SetUndoBtnStatus();
  // The undo button's icon turns once around when there is a turn to undo.
  void AnimateUndoIcon(engine::GameObject* icon);
  void ToggleIsUndoing(bool value) { isUndoing = value; }
  bool GetUndoingStatus() const { return isUndoing; }

  // Registers with the scene's undo manager, when there is one.
  static void Register(IUndo* undoObject);

  UndoList undoList;
  bool isUndoing = false;
  bool level5FirstRun = false;

 private:
  void RunUndo();
  engine::Routine UndoAdvanceDelay();
};

}  // namespace game
