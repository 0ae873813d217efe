/*
 * Gives the player economy a view of the level being played, and creates the economy's object if
 * there is none yet. The adapter holds no state of its own: it reads the game manager's current
 * data at each call, so it follows level changes without being set again.
 */
#include "level/LevelEconomy.h"

#include "app/LevelInPlay.h"
#include "app/MissionManager.h"
#include "app/PlayerManager.h"
#include "engine/core/GameObject.h"
#include "level/GameManager.h"
#include "level/LevelServices.h"

namespace game {
namespace {

class GameLevelInPlay final : public ILevelInPlay {
 public:
  std::optional<PlayedLevel> Current() const override {
    if (!GameManager::instance || !GameManager::currentLevelData) return std::nullopt;
    const Level& level = *GameManager::currentLevelData;
    return PlayedLevel{level.levelNumber, level.levelId, level.levelVersion, level.dailyChallengeDate};
  }
  bool DailyMode() const override { return LevelServices::mode == GameModes::Daily; }
  void AddToUnlimitedUsed(ItemIDs id, int amount) override {
    if (!GameManager::levelAnalyticData) return;
    auto& used = GameManager::levelAnalyticData->missionRewardUsed;
    // When the item is already listed, emplace leaves its amount alone and returns that entry: 2
    // used before and 3 now make 5.
    auto [entry, added] = used.emplace(ItemIDsName(id), amount);
    if (!added) entry->second += amount;
  }
};

GameLevelInPlay g_level;

}  // namespace

void LevelEconomy::Connect() {
  // The link is set before the early return, so it is made even when the economy already exists.
  LevelInPlay::Set(&g_level);
  if (PlayerManager::instance) return;
  // Until a start-up scene makes them, the first game scene does (they survive its loads).
  engine::GameObject* object = engine::CreateObject("PlayerManager", nullptr);
  PlayerManager* economy = object->AddComponent<PlayerManager>();
  object->AddComponent<MissionManager>();
  economy->FreshInstallSetup();
}

}  // namespace game
