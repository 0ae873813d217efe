/*
 * Fills the quit dialog's warning and its hearts display. SetupQuitInfo chooses, once per call,
 * between the warning for a life and the one for a life and the bonus, while Update refreshes the
 * hearts from the PlayerManager each time it runs.
 */
#include "level/dialogs/QuitLevelDialog.h"

#include "app/economy/PlayerManager.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"

namespace game {

namespace {
// "12m" with a minute or more left, else "40s".
std::string Remaining(engine::TimeSpan left) {
  // Fractions are dropped: 90 seconds give "1m" and 59.9 give "59s". A negative time gives "0s".
  const double seconds = left.TotalSeconds();
  if (seconds >= 60) return std::to_string(static_cast<long long>(seconds / 60)) + "m";
  return std::to_string(static_cast<long long>(seconds > 0 ? seconds : 0)) + "s";
}
}  // namespace

void QuitLevelDialog::SetupQuitInfo() {
  const PlayerManager* economy = PlayerManager::instance.get();
  const GameManager* game = GameManager::instance.get();
  const int number = game && game->currentLevelData && game->currentLevelData->levelNumber
                         ? *game->currentLevelData->levelNumber
                         : LevelServices::CurrentLevel();
  // The bonus counts as at stake only while the first attempt at this level is unused. Without a
  // PlayerManager the life-only text is shown.
  const bool atStake = economy && !economy->FirstAttemptUsed(number);
  if (engine::Text* text = quitMsg.get()) text->SetText(atStake ? kLifeAndBonus : kLifeOnly);
  if (engine::CanvasGroup* g = heartLoseGroup.get()) g->alpha = atStake ? 0.f : 1.f;
  if (engine::CanvasGroup* g = revavedBonusLoseGroup.get()) g->alpha = atStake ? 1.f : 0.f;
  if (engine::GameObject* max = maxImage.get()) max->SetActive(!atStake);
}

void QuitLevelDialog::Update() {
  PlayerManager* economy = PlayerManager::instance.get();
  if (!economy) return;
  if (economy->CheckForFreeReward(ItemIDs::Hearts)) {
    const engine::TimeSpan left = economy->GetRewardTimeRemaining(ItemIDs::Hearts);
    // A reward with no time left falls through to the normal count.
    if (left.TotalSeconds() > 0) {
      if (engine::Text* lives = numLivesText.get()) lives->gameObject()->SetActive(false);
      if (engine::Text* next = nextHeartText.get()) next->SetText(Remaining(left));
      return;
    }
  }
  if (engine::Text* lives = numLivesText.get()) {
    // Undoes the hiding above once the free hearts have ended.
    lives->gameObject()->SetActive(true);
    lives->SetText(std::to_string(economy->GetHearts()));
  }
  if (engine::Text* next = nextHeartText.get()) next->SetText(economy->NextHeartIn());
}

}  // namespace game
