// The game executable.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/ads/RewardedVideoScene.h"
#include "app/popups/PopupGallery.h"
#include "app/services/AudioManager.h"
#include "app/startup/LoadingScene.h"
#include "daily/liveevent/EventManager.h"
#include "devtools/DevTools.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/media/sdl/MixerAudio.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Screen.h"
#include "home/hub/HomeScene.h"
#include "level/game/GameScene.h"
#include "main/Bootstrap.h"
#include "main/DemoScene.h"
#include "main/Options.h"
#include "platform/backend/SerialWorker.h"
#include "platform/http/HttpWorker.h"
#include "platform/settings/SettingsStore.h"
#include "testscene/TestScene.h"
#include "tween/flyby/FlybyScene.h"

namespace {
std::atomic<bool> gInterrupted{false};
void OnSignal(int) { gInterrupted = true; }
}  // namespace

int main(int argc, char** argv) {
  using namespace engine;
  using vorna::BootConfig;
  using vorna::Bootstrap;
  vorna::Options opt;
  std::string error;
  if (!vorna::ParseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "vorna: %s\n%s", error.c_str(), vorna::Usage().c_str());
    return 2;
  }
  if (opt.help) {
    std::fputs(vorna::Usage().c_str(), stdout);
    return 0;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  BootConfig boot;
  boot.dataDir = opt.dataDir;
  boot.cloudDir = opt.cloudDir;
  boot.assetsDir = opt.assetsDir;
  boot.configFile = opt.configFile;
  // --frames runs on a fixed clock of 1/60 s a frame: the date moves with the frames, and the
  // cloud's and the network's answers land at frames the frames alone fix, so the same data give
  // the same frames however fast they run.
  const bool fixedClock = !opt.realTime;
  std::shared_ptr<SteppedClockSource> frameClock;
  if (fixedClock) {
    frameClock = std::make_shared<SteppedClockSource>(SystemClockSource().UtcNow());
    boot.clock = frameClock;
  }
  std::string bootError;
  std::unique_ptr<Engine> engine = Bootstrap::Start(boot, bootError);
  if (!engine) {
    Debug::LogError("Lifecycle - " + bootError);
    return 1;
  }
  if (fixedClock) platform::SerialWorker::SetRunOnMainThread(true);
  vorna::RegisterDemoScene();
  game::LoadingScene::Register();
  game::HomeScene::Register();
  game::GameScene::Register();
  game::TestScene::Register();
  game::FlybyScene::Register();
  game::PopupGallery::Register();
  game::RewardedVideoScreen::Register("RewardedVideo");
  // The live event lives from the first scene on.
  game::EventManager::Register();
  // The boot makes the sound player; a developer scene opened first gets it all the same.
  game::AudioManager::Register();
  game::DevTools::Register();
  if (!SceneManager::HasScene(opt.scene)) {
    Debug::LogError("Lifecycle - there is no scene called " + opt.scene);
    return 2;
  }
  SceneManager::LoadSceneAsync(opt.scene);

  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<MixerAudio> audio;
  if (!opt.headless) {
    std::string why;
    // Half the reference size fits a desktop; the screen then takes the window's size.
    window = SdlWindow::Open(Screen::width / 2, Screen::height / 2, "Vorna", why);
    if (window) {
      Application::platform = RuntimePlatform::Desktop;
      audio = MixerAudio::Open();
    } else
      Debug::Log("Lifecycle - no window can be opened (" + why + "); running headless");
  }
  Debug::Log("Lifecycle - data folder " + opt.dataDir);
  Debug::Log("Lifecycle - content folder " + opt.assetsDir);

  const float frame = 1.f / 60.f;
  // While nothing on the screen moves the window wakes this often (and at once for input), so a
  // routine's wait, a timer's text or a tween that starts late is drawn within a twentieth of a
  // second; the frames' dt stays the wall clock's, so game time neither freezes nor jumps.
  const float idleFrame = 1.f / 20.f;
  // A tween alive (moving, or waiting out its delay) keeps the full rate, and so does the short
  // while after the last change: the gap between two steps of a sequence is no time to doze.
  const auto stillAfter = std::chrono::milliseconds(250);
  if (opt.fullRedraw) Renderer::fullRedraw = true;
  auto last = std::chrono::steady_clock::now();
  auto lastChange = last;
  // The frames run at the full rate one after another, for the frame rate while things move.
  bool busy = false;
  double busySeconds = 0;
  int64_t busyFrames = 0;
  int64_t frames = 0;
  double elapsed = 0;  // the fixed clock's own total
  while (!Application::quitRequested && !gInterrupted) {
    if (opt.frames >= 0 && frames >= opt.frames) break;
    if (opt.seconds >= 0 && Time::unscaledTime >= opt.seconds) break;
    float dt = frame;
    if (opt.realTime) {
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
      if (Renderer::stats().lastChanged) lastChange = now;
      const bool still = window && !Renderer::fullRedraw && Renderer::backend() &&
                         Renderer::backend()->keepsPicture() && now - lastChange >= stillAfter &&
                         Tweens::Count() == 0 && engine->pendingLoads.empty() && !window->pointerDown();
      const float wait = still ? idleFrame : frame;
      const bool wasBusy = busy;
      busy = window && !still;
      if (dt < wait) {
        if (still)
          window->WaitForEvent(wait - dt);
        else
          std::this_thread::sleep_for(std::chrono::duration<float>(wait - dt));
        now = std::chrono::steady_clock::now();
        dt += std::chrono::duration<float>(now - last).count();
        last = now;
      }
      if (busy && wasBusy) {
        busySeconds += static_cast<double>(dt);
        ++busyFrames;
      }
    }
    // Closing the window ends the game through the quit event.
    if (window && !window->PumpEvents()) break;
    if (frameClock) {
      elapsed += static_cast<double>(dt);
      frameClock->SetElapsed(elapsed);
    }
    engine->Step(dt);
    ++frames;
    // A request's own time limit bounds this; the cap only guards against a stuck one.
    if (fixedClock) platform::HttpWorker::Instance().WaitUntilIdle(std::chrono::seconds(60));
  }
  if (!opt.screenshot.empty()) {
    // The last frame again, drawn offscreen at the screen's size.
    OffscreenTarget shot(Screen::width, Screen::height);
    if (shot.ok()) {
      Renderer::RenderTo(*shot.backend());
      if (shot.SavePng(opt.screenshot)) Debug::Log("Lifecycle - screenshot written to " + opt.screenshot);
    }
  }
  // As on a phone, the app is paused before it closes: the time away starts here.
  engine->SendApplicationPause(true);
  engine->SendApplicationQuit();
  platform::Prefs::Save();
  Debug::Log("Lifecycle - ran " + std::to_string(frames) + " frames");
  if (const Renderer::Stats& st = Renderer::stats(); st.frames > 0) {
    const double screens =
        static_cast<double>(st.pixels) /
        std::max(1.0, static_cast<double>(Screen::width) * static_cast<double>(Screen::height));
    char line[160];
    std::snprintf(line, sizeof line,
                  "Render - %lld frames: %lld unchanged, %lld drawn in full, %.1f screens redrawn",
                  static_cast<long long>(st.frames), static_cast<long long>(st.unchanged),
                  static_cast<long long>(st.full), screens);
    Debug::Log(line);
  }
  if (busySeconds > 0) {
    char line[120];
    std::snprintf(line, sizeof line, "Render - %.1f s at the full rate, %.1f frames a second", busySeconds,
                  static_cast<double>(busyFrames) / busySeconds);
    Debug::Log(line);
  }
  audio.reset();
  window.reset();
  engine.reset();
  SDL_Quit();
  return 0;
}
