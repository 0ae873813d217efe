/*
 * Serves text settings from three maps: defaults given by the game, values fetched from a source,
 * and active values. A fetch runs on the HTTP worker and fills only the fetched map; activation
 * copies that map over the active one, and lookups try active values before defaults. One mutex
 * guards all of this state, and functions ending in Locked expect the caller to hold it. The cache
 * file is loaded by the first call that needs it and rewritten after a successful fetch or an
 * activation.
 */
#include "platform/backend/RemoteConfig.h"

#include <cmath>
#include <mutex>
#include <optional>

#include "engine/core/AssetLocator.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/FileIo.h"
#include "platform/http/HttpTransport.h"
#include "platform/http/HttpWorker.h"
#include "platform/http/ServiceConfig.h"

namespace platform {
namespace {

using Values = std::map<std::string, std::string>;

struct State {
  // Set by the first load attempt, even a failed one.
  bool loaded = false;
  Values defaults;
  Values fetched;
  Values active;
  bool fetchedPending = false;  // fetched values not yet activated
  engine::DateTime fetchTime = engine::DateTime::MinValue();
  LastFetchStatus lastStatus = LastFetchStatus::Pending;
  std::string lastError;
  // When empty, the source comes from the service configuration; the same holds for the time-out
  // below.
  std::optional<std::string> source;
  std::optional<double> timeout;
  // The running fetch, handed to callers that ask again before it ends.
  std::optional<engine::Task<>> inFlight;
};

std::mutex rcMutex;
State state;

// Remote values are a flat object of short texts.
constexpr engine::JsonLimits kRemoteLimits{std::size_t{1} << 20, 16};

std::string CachePath() { return BackendApp::DataDirectory() + "/remote_config.json"; }

// Values that are not strings keep their JSON text: 5 becomes "5" and null becomes "null". For
// anything but an object, out is left untouched.
bool ToValues(const nlohmann::json& json, Values& out) {
  if (!json.is_object()) return false;
  out.clear();
  for (auto it = json.begin(); it != json.end(); ++it) {
    out[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  }
  return true;
}

// The last fetch and activation survive a restart, as the phone's client keeps them.
void LoadCacheLocked() {
  if (state.loaded) return;
  // Set before reading, so a damaged cache is warned about once and not read again on every
  // lookup.
  state.loaded = true;
  std::string why;
  auto json = OutsideText::ReadJsonFile(CachePath(), &why, kRemoteLimits);
  // No value and no reason means there is no cache file, as on a first run, so this passes without
  // a warning.
  if (!json && why.empty()) return;
  Values fetched, active;
  std::optional<int64_t> ticks;
  if (json && json->is_object()) {
    auto t = json->find("fetchTimeTicks");
    if (t != json->end() && t->is_number_integer()) ticks = engine::JsonInteger<int64_t>(*t);
  }
  // The order matters: ticks is set only when the cache is an object, and value() throws on other
  // types. A missing map reads as null, which ToValues rejects. Parsing into local maps keeps the
  // state unchanged when either one is bad.
  if (!ticks || *ticks < 0 || !ToValues(json->value("fetched", nlohmann::json()), fetched) ||
      !ToValues(json->value("active", nlohmann::json()), active)) {
    engine::Debug::LogWarning("RemoteConfig - remote config cache is unreadable" +
                              (why.empty() ? std::string() : " (" + why + ")") +
                              "; starting from the defaults");
    return;
  }
  state.fetched = std::move(fetched);
  state.active = std::move(active);
  state.fetchTime = engine::DateTime(*ticks, engine::DateTimeKind::Utc);
  auto pending = json->find("pending");
  state.fetchedPending = pending != json->end() && pending->is_boolean() && pending->get<bool>();
  // The status is not stored in the file. Saving happens only after a successful fetch or the
  // activation of one, so a valid cache implies success.
  state.lastStatus = LastFetchStatus::Success;
}

void SaveCacheLocked() {
  nlohmann::json json;
  json["fetchTimeTicks"] = state.fetchTime.Ticks();
  json["fetched"] = state.fetched;
  json["active"] = state.active;
  json["pending"] = state.fetchedPending;
  if (!FileIo::WriteAtomic(CachePath(), json.dump()))
    engine::Debug::LogWarning("RemoteConfig - cannot write the remote config cache");
}

struct FetchOutcome {
  bool ok = false;
  Values values;
  std::string error;
};

// Runs without rcMutex, so a slow download does not block lookups. That is why the source and the
// time-out come in as arguments instead of being read from the shared state.
FetchOutcome ReadSource(const std::string& source, double timeout) {
  FetchOutcome out;
  std::string text;
  if (source.empty()) {
    out.error = "no remote configuration source is configured";
    return out;
  }
  if (source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0) {
    HttpRequestOptions request;
    request.url = source;
    request.timeoutSeconds = timeout;
    request.maxBodyBytes = kRemoteLimits.maxBytes;
    auto res = HttpTransport::Perform(request);
    if (res.result != WebResult::Success) {
      out.error = res.error;
      return out;
    }
    text = res.body;
  } else {
    std::string path = source.rfind("file://", 0) == 0 ? source.substr(7) : source;
    if (path.empty() || path[0] != '/') path = engine::AssetLocator::DefaultRoot() + "/" + path;
    std::string why;
    auto file = FileIo::Read(path, kRemoteLimits.maxBytes, &why);
    if (!file) {
      out.error = "cannot read " + path + (why.empty() ? std::string() : ": " + why);
      return out;
    }
    text = *file;
  }
  std::string why;
  auto json = OutsideText::ParseJson(text, &why, kRemoteLimits);
  if (!json) {
    out.error = "the remote configuration is refused: " + why;
    return out;
  }
  if (!ToValues(*json, out.values)) {
    out.error = "the remote configuration is not a JSON object";
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace

double ConfigValue::DoubleValue() const { return engine::ParseFinite(StringValue).value_or(0); }

int64_t ConfigValue::LongValue() const {
  double v = DoubleValue();
  // Converting a double outside the int64_t range is undefined in C++. The limit sits just below
  // 2^63, about 9.223e18, so "1e19" gives 0, while "3.9" is cut to 3.
  if (v >= 9.2e18 || v <= -9.2e18) return 0;
  return static_cast<int64_t>(v);
}

// Case is ignored, so "YES" is true; any unlisted text, including an empty one, is false. The cast
// to unsigned char is needed because tolower is undefined for most negative values.
bool ConfigValue::BooleanValue() const {
  std::string s;
  for (char c : StringValue) s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return s == "true" || s == "1" || s == "yes" || s == "on" || s == "y" || s == "t";
}

engine::Task<> RemoteConfig::SetDefaultsAsync(const std::map<std::string, std::string>& defaults) {
  {
    std::lock_guard l(rcMutex);
    state.defaults = defaults;
  }
  engine::Task<> task;
  task.SetResult();
  return task;
}

engine::Task<> RemoteConfig::SetDefaultsFromJsonAsync(const nlohmann::json& defaults) {
  Values values;
  if (!ToValues(defaults, values)) {
    engine::Debug::LogError("RemoteConfig - remote config defaults are not a JSON object; none set");
    engine::Task<> task;
    task.SetError("defaults are not a JSON object");
    return task;
  }
  return SetDefaultsAsync(values);
}

engine::Task<> RemoteConfig::FetchAsync(engine::TimeSpan cacheExpiration) {
  std::lock_guard l(rcMutex);
  LoadCacheLocked();
  // Checked before freshness, so a second caller joins the running fetch whatever its own
  // cacheExpiration is.
  if (state.inFlight) return *state.inFlight;
  engine::Task<> task;
  auto now = engine::Clock::UtcNow();
  // With an expiration of one hour, an age of 59 minutes is answered from the cache and an age of
  // exactly 60 minutes fetches again. A negative age, after the clock was set back, also fetches,
  // and so does a previous failure.
  if (state.lastStatus == LastFetchStatus::Success && state.fetchTime != engine::DateTime::MinValue() &&
      now - state.fetchTime >= engine::TimeSpan(0) && now - state.fetchTime < cacheExpiration) {
    task.SetResult();  // still fresh: the cached values answer
    return task;
  }
  std::string source = state.source ? *state.source : ServiceConfig::Text("/remoteConfig/source");
  double timeout =
      state.timeout ? *state.timeout : ServiceConfig::Number("/remoteConfig/fetchTimeoutSeconds", 15);
  // Recorded while rcMutex is held. The job needs the same mutex to clear it, so the clearing
  // cannot come before this assignment.
  state.inFlight = task;
  HttpWorker::Instance().Post([task, source, timeout]() mutable {
    FetchOutcome out = ReadSource(source, timeout);
    {
      std::lock_guard lock(rcMutex);
      state.inFlight.reset();
      if (out.ok) {
        state.fetched = std::move(out.values);
        state.fetchedPending = true;
        state.fetchTime = engine::Clock::UtcNow();
        state.lastStatus = LastFetchStatus::Success;
        state.lastError.clear();
        SaveCacheLocked();
      } else {
        // The fetched values, their time and the pending flag stay as they were, and the failure
        // is not written to the cache file.
        state.lastStatus = LastFetchStatus::Failure;
        state.lastError = out.error;
      }
    }
    // The task is completed after the mutex is released, so code run by its completion can call
    // back into RemoteConfig without deadlocking.
    if (out.ok) {
      task.SetResult();
    } else {
      engine::Debug::LogWarning("RemoteConfig - remote config fetch failed: " + out.error);
      task.SetError(out.error);
    }
  });
  return task;
}

engine::Task<bool> RemoteConfig::ActivateAsync() {
  engine::Task<bool> task;
  bool changed = false;
  {
    std::lock_guard l(rcMutex);
    LoadCacheLocked();
    if (state.fetchedPending) {
      // A fetch that brought the same values as the active ones reports false, yet its pending
      // flag is still cleared and saved.
      changed = state.active != state.fetched;
      state.active = state.fetched;
      state.fetchedPending = false;
      SaveCacheLocked();
    }
  }
  task.SetResult(changed);
  return task;
}

ConfigInfo RemoteConfig::Info() {
  std::lock_guard l(rcMutex);
  LoadCacheLocked();
  return ConfigInfo{state.fetchTime, state.lastStatus, state.lastError};
}

ConfigValue RemoteConfig::GetValue(const std::string& key) {
  std::lock_guard l(rcMutex);
  LoadCacheLocked();
  // An active value wins even when its text is empty. A key found in neither map gives an empty
  // text, which reads as 0 and false.
  if (auto it = state.active.find(key); it != state.active.end())
    return {it->second, ValueSource::RemoteValue};
  if (auto it = state.defaults.find(key); it != state.defaults.end())
    return {it->second, ValueSource::DefaultValue};
  return {"", ValueSource::StaticValue};
}

std::vector<std::string> RemoteConfig::Keys() {
  std::lock_guard l(rcMutex);
  LoadCacheLocked();
  // The map merges keys present in both sets and returns them in sorted order.
  std::map<std::string, bool> all;
  for (auto& [k, v] : state.defaults) all[k] = true;
  for (auto& [k, v] : state.active) all[k] = true;
  std::vector<std::string> keys;
  for (auto& [k, v] : all) keys.push_back(k);
  return keys;
}

void RemoteConfig::SetSource(const std::string& source) {
  std::lock_guard l(rcMutex);
  state.source = source;
}

void RemoteConfig::SetFetchTimeout(double seconds) {
  std::lock_guard l(rcMutex);
  state.timeout = seconds;
}

void RemoteConfig::Reset() {
  std::lock_guard l(rcMutex);
  // This also clears loaded, so the next call reads the cache file again; the file itself is not
  // removed.
  state = State{};
}

}  // namespace platform
