/*
 * Boots the game through its own start-up code into a private temporary folder, with a fake clock
 * and a chosen settings store, then drives it frame by frame. The running helpers all come down to
 * Step, so waits in game time are counted in frames; only RunUntilRealtime is bounded by the wall
 * clock. Input helpers queue a pointer event and step once to have it handled. Log lines are
 * collected from before the boot until after the engine is gone.
 */
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "main/Bootstrap.h"
#include "platform/backend/SerialWorker.h"
#include "platform/http/ServiceConfig.h"
#include "server/ContentServer.h"

namespace vtest {

namespace {
std::atomic<int> gAppCount{0};
}

TestApp::TestApp(TestAppOptions options) : options_(options) {
  namespace fs = std::filesystem;
  // The process id separates test programs running side by side, and the counter separates apps
  // within one program.
  root_ = (fs::temp_directory_path() /
           ("vorna-test-" + std::to_string(::getpid()) + "-" + std::to_string(gAppCount++)))
              .string();
  dataDir_ = root_ + "/data";
  cloudDir_ = root_ + "/vorna-cloud";
  std::error_code ec;
  // Process ids get reused, so a folder left by a killed run may already be here. Errors land in
  // ec and do not stop the test.
  fs::remove_all(root_, ec);
  fs::create_directories(dataDir_, ec);
  fs::create_directories(cloudDir_, ec);
  engine::Debug::SetEcho(options.echoLog);
  // Added before the boot so that start-up lines are recorded too. The lambda holds this, so the
  // destructor has to remove it.
  logListener_ = engine::Debug::AddListener(
      [this](engine::LogType t, const std::string& m) { logs_.emplace_back(t, m); });
  clock_ = std::make_shared<engine::FakeClockSource>(options.utcNow, options.localOffset);
  settings_ = options.settings ? options.settings : std::make_shared<platform::MemorySettingsStore>();
  // The game's own start-up, with the clock, the settings store and the seed swapped.
  vorna::BootConfig boot;
  boot.dataDir = dataDir_;
  boot.cloudDir = cloudDir_;
  boot.settings = settings_;
  boot.clock = clock_;
  boot.seed = options.seed;
  std::string why;
  engine_ = vorna::Bootstrap::Start(boot, why);
  // The fatal ASSERT macros cannot be used in a constructor, so the failure is recorded and
  // engine_ stays null.
  if (!engine_) ADD_FAILURE() << "the test engine did not start: " << why;
  platform::SerialWorker::SetRunOnMainThread(options.cloudOnMainThread);
}

TestApp::~TestApp() {
  // Ending the engine resets every static state it and the layers above registered.
  engine_.reset();
  if (server_) server_->Stop();
  server_.reset();
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
  // Removed only after the engine's shutdown, whose lines still reach logs_, and before logs_
  // itself is destroyed.
  engine::Debug::RemoveListener(logListener_);
  engine::Debug::SetEcho(true);
}

std::string TestApp::StartServer() {
  if (!server_) {
    server::ServerConfig config;
    // Port 0 lets the system choose, so the address is known only after Start, from BaseUrl.
    config.port = 0;
    config.contentDir = std::string(VORNA_ASSETS_DIR) + "/server";
    config.dataDir = dataDir_ + "/server";
    server_ = std::make_unique<server::ContentServer>(config);
    if (!server_->Start()) {
      // With server_ null again, a later call makes a new attempt; the caller sees the failure as
      // an empty string.
      server_.reset();
      return {};
    }
    auto cfg = platform::ServiceConfig::Get();
    for (const char* host : {"levelServer", "levelAuthoring", "webService"})
      cfg["hosts"][host] = server_->BaseUrl();
    cfg["hosts"]["connectionCheck"] = server_->BaseUrl() + "/";
    platform::ServiceConfig::Set(cfg);
  }
  return server_->BaseUrl();
}

void TestApp::Step(float dt) {
  // The clock moves first, so code run in this frame already reads the new time.
  if (options_.clockFollowsFrames) clock_->Advance(engine::TimeSpan::FromSeconds(dt));
  engine_->Step(dt);
}

void TestApp::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Step();
}

void TestApp::RunFor(float seconds) {
  // The cast truncates, so adding a half rounds to the nearest frame: 0.02 s is 1.2 frames, 1.7
  // after the half, and runs 1.
  int frames = static_cast<int>(seconds / kFrame + 0.5f);
  RunFrames(frames);
}

bool TestApp::RunUntil(const std::function<bool()>& pred, float limitSeconds) {
  int frames = static_cast<int>(limitSeconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (pred()) return true;
    Step();
  }
  // The last step may have made it true. A limit of 0 therefore still checks once, without
  // stepping.
  return pred();
}

bool TestApp::RunUntilRealtime(const std::function<bool()>& pred, float limitRealSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(limitRealSeconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= end) return pred();
    Step();
    // Leaves other threads time to work. Each pass still moves game time by a full 1/60 s, so game
    // timers can run well ahead of the wall clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool TestApp::LoadScene(const std::string& name, engine::LoadSceneMode mode) {
  auto op = engine::SceneManager::LoadSceneAsync(name, mode);
  // A finished operation is not enough: the scene must also be found by name. The limit is 5 game
  // seconds, or 300 frames.
  return RunUntil([&] { return op->isDone(); }, 5.f) && engine::SceneManager::GetSceneByName(name) != nullptr;
}

void TestApp::Tap(engine::GameObject* object) {
  // A null object is passed over without a failure, so a test should check its lookup first.
  if (!object) return;
  TapAt(engine::RectTransformUtility::WorldCenter(object->transform()).xy());
}

void TestApp::TapAt(engine::Vector2 point) {
  auto* es = engine::EventSystem::current();
  es->QueuePointer(engine::PointerAction::Down, point);
  Step();
  es->QueuePointer(engine::PointerAction::Up, point);
  Step();
}

void TestApp::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
  auto* es = engine::EventSystem::current();
  // Guarantees at least one Move. The last one has fraction 1 and lands on the end point; with 8
  // steps the drag takes 10 frames, counting press and release.
  steps = std::max(1, steps);
  es->QueuePointer(engine::PointerAction::Down, from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    es->QueuePointer(engine::PointerAction::Move,
                     engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
    Step();
  }
  es->QueuePointer(engine::PointerAction::Up, to);
  Step();
}
bool TestApp::HasLog(const std::string& part) const {
  for (auto& [t, m] : logs_)
    if (m.find(part) != std::string::npos) return true;
  return false;
}

int TestApp::CountLogs(engine::LogType type) const {
  int n = 0;
  for (auto& [t, m] : logs_)
    if (t == type) ++n;
  return n;
}

}  // namespace vtest
