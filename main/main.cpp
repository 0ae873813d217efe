// The game executable.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "main/Options.h"
#include "platform/assets/Assets.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace {
std::atomic<bool> gInterrupted{false};
void OnSignal(int) { gInterrupted = true; }
}  // namespace

int main(int argc, char** argv) {
  using namespace engine;
  vorna::Options opt;
  std::string error;
  if (!vorna::ParseOptions(argc, argv, opt, error)) {
    Debug::LogError(error);
    Debug::Log(vorna::Usage());
    return 2;
  }
  if (opt.help) {
    Debug::Log(vorna::Usage());
    return 0;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  std::error_code ec;
  std::filesystem::create_directories(opt.dataDir, ec);
  if (ec) {
    Debug::LogError("Lifecycle - cannot create the data folder " + opt.dataDir + ": " + ec.message());
    return 1;
  }
  Application::persistentDataPath = opt.dataDir;
  Application::assetsPath = opt.assetsDir;
  Application::platform = RuntimePlatform::Headless;
  platform::Assets::Init(opt.assetsDir);
  std::shared_ptr<platform::SqliteSettingsStore> store = platform::SqliteSettingsStore::Open(opt.dataDir + "/settings.db");
  platform::Prefs::SetStore(store);

  Engine engine;
  // Until the boot scene exists the game opens an empty first scene.
  SceneManager::RegisterScene("Boot", [](Scene&) { CreateObject("Main Camera"); });
  SceneManager::LoadSceneAsync("Boot");

  if (!opt.headless) Debug::Log("Lifecycle - no window backend in this build; running headless");
  Debug::Log("Lifecycle - data folder " + opt.dataDir);

  const float frame = 1.f / 60.f;
  auto last = std::chrono::steady_clock::now();
  int64_t frames = 0;
  while (!Application::quitRequested && !gInterrupted) {
    if (opt.frames >= 0 && frames >= opt.frames) break;
    if (opt.seconds >= 0 && Time::unscaledTime >= opt.seconds) break;
    float dt = frame;
    if (opt.realTime) {
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
      if (dt < frame) {
        std::this_thread::sleep_for(std::chrono::duration<float>(frame - dt));
        now = std::chrono::steady_clock::now();
        dt += std::chrono::duration<float>(now - last).count();
        last = now;
      }
    }
    engine.Step(dt);
    ++frames;
  }
  engine.SendApplicationQuit();
  platform::Prefs::Save();
  Debug::Log("Lifecycle - ran " + std::to_string(frames) + " frames");
  return 0;
}
