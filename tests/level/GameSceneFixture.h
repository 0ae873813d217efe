#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/Dictionary.h"
#include "board/GameDeck.h"
#include "board/GameRow.h"
#include "board/LetterBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "level/LevelServices.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/TestApp.h"

namespace game::testing_support {

// The shipped word lists, read once for the whole test program.
inline std::shared_ptr<const Dictionary> ShippedDictionary() {
  static const std::shared_ptr<const Dictionary> dictionary = [] {
    auto d = std::make_shared<Dictionary>();
    d->LoadAll([](const std::string& stem) { return Dictionary::ReadShippedList(stem); });
    return d;
  }();
  return dictionary;
}

struct LoggedEvent {
  std::string name;
  BoardServices::EventParameters parameters;
};

// The game scene in the headless engine, played as a player would.
class GameSceneFixture {
 public:
  GameSceneFixture() {
    LevelServices::Reset();
    GameManager::testLevelPromptShown = false;
    GameScene::UseDictionary(ShippedDictionary());
    GameScene::Register();
    // The home scene is not ours: an empty one stands in for it.
    engine::SceneManager::RegisterScene("Home", [](engine::Scene&) {});
    BoardServices::SetEventLog(
        [this](const std::string& name, const BoardServices::EventParameters& p, bool) {
          events.push_back({name, p});
        });
  }
  ~GameSceneFixture() {
    BoardServices::SetEventLog(nullptr);
    LevelServices::Reset();
  }

  // Loads "Game" on the given current level and waits for the first card (or the limit).
  bool Play(int currentLevel, float limit = 6.f) {
    platform::Prefs::SetInt("CurrentLevel", currentLevel);
    if (!app.LoadScene("Game")) return false;
    return WaitForTurn(limit);
  }
  // Waits until a card is face up and the board takes input.
  bool WaitForTurn(float limit = 6.f) {
    return app.RunUntil([this] { return Ready(); }, limit);
  }
  bool Ready() const {
    GameManager* game = GameManager::instance.get();
    return game && game->GetActiveCard() && !game->clickBlocker->activeSelf();
  }
  bool AtHome() const { return engine::SceneManager::GetActiveScene()->name == "Home"; }
  GameManager& gm() const { return *GameManager::instance; }
  LetterBox* Box(int row, int index) const {
    return gm().GetGameRows()[static_cast<std::size_t>(row)]->GetLetterBox(index);
  }
  std::string FaceUp() const {
    return gm().GetActiveCard() ? gm().GetActiveCard()->CardLetters() : std::string();
  }
  // Taps a box and waits for the turn to end.
  void TapBox(int row, int index) {
    app.Tap(Box(row, index)->gameObject());
    app.RunUntil([this] { return Ready() || gm().GetWonStatus(); }, 6.f);
  }
  int CountEvents(const std::string& name) const {
    int n = 0;
    for (const LoggedEvent& e : events) n += e.name == name ? 1 : 0;
    return n;
  }
  const LoggedEvent* FindEvent(const std::string& name) const {
    for (const LoggedEvent& e : events) {
      if (e.name == name) return &e;
    }
    return nullptr;
  }

  vtest::TestApp app;
  std::vector<LoggedEvent> events;
};

}  // namespace game::testing_support
