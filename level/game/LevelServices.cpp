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
std::function<int()> LevelServices::revavedBonus;
std::function<void()> LevelServices::levelUpRevavedBonus;
std::function<void(int, bool)> LevelServices::adjustHearts;
std::function<void(int, const std::string&)> LevelServices::addCoins;
DailyChallengeEndData LevelServices::dailyChallengeEndData;
bool& LevelServices::quittingDaily = AppManager::quittingDaily;
int LevelServices::keysEarned = 0;
std::function<std::optional<int>()> LevelServices::liveEventInProgress;
std::function<void(const std::string&)> LevelServices::openStore;

std::optional<int> LevelServices::LiveEventInProgress() {
  if (liveEventInProgress) return liveEventInProgress();
  IDailyPieces* daily = DailyPieces::Current();
  return daily ? daily->LiveEventInProgress() : std::nullopt;
}

void LevelServices::OpenStore(const std::string& entryPoint) {
  StoreManager::Get().setEntryPointAndTime(StoreManager::EntryPointFromName(entryPoint));
  if (openStore) {
    openStore(entryPoint);
    return;
  }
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
  if (adjustHearts) {
    adjustHearts(amount, startTimer);
    return;
  }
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
  if (revavedBonus) return revavedBonus();
  PlayerManager* economy = PlayerManager::instance.get();
  return economy ? economy->GetRevavedBonus() : 0;
}

void LevelServices::LevelUpRevavedBonus() {
  if (levelUpRevavedBonus) {
    levelUpRevavedBonus();
  } else if (PlayerManager* economy = PlayerManager::instance.get()) {
    economy->LevelUpRevavedBonus();
  }
}

void LevelServices::AddCoins(int coins, const std::string& source) {
  if (addCoins) {
    addCoins(coins, source);
  } else if (PlayerManager* economy = PlayerManager::instance.get()) {
    economy->AdjustCoins(coins, source, "");
  }
}

void LevelServices::Reset() {
  mode = GameModes::Normal;
  downloadedLevelData.clear();
  revavedBonus = nullptr;
  levelUpRevavedBonus = nullptr;
  adjustHearts = nullptr;
  addCoins = nullptr;
  dailyChallengeEndData = DailyChallengeEndData{};
  quittingDaily = false;
  keysEarned = 0;
  liveEventInProgress = nullptr;
  openStore = nullptr;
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
