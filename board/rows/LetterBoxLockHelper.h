/*
 * Keeps a lock count beside the value it had before the last decrement.
 */
#pragma once

#include "board/turn/IUndo.h"
#include "engine/core/Behaviour.h"

namespace game {

// A letter box's lock count.
class LetterBoxLockHelper : public engine::Behaviour, public IUndo {
 public:
  void InitLock(int count) { letterBoxLockValue = count; }
  int GetLockCount() const { return letterBoxLockValue; }
  void RemoveLock() { letterBoxLockValue = 0; }
  void MinusLock();
  void Undo() override;

  int letterBoxLockValue = 0;
  // MinusLock records this; InitLock and RemoveLock leave it as it was.
  int previousLockValue = 0;
};

}  // namespace game
