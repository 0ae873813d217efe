#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "app/economy/PlayerManager.h"
#include "app/startup/AppManager.h"
#include "app/startup/BootServices.h"
#include "app/startup/LoadingScene.h"
#include "app/startup/LoadingSceneCode.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "home/hub/HomeScene.h"
#include "home/hub/HomeSceneCode.h"
#include "level/game/GameManager.h"
#include "level/game/GameScene.h"
#include "level/game/LevelServices.h"
#include "platform/backend/Analytics.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/TestApp.h"

namespace game::testing_support {

// A completed task of a value, as an instant backend answers.
template <class T>
engine::Task<T> Done(typename engine::Task<T>::Value value = {}) {
  engine::Task<T> task;
  task.SetResult(std::move(value));
  return task;
}

// The app from its first scene, on the fixed clock, with a backend that answers at once unless a
// test makes one of its calls fail or never answer.
class BootFixture {
 public:
  explicit BootFixture(vtest::TestAppOptions options = {}) : app(options) {
    LoadingScene::Register();
    HomeScene::Register();
    GameScene::Register();
    BootServices& services = BootServices::Current();
    services.checkDependencies = [] {
      return Done<platform::DependencyStatus>(platform::DependencyStatus::Available);
    };
    services.fetchRemote = [](engine::TimeSpan) { return Done<void>(); };
    services.activateRemote = [] { return Done<bool>(true); };
    services.requestVendorId = [](std::function<void(const std::string&)> answer) {
      answer("appSetId=vendor-1");
    };
    services.installationToken = [](bool) { return Done<std::string>("token"); };
  }

  // Loads the first scene (the boot starts at its first frame).
  bool Launch(const std::string& scene = LoadingScene::kName) { return app.LoadScene(scene); }

  std::string ActiveScene() const {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name : std::string();
  }
  // Runs until the scene is the active one, within a limit of game seconds.
  bool RunUntilScene(const std::string& name, float limit = 30.f) {
    return app.RunUntil([&] { return ActiveScene() == name && Ready(name); }, limit);
  }
  // The boot's whole run into its first playable scene.
  bool Boot(float limit = 30.f) {
    if (!Launch()) return false;
    return app.RunUntil(
        [&] { return (ActiveScene() == "Game" || ActiveScene() == "Home") && Ready(ActiveScene()); }, limit);
  }

  // Texts the player can see now.
  std::vector<std::string> ScreenTexts() const {
    std::vector<std::string> out;
    for (const std::string& name : engine::SceneManager::LoadedSceneNames()) {
      engine::Scene* scene = engine::SceneManager::GetSceneByName(name);
      if (!scene) continue;
      for (engine::GameObject* root : scene->GetRootGameObjects())
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>())
          if (text->gameObject()->activeInHierarchy() && !text->text().empty()) out.push_back(text->text());
    }
    return out;
  }
  bool Shows(const std::string& text) const {
    for (const std::string& t : ScreenTexts())
      if (t == text) return true;
    return false;
  }

  engine::GameObject* Find(const std::string& name) const {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->Find(name) : nullptr;
  }

  // The loading bar's values in the order the log shows them.
  std::vector<std::string> BarValues() const {
    std::vector<std::string> out;
    const std::string prefix = "Loading - progress ";
    for (const auto& [type, line] : app.logs())
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
  }
  // Where a log line first appears (-1 when it does not).
  int LogIndex(const std::string& part) const {
    const auto& logs = app.logs();
    for (size_t i = 0; i < logs.size(); ++i)
      if (logs[i].second.find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  int CountLog(const std::string& part) const {
    int n = 0;
    for (const auto& [type, line] : app.logs())
      if (line.find(part) != std::string::npos) ++n;
    return n;
  }
  static int CountEvents(const std::string& name) {
    int n = 0;
    for (const platform::AnalyticsRecord& r : platform::Analytics::Recorded())
      if (r.kind == platform::AnalyticsRecord::Kind::Event && r.name == name) ++n;
    return n;
  }

  vtest::TestApp app;

 private:
  static bool Ready(const std::string& name) {
    if (name == "Game") return GameManager::instance.get() != nullptr;
    if (name == "Home") return HomeSceneCode::i.get() != nullptr;
    return true;
  }
};

}  // namespace game::testing_support
