#include "board/cards/DeckSkip.h"

#include "board/BoardServices.h"
#include "board/goals/GoalManager.h"

namespace game {

void DeckSkip::ExecuteSkip() {
  if (skipCard) skipCard();
  if (GoalManager* goals = GoalManager::instance.get()) goals->StreakBroken();
}

void DeckSkip::TutorialUp() {
  ITutorialHost* tutorial = BoardServices::Tutorial();
  if (tutorial) tutorial->ToggleTutorialSkip(true);
  ExecuteSkip();
  // Read again: the skip may have ended the tutorial.
  if ((tutorial = BoardServices::Tutorial())) tutorial->SkipWaitDelay(TutorialAdvanceEvent::CardSkipped);
}

}  // namespace game
