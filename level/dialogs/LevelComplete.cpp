/*
 * Fills and shows the dialog of a won level and moves the player's progress on. DisplayWin writes
 * the best word and the record score, while DisplayDialog fills the rest and then advances the
 * current level. The order inside DisplayDialog matters: the header, the rating prompt and the
 * search for a next level all come after the advance. A test level leaves before any of that.
 */
#include "level/dialogs/LevelComplete.h"

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/services/AppLocations.h"
#include "board/goals/GoalManager.h"
#include "board/turn/ScoreManager.h"
#include "board/words/WordManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"
#include "platform/assets/Assets.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void LevelComplete::DisplayWin() {
  const WordManager* words = WordManager::instance.get();
  if (engine::Text* text = bestWordText.get())
    text->SetText("Your best word: " + (words ? words->GetHighestScoredWord() : std::string("No Word (0)")));
  const ScoreManager* score = ScoreManager::instance.get();
  PlayerManager* economy = PlayerManager::instance.get();
  // The record is raised only when beaten; an equal score leaves it alone.
  if (score && economy && economy->GetHighestScore() < score->GetLevelScore())
    economy->SetHighestScore(score->GetLevelScore());
}

void LevelComplete::PopulateGoalBoxes() {
  const GoalManager* goals = GoalManager::instance.get();
  for (std::size_t i = 0; i < levelCompleteGoals.size(); ++i) {
    const std::string address = goals ? goals->GetGoalsForCompletion(static_cast<int>(i)) : std::string();
    // The first index without an address ends the goals. The lines after it are left as they were,
    // and a missing GoalManager ends the loop at index 0, so goals is never null below.
    if (address.empty()) break;
    GoalLine& line = levelCompleteGoals[i];
    const int target = static_cast<int>(goals->GetGoalMaxValue(static_cast<int>(i)));
    if (engine::Image* icon = line.icon.get()) icon->SetSprite(engine::Sprite::Load(address));
    if (engine::Image* fill = line.fill.get()) fill->SetFillAmount(1.f);
    if (engine::Text* text = line.text.get()) {
      // The target is written on both sides, whatever the real count was: a goal of 12 reads
      // "12/12", even if the player collected more.
      text->SetText(std::to_string(target) + "/" + std::to_string(target));
      if (engine::GameObject* object = text->gameObject()->parent()) object->SetActive(true);
    }
  }
}

void LevelComplete::DisplayDialog() {
  gameObject()->SetActive(true);
  PopulateGoalBoxes();
  const ScoreManager* score = ScoreManager::instance.get();
  if (engine::Text* text = scoreTextLevelComplete.get())
    text->SetText(std::to_string(score ? score->GetLevelScore() : 0));
  const Level* level = GameManager::currentLevelData ? &*GameManager::currentLevelData : nullptr;
  if (engine::Text* text = requiredScoreText.get()) {
    // A level without a required score, or no level data at all, gives 0 and so an empty line
    // instead of "Goal: 0".
    const int required = level ? level->winCondition_score : 0;
    text->SetText(required > 0 ? "Goal: " + std::to_string(required) : std::string());
  }
  Show(tutorialBlocker, false);
  // Leaving from here on costs no heart, a test level's too.
  platform::Prefs::DeleteKey("InGameScene");
  GameManager* game = GameManager::instance.get();
  if (game && game->GetTestStatus()) {
    if (engine::Text* text = nextLevelText.get()) text->SetText("Test Level Completed");
    // Returning here keeps the saved level unchanged, and hasNextLevel_ keeps the value it had.
    return;
  }
  if (LevelServices::mode == GameModes::Normal) {
    // Each showing in Normal mode adds one level, so this method must run once per win. The other
    // modes leave the level where it is.
    LevelServices::SetCurrentLevel(LevelServices::CurrentLevel() + 1);
    // The home screen celebrates the step forward on its travel bar, once.
    LevelServices::Player().SetShouldShowLevelCompleteAnimation(true);
    // Asked once the level has moved on: the prompt reads the level just won as the one
    // before the current.
    AppLocations::PromptForAppRating();
  }
  if (game) game->SetPlayLevelHeader();
  // The level that follows: NEXT while there is one, else the end of the shipped levels.
  hasNextLevel_ = platform::Assets::Exists("level" + std::to_string(LevelServices::CurrentLevel()));
  // The level number has already moved on: after winning level 12 the file looked for is
  // "level13".
  if (hasNextLevel_) {
    if (engine::Text* text = nextLevelText.get()) text->SetText("NEXT");
  }
  Show(vornadText, !hasNextLevel_);
  Show(flavorText, hasNextLevel_);
}

void LevelComplete::CloseDialog(bool /*closeBackground*/) { gameObject()->SetActive(false); }

}  // namespace game
