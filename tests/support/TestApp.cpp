#include "tests/support/TestApp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace vtest {

TestApp::TestApp(TestAppOptions options) : options_(options) {
  clock_ = std::make_shared<engine::FakeClockSource>(options.utcNow, options.localOffset);
  engine::Clock::SetSource(clock_);
  settings_ = std::make_shared<platform::MemorySettingsStore>();
  platform::Prefs::SetStore(settings_);
  engine::Random::SeedAll(options.seed);
  engine::Debug::SetEcho(options.echoLog);
  logListener_ = engine::Debug::AddListener([this](engine::LogType t, const std::string& m) { logs_.emplace_back(t, m); });
  // The headless screen is the reference size, whatever an earlier test set.
  engine::Screen::width = 1080;
  engine::Screen::height = 1920;
  engine_ = std::make_unique<engine::Engine>();
}

TestApp::~TestApp() {
  engine_.reset();
  engine::Debug::RemoveListener(logListener_);
  engine::Debug::SetEcho(true);
  platform::Prefs::SetStore(nullptr);
  engine::Clock::SetSource(nullptr);
}

void TestApp::Step(float dt) {
  if (options_.clockFollowsFrames) clock_->Advance(engine::TimeSpan::FromSeconds(dt));
  engine_->Step(dt);
}

void TestApp::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Step();
}

void TestApp::RunFor(float seconds) {
  int frames = static_cast<int>(seconds / kFrame + 0.5f);
  RunFrames(frames);
}

bool TestApp::RunUntil(const std::function<bool()>& pred, float limitSeconds) {
  int frames = static_cast<int>(limitSeconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (pred()) return true;
    Step();
  }
  return pred();
}

bool TestApp::LoadScene(const std::string& name, engine::LoadSceneMode mode) {
  auto op = engine::SceneManager::LoadSceneAsync(name, mode);
  return RunUntil([&] { return op->isDone(); }, 5.f) && engine::SceneManager::GetSceneByName(name) != nullptr;
}

void TestApp::Tap(engine::GameObject* object) {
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
  steps = std::max(1, steps);
  es->QueuePointer(engine::PointerAction::Down, from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    es->QueuePointer(engine::PointerAction::Move, engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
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
