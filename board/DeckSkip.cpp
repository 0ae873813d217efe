/*
 * Skips the current card through the skipCard callback, if set, and tells the goal manager the
 * streak is broken; a tutorial tap does the same before advancing the tutorial step.
 */
#include "board/DeckSkip.h"

#include "board/BoardServices.h"
#include "board/GoalManager.h"

namespace game {

void DeckSkip::ExecuteSkip() {
  if (skipCard) skipCard();
  if (GoalManager* goals = GoalManager::instance.get()) goals->StreakBroken();
}

void DeckSkip::TutorialUp() {
  ExecuteSkip();
  if (ITutorialHost* tutorial = BoardServices::Tutorial())
    tutorial->AdvanceStepPause(TutorialAdvanceEvent::CardSkipped);
}

}  // namespace game
