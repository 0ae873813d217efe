/*
 * Holds the state and callbacks that the level code shares, and wraps the stored settings and
 * remote values it reads. The callbacks start empty and Reset empties them again, so code that
 * calls one must test it first.
 */
#include "level/LevelServices.h"

#include "app/AppConfig.h"
#include "engine/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace game {

GameModes LevelServices::mode = GameModes::Normal;
std::string LevelServices::downloadedLevelData;
std::function<int()> LevelServices::revavedBonus;
std::function<void()> LevelServices::levelUpRevavedBonus;
std::function<void(int, const std::string&)> LevelServices::addCoins;
std::function<void(const std::string&, const std::string&)> LevelServices::setUserProperty;

int LevelServices::CurrentLevel() {
  // A missing value reads as 1, and so does a stored 0 or -4. The limit is applied here, on
  // reading, since SetCurrentLevel stores what it is given.
  const int level = platform::Prefs::GetInt("CurrentLevel", 1);
  return level < 1 ? 1 : level;
}

void LevelServices::SetCurrentLevel(int level) {
  platform::Prefs::SetInt("CurrentLevel", level);
  platform::Prefs::Save();
}

std::string LevelServices::RemoteValue(const std::string& key) {
  return AppConfig::Get().GetFirebaseRCStrValue(key);
}

void LevelServices::Reset() {
  mode = GameModes::Normal;
  downloadedLevelData.clear();
  revavedBonus = nullptr;
  levelUpRevavedBonus = nullptr;
  addCoins = nullptr;
  setUserProperty = nullptr;
  // This hook belongs to DebugManager but is dropped here with the rest; OpenPage then only logs.
  DebugManager::openPage = nullptr;
}

std::function<void(const std::string&)> DebugManager::openPage;

void DebugManager::OpenPage(const std::string& page) {
  if (openPage) {
    openPage(page);
    return;
  }
  engine::Debug::Log("DebugManager: no page " + page + " in this build");
}

bool DebugManager::IsDebugModeOn() { return platform::Prefs::GetInt("Db_IsEnabled", 0) != 0; }

}  // namespace game
