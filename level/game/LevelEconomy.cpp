/*
 * Links the game scene to the economy, which reads the level in play through an interface instead
 * of the game manager itself. Connect installs that interface and makes the economy managers if
 * there are none yet. AttachHud then ties the coin label and the undo button to the managers.
 */
#include "level/game/LevelEconomy.h"

#include "app/economy/MissionManager.h"
#include "app/economy/PlayerManager.h"
#include "app/records/LevelInPlay.h"
#include "board/turn/UndoManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"

namespace game {
namespace {

class GameLevelInPlay final : public ILevelInPlay {
 public:
  std::optional<PlayedLevel> Current() const override {
    // Both are needed: the manager may exist before a level is set.
    if (!GameManager::instance || !GameManager::currentLevelData) return std::nullopt;
    const Level& level = *GameManager::currentLevelData;
    return PlayedLevel{level.levelNumber, level.levelId, level.levelVersion, level.dailyChallengeDate,
                       level.winCondition_score};
  }
  bool DailyMode() const override { return LevelServices::mode == GameModes::Daily; }
  void AddToUnlimitedUsed(ItemIDs id, int amount) override {
    if (!GameManager::levelAnalyticData) return;
    auto& used = GameManager::levelAnalyticData->missionRewardUsed;
    // The first use of an item inserts its amount, later ones add to it: 2 and then 1 leave 3.
    auto [entry, added] = used.emplace(ItemIDsName(id), amount);
    if (!added) entry->second += amount;
  }
  void TogglePowerupDisplayed(bool updateCoinText) override {
    if (GameManager* game = GameManager::instance.get()) game->TogglePowerupDisplayed(updateCoinText);
  }
};

GameLevelInPlay g_level;

// Shows the spendable coins and follows every change of them while its scene is loaded.
class CoinBalance final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  // After every Awake of the scene, so the economy made with it is there.
  void Start() override {
    PlayerManager* economy = PlayerManager::instance.get();
    if (!economy) return;
    // The callback holds its own reference to the label and looks the manager up on each call, so
    // it never goes through this component.
    engine::Ref<engine::Text> label = text;
    auto refresh = [label] {
      PlayerManager* pm = PlayerManager::instance.get();
      if (label && pm) label->SetText(std::to_string(pm->GetCoins()));
    };
    refresh();
    economy->SetupCallbacks(refresh, nullptr, gameObject());
  }
};

}  // namespace

// Can be called again: it sets the same object, and an existing PlayerManager is kept.
void LevelEconomy::Connect() {
  LevelInPlay::Set(&g_level);
  if (PlayerManager::instance) return;
  // Until a start-up scene makes them, the first game scene does (they survive its loads).
  engine::GameObject* object = engine::CreateObject("PlayerManager", nullptr);
  PlayerManager* economy = object->AddComponent<PlayerManager>();
  object->AddComponent<MissionManager>();
  // Runs last, once both managers are on the object.
  economy->FreshInstallSetup();
}

// Either argument may be null, and that part of the HUD is then left alone. The label is handed to
// CoinBalance right after it is added, because its Start copies the reference.
void LevelEconomy::AttachHud(engine::Button* undoButton, engine::Text* coinText) {
  if (coinText) coinText->gameObject()->AddComponent<CoinBalance>()->text = coinText;
  if (undoButton) {
    undoButton->onClick.AddPersistentListener([] {
      // Looked up at each click, so the button does not hold on to one particular undo manager.
      if (UndoManager* undo = UndoManager::instance.get()) undo->ExecuteUndo();
    });
  }
}

}  // namespace game
