// The longest frame of each scene load a player makes, headless, on a fresh install: the boot
// from the loading scene to level 1's first card, the game to the home screen, the home screen
// to the calendar, and the store opened over the home screen. Each load is timed from the frame
// that asks for it to a second after its scene is there, at 60 frames a second of wall time.
// Target: no frame over 50 ms.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/services/AudioManager.h"
#include "app/startup/BootServices.h"
#include "app/startup/LoadingScene.h"
#include "app/startup/SceneLoader.h"
#include "daily/liveevent/EventManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "home/hub/HomeScene.h"
#include "level/game/GameManager.h"
#include "level/game/GameScene.h"
#include "main/Bootstrap.h"
#include "platform/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.f / 60;

template <class T>
engine::Task<T> Done(typename engine::Task<T>::Value value = {}) {
  engine::Task<T> task;
  task.SetResult(std::move(value));
  return task;
}

// The backend answers at once, so the boot's own work is what is timed.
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

struct Run {
  engine::Engine* engine = nullptr;
  double longestMs = 0, longestCpuMs = 0;
  // One frame, timed, then paced to 60 a second as in the window, so work handed to other
  // threads has the time it would have in play.
  void Step() {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    engine->Step(kFrame);
    const auto end = std::chrono::steady_clock::now();
    longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(end - start).count());
    longestCpuMs = std::max(longestCpuMs, ThreadCpuMs() - cpuStart);
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }
  // The main thread's own processor time: on a loaded machine a frame's wall time also holds
  // the time the thread waited for a core.
  static double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }
  // Steps until ready holds (at most limit frames), then a second more; the longest frame in ms,
  // or -1 when ready never held.
  double Until(const std::function<bool()>& ready, int limit = 3000) {
    longestMs = longestCpuMs = 0;
    int frame = 0;
    while (!ready())
      if (++frame > limit)
        return -1;
      else
        Step();
    for (int i = 0; i < 60; ++i) Step();
    return longestMs;
  }
};

bool SceneThere(const char* name) {
  engine::Scene* s = engine::SceneManager::GetSceneByName(name);
  return s && s->isLoaded;
}

void BM_SceneLoadLongestFrame(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  const std::string root =
      (fs::temp_directory_path() / ("vorna-bench-scenes-" + std::to_string(::getpid()))).string();
  double boot = 0, home = 0, calendar = 0, store = 0;
  double bootCpu = 0, homeCpu = 0, calendarCpu = 0, storeCpu = 0;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove_all(root, ec);
    vorna::BootConfig config;
    config.dataDir = root + "/data";
    config.cloudDir = root + "/cloud";
    config.settings = std::make_shared<platform::MemorySettingsStore>();
    config.clock = std::make_shared<engine::FakeClockSource>(
        engine::DateTime(2026, 3, 14, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    config.seed = 7;
    std::string why;
    std::unique_ptr<engine::Engine> engine = vorna::Bootstrap::Start(config, why);
    if (!engine) {
      state.SkipWithError(why.c_str());
      break;
    }
    InstantBackend();
    game::LoadingScene::Register();
    game::HomeScene::Register();
    game::GameScene::Register();
    game::EventManager::Register();
    game::AudioManager::Register();
    Run run{engine.get()};
    engine::SceneManager::LoadSceneAsync(game::LoadingScene::kName);
    boot = run.Until([] {
      game::GameManager* gm = game::GameManager::instance.get();
      return gm && gm->GetActiveCard();
    });
    bootCpu = run.longestCpuMs;
    game::SceneLoader::LoadScene("Home");
    home = run.Until([] { return SceneThere("Home") && !SceneThere("Game"); });
    homeCpu = run.longestCpuMs;
    game::SceneLoader::LoadScene("Calendar");
    calendar = run.Until([] { return SceneThere("Calendar"); });
    calendarCpu = run.longestCpuMs;
    game::SceneLoader::LoadScene("Home");
    run.Until([] { return SceneThere("Home"); });
    game::SceneLoader::LoadScene("Store", true);
    store = run.Until([] { return SceneThere("Store"); });
    storeCpu = run.longestCpuMs;
    engine.reset();
    if (boot < 0 || home < 0 || calendar < 0 || store < 0) {
      state.SkipWithError("a scene was never reached");
      break;
    }
  }
  state.counters["LoadingToGame_ms"] = boot;
  state.counters["GameToHome_ms"] = home;
  state.counters["HomeToCalendar_ms"] = calendar;
  state.counters["HomeToStore_ms"] = store;
  // The same frames' processor time on the main thread.
  state.counters["LoadingToGame_cpu_ms"] = bootCpu;
  state.counters["GameToHome_cpu_ms"] = homeCpu;
  state.counters["HomeToCalendar_cpu_ms"] = calendarCpu;
  state.counters["HomeToStore_cpu_ms"] = storeCpu;
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_SceneLoadLongestFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
