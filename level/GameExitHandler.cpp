/*
 * Answers the exit button: it quiets the hints on the board, then opens the daily or the normal
 * quit dialog by game mode.
 */
#include "level/GameExitHandler.h"

#include "level/DialogBox.h"
#include "level/GameManager.h"
#include "level/LevelServices.h"
#include "level/QuitLevelDialog.h"

namespace game {

void GameExitHandler::ExitTapped() {
  GameManager* game = GameManager::instance.get();
  // A level that has ended has nothing left to quit.
  if (!game || game->LevelEnded()) return;
  game->PauseHelpingHand();
  game->StopPowerShimmer();
  if (LevelServices::mode == GameModes::Daily) {
    if (DialogBox* dialog = dailyExitDialog.get()) dialog->DisplayDialog();
    return;
  }
  // The quit information is set up before the dialog is displayed.
  if (QuitLevelDialog* quit = game->quitLevelDialog.get()) quit->SetupQuitInfo();
  if (DialogBox* dialog = normalExitDialog.get()) dialog->DisplayDialog();
}

}  // namespace game
