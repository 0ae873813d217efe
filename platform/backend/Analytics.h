#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Task.h"

namespace platform {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double, int64_t> value;
  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
};

// One recorded call: an event with its parameters, or a user property (value none: cleared).
struct AnalyticsRecord {
  enum class Kind { Event, UserProperty };
  Kind kind = Kind::Event;
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  std::optional<std::string> value;
  std::string time;  // ISO 8601 UTC
};

// The analytics stand-in: every call becomes one JSON line in the data folder
// ("analytics.jsonl") and a record in memory for tests and the developer pages.
class Analytics {
 public:
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
  static void SetUserProperty(const std::string& name, const std::optional<std::string>& value);
  static void SetUserId(const std::optional<std::string>& id);
  static void SetSessionTimeoutDuration(double seconds);
  static double SessionTimeoutDuration();
  // A random id kept in the data folder, the same for every run of this copy.
  static engine::Task<std::string> GetAnalyticsInstanceIdAsync();

  static std::vector<AnalyticsRecord> Recorded();
  static std::optional<std::string> UserProperty(const std::string& name);
  static void ClearRecorded();
  static std::string LogPath();
  static void Reset();
};

}  // namespace platform
