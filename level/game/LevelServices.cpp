#include "level/game/LevelServices.h"

#include <algorithm>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/startup/AppManager.h"
#include "app/store/StoreHelper.h"
#include "app/store/StoreManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "level/game/DailyPieces.h"
#include "platform/settings/SettingsStore.h"

namespace game {

GameModes LevelServices::mode = GameModes::Normal;
std::string LevelServices::downloadedLevelData;
DailyChallengeEndData LevelServices::dailyChallengeEndData;
bool& LevelServices::quittingDaily = AppManager::quittingDaily;
int LevelServices::keysEarned = 0;

std::optional<int> LevelServices::LiveEventInProgress() {
  IDailyPieces* daily = DailyPieces::Current();
  return daily ? daily->LiveEventInProgress() : std::nullopt;
}

void LevelServices::OpenStore(const std::string& entryPoint) {
  StoreManager::Get().setEntryPointAndTime(StoreManager::EntryPointFromName(entryPoint));
  // The scene in front opens it its own way (the game scene waits for the store's closing).
  if (!StoreHelper::LoadStore() && engine::SceneManager::HasScene("Store"))
    engine::SceneManager::LoadSceneAsync("Store", engine::LoadSceneMode::Additive);
}

int LevelServices::CurrentLevel() {
  const int level = Player().CurrentLevel();
  return level < 1 ? 1 : level;
}

void LevelServices::SetCurrentLevel(int level) { Player().SetCurrentLevel(level); }

PlayerData& LevelServices::Player() {
  if (PlayerManager* economy = PlayerManager::instance.get()) return economy->Data();
  // Until the app controller holds the player's data, a view of the same stored keys serves.
  // It is never destroyed: nothing of it may run after the engine its cloud writes report to.
  static PlayerData* const player = new PlayerData(false);
  return *player;
}

void LevelServices::AdjustHearts(int amount, bool startTimer) {
  if (PlayerManager* economy = PlayerManager::instance.get()) {
    economy->AdjustHearts(amount, startTimer, 0);
    return;
  }
  constexpr int kMaxHearts = 5;
  PlayerData& player = Player();
  if (amount < 0) {
    player.SetRevavedBonusLevel(0);
    player.SetFirstAttemptUsedLevel(CurrentLevel());
  }
  // Both sides are clamped first, so no stored or asked value can overflow the sum.
  const int hearts =
      std::clamp(std::clamp(player.NumHearts(), 0, kMaxHearts) + std::clamp(amount, -kMaxHearts, kMaxHearts),
                 0, kMaxHearts);
  player.SetNumHearts(hearts);
  if (hearts < kMaxHearts && startTimer) player.SetNextHeartTime(engine::Clock::UtcNow());
}

int LevelServices::RevavedBonus() {
  PlayerManager* economy = PlayerManager::instance.get();
  return economy ? economy->GetRevavedBonus() : 0;
}

void LevelServices::LevelUpRevavedBonus() {
  if (PlayerManager* economy = PlayerManager::instance.get()) economy->LevelUpRevavedBonus();
}

void LevelServices::AddCoins(int coins, const std::string& source) {
  if (PlayerManager* economy = PlayerManager::instance.get()) economy->AdjustCoins(coins, source, "");
}

void LevelServices::Reset() {
  mode = GameModes::Normal;
  downloadedLevelData.clear();
  dailyChallengeEndData = DailyChallengeEndData{};
  quittingDaily = false;
  keysEarned = 0;
  DebugPages::openPage = nullptr;
}

std::function<void(const std::string&)> DebugPages::openPage;

void DebugPages::OpenPage(const std::string& page) {
  if (openPage) {
    openPage(page);
    return;
  }
  engine::Debug::Log("DebugManager - no debug manager to open " + page);
}

bool DebugPages::IsDebugModeOn() { return platform::Prefs::GetInt("Db_IsEnabled", 0) == 1; }

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("LevelServices", [] { LevelServices::Reset(); });
}  // namespace

}  // namespace game
