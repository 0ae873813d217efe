#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"

namespace platform {

enum class ValueSource { StaticValue = 0, RemoteValue = 1, DefaultValue = 2 };
enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };

struct ConfigValue {
  std::string StringValue;
  ValueSource Source = ValueSource::StaticValue;
  double DoubleValue() const;  // 0 when the text is not a number
  int64_t LongValue() const;
  bool BooleanValue() const;  // "true"/"1"/"yes"/"on"
};

struct ConfigInfo {
  engine::DateTime FetchTime;  // UTC of the last successful fetch; MinValue when none
  LastFetchStatus LastStatus = LastFetchStatus::Pending;
  std::string LastError;
};

// Remote configuration: defaults set by the game, values fetched from a local JSON
// file or a URL (configuration "remoteConfig"/"source"), kept with their fetch time in
// the data folder and used once activated. A missing, unreachable or malformed source
// leaves the values as they were (the defaults on a first run).
class RemoteConfig {
 public:
  static engine::Task<> SetDefaultsAsync(const std::map<std::string, std::string>& defaults);
  // An object of key to value; a value that is not text is kept as its JSON text.
  static engine::Task<> SetDefaultsFromJsonAsync(const nlohmann::json& defaults);
  // Reads the source unless the last successful fetch is younger than `cacheExpiration`.
  static engine::Task<> FetchAsync(engine::TimeSpan cacheExpiration);
  // True when fetched values replaced the active ones.
  static engine::Task<bool> ActivateAsync();
  static ConfigInfo Info();
  static ConfigValue GetValue(const std::string& key);
  static std::vector<std::string> Keys();

  // Overrides of the configured source and fetch time-out (tests).
  static void SetSource(const std::string& source);
  static void SetFetchTimeout(double seconds);
  static void Reset();
};

}  // namespace platform
