#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "app/services/AppAnalytics.h"
#include "app/services/AudioManager.h"
#include "board/BoardServices.h"
#include "board/cards/GameDeck.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/words/Dictionary.h"
#include "daily/calendar/DailyGamePieces.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "level/game/GameManager.h"
#include "level/game/GameScene.h"
#include "level/game/LevelServices.h"
#include "level/tutorial/TutorialManager.h"
#include "platform/backend/Analytics.h"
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
  // The early levels play their tutorials only when asked: the tests of the plain rules play
  // them as bare levels.
  explicit GameSceneFixture(bool withTutorials = false) {
    AppAnalytics::firebaseReady = true;  // as after the boot's dependency check
    if (!withTutorials) TutorialManager::levelListOverride = "[]";
    GameScene::UseDictionary(ShippedDictionary());
    GameScene::Register();
    DailyGamePieces::Register();
    // The game's sound player, as the executable makes it for a scene opened first.
    AudioManager::Register();
    // The home scene is not ours: an empty one stands in for it.
    engine::SceneManager::RegisterScene("Home", [](engine::Scene&) {});
    BoardServices::SetEventLog(
        [this](const std::string& name, const BoardServices::EventParameters& p, bool) {
          events.push_back({name, p});
        });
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
  // After PLAY: the hotel door comes in with its room number, then the level loads afresh.
  // Returns the room number the door showed ("" when no door came) once the new scene's first
  // card is up.
  std::string WalkToNextLevel(float limit = 6.f) {
    const engine::ObjectId before = gm().id();
    app.RunUntil([this] { return Visible("HotelTransition/HotelDoor"); }, 0.5f);
    const std::string room = Read("HotelTransition/HotelDoor/RoomNumber");
    app.RunUntil([this, before] { return GameManager::instance && !(gm().id() == before) && Ready(); },
                 limit);
    return room;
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
  // An object of the scene's canvas by its path ("ScoreBar/Score"), or null.
  engine::GameObject* Find(const std::string& path) const {
    engine::GameObject* canvas = engine::SceneManager::GetActiveScene()->Find("Canvas");
    engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // What the player reads there: the text of a label shown on screen, "" when it is hidden.
  std::string Read(const std::string& path) const {
    engine::GameObject* object = Find(path);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text && Visible(path) ? text->text() : std::string();
  }
  // Active, and not faded out by a group above it.
  bool Visible(const std::string& path) const {
    engine::GameObject* object = Find(path);
    if (!object || !object->activeInHierarchy()) return false;
    for (engine::GameObject* o = object; o; o = o->parent()) {
      const auto* group = o->GetComponent<engine::CanvasGroup>();
      if (group && group->alpha <= 0.f) return false;
    }
    return true;
  }
  // The goals on the HUD as the player reads them, left to right and top down ("WORDS 1/2").
  std::vector<std::string> Goals() const {
    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i) {
      const std::string box = "ScoreBar/Goals/Goal" + std::to_string(i);
      // A met goal shows its check mark in place of the count.
      if (Visible(box))
        shown.push_back(Read(box + "/Caption") + " " +
                        (Visible(box + "/Check") ? "done" : Read(box + "/Text")));
    }
    return shown;
  }
  // The score goal's box: its count ("Goal: 30"), or "done" once its check mark shows.
  std::string ScoreGoal() const {
    if (Visible("ScoreBar/ScoreGoal/Check")) return "done";
    return Read("ScoreBar/ScoreGoal/Text");
  }
  std::string Score() const { return Read("ScoreBar/Score"); }
  std::string DeckCount() const { return Read("DeckBar/Deck/CountPill/Count"); }
  // Taps a button of the canvas by its path.
  void TapButton(const std::string& path) {
    engine::GameObject* button = Find(path);
    ASSERT_NE(button, nullptr) << path;
    app.Tap(button);
  }
  // Every analytics event the game sent, in order, each value as text (integers in decimal),
  // then those of the board's own log.
  const std::vector<LoggedEvent>& Sent() const {
    sent_.clear();
    for (const platform::AnalyticsRecord& record : platform::Analytics::Recorded()) {
      if (record.kind != platform::AnalyticsRecord::Kind::Event) continue;
      LoggedEvent e{record.name, {}};
      for (const platform::AnalyticsParameter& p : record.parameters) {
        if (const auto* text = std::get_if<std::string>(&p.value)) {
          e.parameters[p.name] = *text;
        } else if (const auto* number = std::get_if<int64_t>(&p.value)) {
          e.parameters[p.name] = std::to_string(*number);
        }
      }
      sent_.push_back(std::move(e));
    }
    sent_.insert(sent_.end(), events.begin(), events.end());
    return sent_;
  }
  int CountEvents(const std::string& name) const {
    int n = 0;
    for (const LoggedEvent& e : Sent()) n += e.name == name ? 1 : 0;
    return n;
  }
  // The first such event; valid until the next look.
  const LoggedEvent* FindEvent(const std::string& name) const {
    for (const LoggedEvent& e : Sent()) {
      if (e.name == name) return &e;
    }
    return nullptr;
  }
  // An active object of the canvas by its name, wherever it is.
  engine::GameObject* FindActive(const std::string& name) const {
    engine::GameObject* canvas = engine::SceneManager::GetActiveScene()->Find("Canvas");
    return canvas ? FindIn(canvas, name) : nullptr;
  }
  static engine::GameObject* FindIn(engine::GameObject* object, const std::string& name) {
    if (!object->activeInHierarchy()) return nullptr;
    if (object->name == name) return object;
    for (int i = 0; i < object->transform().childCount(); ++i) {
      if (engine::GameObject* found = FindIn(object->transform().GetChild(i)->gameObject(), name))
        return found;
    }
    return nullptr;
  }
  // Taps the active button of that name; false when none is on screen.
  bool TapNamed(const std::string& name) {
    engine::GameObject* button = FindActive(name);
    if (!button) return false;
    app.Tap(button);
    return true;
  }

  // Before the app: the engine's teardown may still log, and its end unplugs the event log.
  std::vector<LoggedEvent> events;
  mutable std::vector<LoggedEvent> sent_;
  vtest::TestApp app;
};

}  // namespace game::testing_support
