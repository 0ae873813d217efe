// The start-up's own work: from the first frame of the loading scene to level 1 dealt in the
// Game scene, against loading the same Game scene directly. The fixed waits of the start-up
// (the title's 0.1 s, 0.25 s, the second before the scene load, one fixed step per bar value)
// are taken out by half-second frames, and the backend answers at once. Target: the start-up
// adds at most 50 ms to the direct load.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/startup/BootServices.h"
#include "app/startup/LoadingScene.h"
#include "board/words/Dictionary.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "home/hub/HomeScene.h"
#include "level/game/GameManager.h"
#include "level/game/GameScene.h"
#include "platform/assets/Assets.h"
#include "platform/backend/BackendApp.h"
#include "platform/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 0.5f;

template <class T>
engine::Task<T> Done(typename engine::Task<T>::Value value = {}) {
  engine::Task<T> task;
  task.SetResult(std::move(value));
  return task;
}

void InstantBackend() {
  game::BootServices& s = game::BootServices::Current();
  s.checkDependencies = [] {
    return Done<platform::DependencyStatus>(platform::DependencyStatus::Available);
  };
  s.fetchRemote = [](engine::TimeSpan) { return Done<void>(); };
  s.activateRemote = [] { return Done<bool>(true); };
  s.requestVendorId = [](std::function<void(const std::string&)> answer) { answer("appSetId=bench"); };
  s.installationToken = [](bool) { return Done<std::string>("token"); };
}

// One run on a fresh install: loads `first` and steps until level 1's first card is up.
// Returns the frames it took, 0 when it never got there.
int RunToLevelOne(const std::string& first, const std::string& root) {
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(root + "/data", ec);
  engine::Engine engine;
  engine::Application::persistentDataPath = root + "/data";
  platform::BackendApp::SetDataDirectory(root + "/data");
  platform::BackendApp::SetCloudDirectory(root + "/cloud");
  platform::Prefs::SetStore(std::make_shared<platform::MemorySettingsStore>());
  engine::Clock::SetSource(std::make_shared<engine::FakeClockSource>(
      engine::DateTime(2026, 3, 14, 10, 0, 0, 0, engine::DateTimeKind::Utc)));
  engine::Random::SeedAll(7);
  InstantBackend();
  static const auto dictionary = [] {
    auto d = std::make_shared<game::Dictionary>();
    d->LoadAll([](const std::string& stem) { return game::Dictionary::ReadShippedList(stem); });
    return d;
  }();
  game::GameScene::UseDictionary(dictionary);
  game::GameScene::Register();
  game::LoadingScene::Register();
  game::HomeScene::Register();
  engine::SceneManager::LoadSceneAsync(first);
  for (int frame = 1; frame <= 400; ++frame) {
    engine.Step(kFrame);
    game::GameManager* gm = game::GameManager::instance.get();
    if (gm && gm->GetActiveCard()) return frame;
  }
  return 0;
}

void Measure(benchmark::State& state, const std::string& first) {
  engine::Debug::SetEcho(false);
  platform::Assets::Init(VORNA_ASSETS_DIR);
  const std::string root =
      (fs::temp_directory_path() / ("vorna-bench-boot-" + std::to_string(::getpid()))).string();
  int frames = 0;
  for (auto _ : state) {
    frames = RunToLevelOne(first, root);
    if (!frames) {
      state.SkipWithError("level 1 did not start");
      break;
    }
  }
  state.counters["frames"] = frames;
  platform::Prefs::SetStore(nullptr);
  engine::Clock::SetSource(nullptr);
  std::error_code ec;
  fs::remove_all(root, ec);
}

void BM_BootToLevelOne(benchmark::State& state) { Measure(state, game::LoadingScene::kName); }
void BM_GameSceneDirectToLevelOne(benchmark::State& state) { Measure(state, "Game"); }

}  // namespace

BENCHMARK(BM_GameSceneDirectToLevelOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootToLevelOne)->Unit(benchmark::kMillisecond);
