/*
 * Takes one lock off a letter box per call, redraws the box's card picture and registers the step
 * so that it can be undone.
 */
#include "board/rows/LetterBoxLockHelper.h"

#include "board/BoardServices.h"
#include "board/rows/LetterBox.h"
#include "board/turn/UndoManager.h"
#include "engine/core/GameObject.h"

namespace game {

void LetterBoxLockHelper::MinusLock() {
  if (letterBoxLockValue <= 0) return;
  // One earlier value is kept, so a second decrement overwrites the first one's.
  previousLockValue = letterBoxLockValue;
  --letterBoxLockValue;
  if (LetterBox* box = gameObject() ? gameObject()->GetComponent<LetterBox>() : nullptr) box->UpdateCardGui();
  BoardServices::PlayAudio("unlock", 0.95f);
  UndoManager::Register(this);
}

void LetterBoxLockHelper::Undo() {
  letterBoxLockValue = previousLockValue;
  if (LetterBox* box = gameObject() ? gameObject()->GetComponent<LetterBox>() : nullptr) box->UpdateCardGui();
}

}  // namespace game
