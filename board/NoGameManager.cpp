/*
 * Ends at once what a running game would animate: callbacks run before the call returns, and a
 * card taken back clears the undo state before the round ends.
 */
#include "board/NoGameManager.h"

#include "board/turn/UndoManager.h"

namespace game {

void NoGameManager::AnimateCardIntoPlace(LetterBox&, std::function<void()> arrived) {
  if (arrived) arrived();
}

void NoGameManager::AnimateCardFromPlace(LetterBox&, const Card&) {
  if (UndoManager* undo = UndoManager::instance.get()) undo->ToggleIsUndoing(false);
  RoundEnded();
}

void NoGameManager::SetZodezazBox(std::function<void()> callback, int) {
  if (callback) callback();
}

}  // namespace game
