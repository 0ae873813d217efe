/*
 * Answers attribution and social SDK calls locally, without a network. Attribution must be
 * initialised before it is started; starting queues one conversion result for the main thread, and
 * events go both to memory and to a file. Social keeps a ready flag, an activation count and a
 * visibility callback. Both share one mutex, which is released before a game callback runs so that
 * the callback may call back in.
 */
#include "platform/device/Attribution.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Parse.h"
#include "engine/core/StaticState.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/Crypto.h"
#include "platform/backend/FileIo.h"

namespace platform {
namespace {
std::mutex attributionMutex;
AttributionCallbacks callbacks;
bool started = false;
bool initialised = false;
std::vector<AttributionEvent> events;

bool socialReady = false;
int activations = 0;
std::function<void(bool)> onHide;

std::string DataPath(const char* name) { return BackendApp::DataDirectory() + "/" + name; }
}  // namespace

// A second call replaces the callbacks but does not allow another start. Only the absence of the
// developer key is logged.
void Attribution::InitSdk(const std::string& devKey, const std::string& appId, AttributionCallbacks cb) {
  std::lock_guard l(attributionMutex);
  callbacks = std::move(cb);
  initialised = true;
  engine::Debug::Log(std::string("Attribution - initialised for app ") + (appId.empty() ? "(none)" : appId) +
                     (devKey.empty() ? ", no developer key configured" : ""));
}

void Attribution::StartSdk() {
  bool firstLaunch;
  AttributionCallbacks cb;
  {
    std::lock_guard l(attributionMutex);
    // Does nothing before InitSdk or after the first start, so the conversion data is delivered at
    // most once until Reset.
    if (!initialised || started) return;
    started = true;
    std::string marker = DataPath("attribution_launched");
    // The marker's content is not examined, only whether it can be read: the first start in a data
    // folder reports true, later ones false.
    firstLaunch = !FileIo::Read(marker).has_value();
    if (firstLaunch) FileIo::WriteAtomic(marker, "1");
    cb = callbacks;
  }
  nlohmann::ordered_json data = {
      {"af_status", "Organic"}, {"media_source", ""}, {"campaign", ""}, {"is_first_launch", firstLaunch}};
  engine::MainThread::Enqueue([cb, text = data.dump()] {
    if (cb.onConversionDataSuccess) cb.onConversionDataSuccess(text);
  });
}

bool Attribution::IsStarted() {
  std::lock_guard l(attributionMutex);
  return started;
}

void Attribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  std::lock_guard l(attributionMutex);
  // The mutex is held through the append, so within this process the file's lines follow the order
  // of the events in memory.
  events.push_back({name, values});
  nlohmann::ordered_json line = {
      {"time", engine::Clock::UtcNow().ToIso8601()}, {"event", name}, {"values", values}};
  FileIo::Append(DataPath("attribution.jsonl"),
                 line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

std::string Attribution::GetAttributionId() {
  std::lock_guard l(attributionMutex);
  std::string path = DataPath("attribution_id");
  auto stored = FileIo::Read(path);
  // Stored text without a dash is not accepted, and a new id takes its place.
  if (stored && stored->find('-') != std::string::npos) return *stored;
  std::string hex = crypto::RandomHex(8);
  // 16 hex digits reach 18446744073709551615, which has 20 digits. The remainder keeps the second
  // part to 19 at most: that largest value becomes 8446744073709551615.
  std::string id =
      std::to_string(engine::Clock::UnixMilliseconds()) + "-" +
      std::to_string(engine::ParseInteger<uint64_t>(hex, 16).value_or(0) % 10000000000000000000ULL);
  FileIo::WriteAtomic(path, id);
  return id;
}

void Attribution::Log(const std::string& message) { engine::Debug::Log("Attribution - " + message); }

std::vector<AttributionEvent> Attribution::Recorded() {
  std::lock_guard l(attributionMutex);
  return events;
}

// Clears memory only. The launch marker, the id and the event lines stay on disk, so a later start
// still reports that it is not the first launch.
void Attribution::Reset() {
  std::lock_guard l(attributionMutex);
  callbacks = {};
  started = false;
  initialised = false;
  events.clear();
}

void Social::Init(std::function<void()> onInitComplete, std::function<void(bool)> onVisibilityChanged) {
  {
    std::lock_guard l(attributionMutex);
    onHide = std::move(onVisibilityChanged);
  }
  // Readiness comes with a later main-thread pass rather than on return from Init. The flag is set
  // before the callback, which therefore sees IsInitialized() as true.
  engine::MainThread::Enqueue([done = std::move(onInitComplete)] {
    {
      std::lock_guard l(attributionMutex);
      socialReady = true;
    }
    if (done) done();
  });
}

bool Social::IsInitialized() {
  std::lock_guard l(attributionMutex);
  return socialReady;
}

bool Social::IsLoggedIn() { return false; }

void Social::ActivateApp() {
  std::lock_guard l(attributionMutex);
  ++activations;
}

int Social::Activations() {
  std::lock_guard l(attributionMutex);
  return activations;
}

void Social::SimulateVisibility(bool isGameShown) {
  std::function<void(bool)> fn;
  {
    std::lock_guard l(attributionMutex);
    fn = onHide;
  }
  if (fn) fn(isGameShown);
}

void Social::Reset() {
  std::lock_guard l(attributionMutex);
  socialReady = false;
  activations = 0;
  onHide = nullptr;
}

namespace {
// These constants exist for their initialisers, which register the two resets during static
// initialisation.
[[maybe_unused]] const bool kAttributionReset =
    engine::StaticState::Register("Attribution", [] { Attribution::Reset(); });
[[maybe_unused]] const bool kSocialReset = engine::StaticState::Register("Social", [] { Social::Reset(); });
}  // namespace

}  // namespace platform
