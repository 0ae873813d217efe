/*
 * Fills and shows the dialog for a cleared level, and moves the player's stored level on as it
 * opens.
 */
#include "level/LevelComplete.h"

#include "board/ScoreManager.h"
#include "engine/core/GameObject.h"
#include "level/GameManager.h"
#include "level/LevelServices.h"
#include "platform/settings/SettingsStore.h"

namespace game {

void LevelComplete::DisplayWin() {
  const ScoreManager* score = ScoreManager::instance.get();
  if (engine::Text* text = summaryText.get())
    text->SetText("SCORE " + std::to_string(score ? score->GetLevelScore() : 0));
}

void LevelComplete::DisplayDialog() {
  gameObject()->SetActive(true);
  GameManager* game = GameManager::instance.get();
  const bool testLevel = game && game->GetTestStatus();
  // Each call counts, so opening the dialog twice after level 7 would store 9. With no game
  // manager the level is treated as a normal one, not a test.
  if (!testLevel && LevelServices::mode == GameModes::Normal) {
    LevelServices::SetCurrentLevel(LevelServices::CurrentLevel() + 1);
  }
  if (game) game->SetPlayLevelHeader();
  platform::Prefs::DeleteKey("InGameScene");
  if (engine::Text* text = nextButtonText.get()) text->SetText("NEXT");
}

void LevelComplete::CloseDialog(bool /*closeBackground*/) { gameObject()->SetActive(false); }

}  // namespace game
