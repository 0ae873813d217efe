#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "platform/settings/SettingsStore.h"

namespace engine {
class GameObject;
}

namespace vtest {

struct TestAppOptions {
  // Wall clock at the start (UTC) and the local offset.
  engine::DateTime utcNow = engine::DateTime(2026, 3, 14, 10, 0, 0, 0, engine::DateTimeKind::Utc);
  engine::TimeSpan localOffset = engine::TimeSpan::FromHours(1);
  uint64_t seed = 12345;
  // The wall clock moves with the frames.
  bool clockFollowsFrames = true;
  // The cloud stand-in (sign-in, database) answers on the main thread, a pass after each
  // request, so its answers land at frames fixed by the frames alone. Off for tests of the
  // stand-in's own threads and of other processes sharing the cloud folder.
  bool cloudOnMainThread = true;
  // Echo log lines to stderr.
  bool echoLog = false;
  // The settings store (a file a later run opens again); null: a fresh one in memory.
  std::shared_ptr<platform::MemorySettingsStore> settings;
};

}  // namespace vtest

namespace server {
class ContentServer;
}

namespace vtest {

// A headless engine with a fixed frame step, a fake clock, in-memory settings and fixed seeds.
class TestApp {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  explicit TestApp(TestAppOptions options = {});
  ~TestApp();
  TestApp(const TestApp&) = delete;
  TestApp& operator=(const TestApp&) = delete;

  engine::Engine& engine() { return *engine_; }
  // A fresh data folder and cloud folder of this test's own (removed at the end).
  const std::string& dataDir() const { return dataDir_; }
  const std::string& cloudDir() const { return cloudDir_; }
  // Starts the local web-services stand-in on a free port and points the game's hosts at it.
  std::string StartServer();
  server::ContentServer* contentServer() { return server_.get(); }
  engine::FakeClockSource& clock() { return *clock_; }
  platform::MemorySettingsStore& settings() { return *settings_; }

  void Step(float dt = kFrame);
  void RunFrames(int n);
  void RunFor(float seconds);
  // Steps until pred holds or the limit of game seconds passes; returns whether it held.
  bool RunUntil(const std::function<bool()>& pred, float limitSeconds = 10.f);
  // The same for work done on other threads (web requests, other processes): frames are
  // paced by the wall clock, up to a limit of real seconds.
  bool RunUntilRealtime(const std::function<bool()>& pred, float limitRealSeconds = 10.f);
  // Loads a scene and steps until the load is done (bounded).
  bool LoadScene(const std::string& name, engine::LoadSceneMode mode = engine::LoadSceneMode::Single);

  // A finger tap on the centre of the object's rect, through the real pointer routing:
  // down, a frame, up, a frame. Whatever is on top there gets it.
  void Tap(engine::GameObject* object);
  // A finger tap at a screen point (pixels, y up; the headless screen is 1080x1920).
  void TapAt(engine::Vector2 point);
  // Press at from, move to to over a few frames, release there, a frame per step.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 8);

  // Log lines seen since the start.
  const std::vector<std::pair<engine::LogType, std::string>>& logs() const { return logs_; }
  bool HasLog(const std::string& part) const;
  int CountLogs(engine::LogType type) const;

 private:
  std::string root_, dataDir_, cloudDir_;
  std::unique_ptr<server::ContentServer> server_;
  std::shared_ptr<engine::FakeClockSource> clock_;
  std::shared_ptr<platform::MemorySettingsStore> settings_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::pair<engine::LogType, std::string>> logs_;
  uint64_t logListener_ = 0;
  TestAppOptions options_;
};

}  // namespace vtest
