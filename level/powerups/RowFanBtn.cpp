/*
 * Sends a tutorial tap either to the scripted fan or to the row's own fan event.
 */
#include "level/powerups/RowFanBtn.h"

#include "level/game/GameManager.h"
#include "level/tutorial/TutorialManager.h"

namespace game {

void RowFanBtn::TutorialUp() {
  TutorialManager* host = TutorialManager::i.get();
  // The flag sits on the shared TutorialManager, so one scripted fan counts for all rows.
  if (host && !host->fanUsed) {
    host->fanUsed = true;
    ExecuteTutorialFanTarget();
    return;
  }
  ExecuteFanTargets();
}

void RowFanBtn::ExecuteTutorialFanTarget() {
  if (GameManager* game = GameManager::instance.get()) game->SmashPowerupTutorial();
  if (TutorialManager* host = TutorialManager::i.get())
    host->AdvanceStep(TutorialAdvanceEvent::FanTarget, true);
}

}  // namespace game
