// The game executable.
#include <SDL.h>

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
#include "engine/media/sdl/MixerAudio.h"
#include "engine/render/AssetLocator.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Screen.h"
#include "level/GameScene.h"
#include "main/DemoScene.h"
#include "main/Options.h"
#include "platform/assets/Assets.h"
#include "platform/backend/BackendApp.h"
#include "platform/http/ServiceConfig.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "tween/FlybyScene.h"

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
  // Hosts, SDK keys and switches: the shipped configuration, with --config merged over it.
  platform::ServiceConfig::Load(opt.configFile);
  platform::BackendApp::SetDataDirectory(opt.dataDir);
  platform::BackendApp::SetCloudDirectory(opt.cloudDir);
  std::shared_ptr<platform::SqliteSettingsStore> store =
      platform::SqliteSettingsStore::Open(opt.dataDir + "/settings.db");
  platform::Prefs::SetStore(store);

  AssetLocator::SetResolver([](const std::string& address) { return platform::Assets::PathOf(address); });
  Screen::width = 540;
  Screen::height = 960;

  Engine engine;
  // Until the game's boot scene exists the first scene is the engine's demo.
  vorna::RegisterDemoScene();
  game::GameScene::Register();
  game::FlybyScene::Register();
  if (!SceneManager::HasScene(opt.scene)) {
    Debug::LogError("Lifecycle - there is no scene called " + opt.scene);
    return 2;
  }
  SceneManager::LoadSceneAsync(opt.scene);

  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<MixerAudio> audio;
  if (!opt.headless) {
    std::string why;
    window = SdlWindow::Open(Screen::width, Screen::height, "Vorna", why);
    if (window) {
      Application::platform = RuntimePlatform::Desktop;
      audio = MixerAudio::Open();
    } else
      Debug::Log("Lifecycle - no window can be opened (" + why + "); running headless");
  }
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
    // Closing the window ends the game through the quit event.
    if (window && !window->PumpEvents()) break;
    engine.Step(dt);
    ++frames;
  }
  if (!opt.screenshot.empty()) {
    // The last frame again, drawn offscreen at the screen's size.
    OffscreenTarget shot(Screen::width, Screen::height);
    if (shot.ok()) {
      Renderer::RenderTo(*shot.backend());
      if (shot.SavePng(opt.screenshot)) Debug::Log("Lifecycle - screenshot written to " + opt.screenshot);
    }
  }
  engine.SendApplicationQuit();
  platform::Prefs::Save();
  Debug::Log("Lifecycle - ran " + std::to_string(frames) + " frames");
  audio.reset();
  window.reset();
  SDL_Quit();
  return 0;
}
