/*
 * Turns each logged event or user property change into one JSON line in a file and one record in
 * memory. Both kinds pass through Record, which stamps the time, writes the line and then keeps
 * the record. One mutex guards the records, the property table and the session timeout. Clearing
 * or resetting touches memory only, so the file goes on growing.
 */
#include "platform/backend/Analytics.h"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/Crypto.h"
#include "platform/backend/FileIo.h"

namespace platform {
namespace {
std::mutex analyticsMutex;
std::vector<AnalyticsRecord> records;
std::map<std::string, std::string> userProperties;
double sessionTimeout = 1800;

std::string NowIso() { return engine::Clock::UtcNow().ToIso8601(); }

// Called with analyticsMutex held, so lines do not mix. An event "start" with level 3 becomes an
// object with time, "event":"start" and "params":{"level":3}; the ordered JSON type keeps the
// members in that order.
void Write(const AnalyticsRecord& rec) {
  nlohmann::ordered_json line;
  line["time"] = rec.time;
  if (rec.kind == AnalyticsRecord::Kind::Event) {
    line["event"] = rec.name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : rec.parameters) {
      // Visiting the variant keeps the type, so a number is written as a number and not as text.
      // If a name occurs twice, the last value wins in the file, while the record keeps both.
      std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    line["params"] = std::move(params);
  } else {
    line["userProperty"] = rec.name;
    // A cleared property is written as null, which tells it apart from one set to an empty text.
    line["value"] = rec.value ? nlohmann::ordered_json(*rec.value) : nlohmann::ordered_json(nullptr);
  }
  // Bad UTF-8 in a caller's text is replaced, so every line stays valid JSON.
  std::string text;
  try {
    text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("Analytics - event not written: ") + e.what());
    // Only the file line is lost here; Record still keeps the record in memory.
    return;
  }
  if (!FileIo::Append(Analytics::LogPath(), text + "\n"))
    engine::Debug::LogWarning("Analytics - cannot write " + Analytics::LogPath());
}

// Locks the mutex itself, so a caller must not hold it. The time is taken under the lock, which
// keeps file and memory in the order of recording.
void Record(AnalyticsRecord rec) {
  std::lock_guard l(analyticsMutex);
  rec.time = NowIso();
  Write(rec);
  records.push_back(std::move(rec));
}
}  // namespace

std::string Analytics::LogPath() { return BackendApp::DataDirectory() + "/analytics.jsonl"; }

void Analytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  AnalyticsRecord rec;
  rec.kind = AnalyticsRecord::Kind::Event;
  rec.name = name;
  rec.parameters = parameters;
  Record(std::move(rec));
}

void Analytics::SetUserProperty(const std::string& name, const std::optional<std::string>& value) {
  {
    // This block ends before Record is called, because Record locks the same non-recursive mutex.
    std::lock_guard l(analyticsMutex);
    if (value)
      userProperties[name] = *value;
    else
      userProperties.erase(name);
  }
  AnalyticsRecord rec;
  rec.kind = AnalyticsRecord::Kind::UserProperty;
  rec.name = name;
  rec.value = value;
  Record(std::move(rec));
}

// The user id is an ordinary property named "user_id"; passing no value clears it.
void Analytics::SetUserId(const std::optional<std::string>& id) { SetUserProperty("user_id", id); }

void Analytics::SetSessionTimeoutDuration(double seconds) {
  std::lock_guard l(analyticsMutex);
  sessionTimeout = seconds;
}

double Analytics::SessionTimeoutDuration() {
  std::lock_guard l(analyticsMutex);
  return sessionTimeout;
}

// The work is done in the call itself, and the task returned already has its result or error.
engine::Task<std::string> Analytics::GetAnalyticsInstanceIdAsync() {
  engine::Task<std::string> task;
  std::string path = BackendApp::DataDirectory() + "/analytics_instance_id";
  auto stored = FileIo::Read(path);
  std::string id = stored ? *stored : std::string();
  // Exactly 32 lower-case hex digits are accepted. A stored id with a line break at its end has 33
  // characters, so it is replaced by a new one.
  bool valid = id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
  if (!valid) {
    id = crypto::RandomHex(16);
    // An id is handed out only once it is stored, since the next run could not give the same one
    // otherwise.
    if (!FileIo::WriteAtomic(path, id)) {
      task.SetError("cannot store the analytics instance id");
      return task;
    }
  }
  task.SetResult(id);
  return task;
}

std::vector<AnalyticsRecord> Analytics::Recorded() {
  std::lock_guard l(analyticsMutex);
  return records;
}

std::optional<std::string> Analytics::UserProperty(const std::string& name) {
  std::lock_guard l(analyticsMutex);
  auto it = userProperties.find(name);
  if (it == userProperties.end()) return std::nullopt;
  return it->second;
}

// User properties and the lines already in the file stay as they are.
void Analytics::ClearRecorded() {
  std::lock_guard l(analyticsMutex);
  records.clear();
}

void Analytics::Reset() {
  std::lock_guard l(analyticsMutex);
  records.clear();
  userProperties.clear();
  // Keep this equal to the starting value of sessionTimeout above.
  sessionTimeout = 1800;
}

}  // namespace platform
