#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include <gtest/gtest.h>
#include "app/economy/PlayerManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "home/hub/HomeSceneCode.h"
#include "platform/backend/Analytics.h"
#include "platform/settings/SettingsStore.h"
#include "tests/app/BootFixture.h"

namespace game::testing_support {

// A saved player booted from the loading screen onto the home screen, tapped as a finger would.
struct HomeFixture {
  struct Player {
    int level = 12;
    int coins = 500;
    int hearts = 5;
    // More of the save, written after the above.
    std::function<void()> saved;
    // False: the store already holds the player (a restart); nothing is written.
    bool seed = true;
    // The starter offer pops up by itself on this visit (else it did a moment ago).
    bool starterDue = false;
    // A player past the missions' start level has a mission under way with no progress (else
    // the home introduces the first mission with its cards); `saved` may store another.
    bool missionRunning = true;
  };

  // The shipped tuning's "MissionsStartLevel".
  static constexpr int kMissionsStartLevel = 20;

  explicit HomeFixture(Player player) : HomeFixture(player, vtest::TestAppOptions{}) {}
  HomeFixture(Player player, vtest::TestAppOptions options) : boot(options) {
    if (player.seed) Seed(player);
    ok = boot.Boot() && boot.RunUntilScene("Home");
    boot.app.RunFrames(3);
  }

  // The player's save, into the installed store.
  static void Seed(const Player& player) {
    platform::Prefs::SetInt("CurrentLevel", player.level);
    platform::Prefs::SetInt("NumCoins", player.coins);
    platform::Prefs::SetInt("NumHearts", player.hearts);
    // A returning player: the first-install grant does not top the saved balance up.
    platform::Prefs::SetString("INSTALL_DATE", "20260101");
    if (!player.starterDue)
      platform::Prefs::SetString("starterPackLastShown", std::to_string(engine::Clock::Now().Ticks()));
    if (player.missionRunning && player.level >= kMissionsStartLevel) {
      platform::Prefs::SetInt("missionId", 7);
      platform::Prefs::SetInt("currentProgress", 0);
      platform::Prefs::SetString("missionTimeExpires", engine::Clock::Now().AddHours(20).ToStoredString());
    }
    if (player.saved) player.saved();
  }

  HomeSceneCode& home() { return *HomeSceneCode::i; }
  PlayerManager& economy() { return *PlayerManager::instance; }
  vtest::TestApp& app() { return boot.app; }

  // An object of a loaded scene by its path under the scene's root canvas ("Canvas" for Home).
  static engine::GameObject* At(const std::string& path, const std::string& scene = "Home",
                                const std::string& root = "Canvas") {
    engine::Scene* s = engine::SceneManager::GetSceneByName(scene);
    engine::GameObject* canvas = s ? s->Find(root) : nullptr;
    if (!canvas) return nullptr;
    engine::Transform* t = canvas->transform().Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // The text the player reads on an object (its own, or its first child's).
  static std::string TextOf(const std::string& path) {
    engine::GameObject* object = At(path);
    engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static bool Visible(const std::string& path) {
    engine::GameObject* object = At(path);
    return object && object->activeInHierarchy();
  }
  void Tap(const std::string& path, const std::string& scene = "Home", const std::string& root = "Canvas") {
    engine::GameObject* object = At(path, scene, root);
    ASSERT_NE(object, nullptr) << path;
    boot.app.Tap(object);
    boot.app.RunFrames(2);
  }
  bool Loaded(const std::string& scene) const {
    return engine::SceneManager::GetSceneByName(scene) != nullptr;
  }
  // Runs until the scene is loaded (or gone), bounded.
  bool WaitLoaded(const std::string& scene, bool loaded = true) {
    return boot.app.RunUntil([&] { return Loaded(scene) == loaded; }, 3.f);
  }

  static int Events(const std::string& name) { return BootFixture::CountEvents(name); }
  // The text parameters of the latest event of that name.
  static std::map<std::string, std::string> LastEvent(const std::string& name) {
    std::map<std::string, std::string> out;
    for (const platform::AnalyticsRecord& r : platform::Analytics::Recorded()) {
      if (r.kind != platform::AnalyticsRecord::Kind::Event || r.name != name) continue;
      out.clear();
      for (const platform::AnalyticsParameter& p : r.parameters)
        if (const auto* text = std::get_if<std::string>(&p.value)) out[p.name] = *text;
    }
    return out;
  }

  BootFixture boot;
  bool ok = false;
};

}  // namespace game::testing_support
