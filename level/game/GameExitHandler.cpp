/*
 * Handles a tap on the exit button, quieting the hints before the mode's exit dialog opens.
 */
#include "level/game/GameExitHandler.h"

#include "level/dialogs/DialogBox.h"
#include "level/dialogs/QuitLevelDialog.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"

namespace game {

void GameExitHandler::ExitTapped() {
  GameManager* game = GameManager::instance.get();
  // A level that has ended has nothing left to quit.
  if (!game || game->LevelEnded()) return;
  game->PauseHelpingHand();
  game->StopPowerShimmer();
  // A daily level has its own dialog and returns here, before the life costs are worked out.
  if (LevelServices::mode == GameModes::Daily) {
    if (DialogBox* dialog = dailyExitDialog.get()) dialog->DisplayDialog();
    return;
  }
  // The costs are filled in before the dialog is displayed.
  if (QuitLevelDialog* quit = game->quitLevelDialog.get()) quit->SetupQuitInfo();
  if (DialogBox* dialog = normalExitDialog.get()) dialog->DisplayDialog();
}

}  // namespace game
