#pragma once
#include <string>

#include "engine/core/Task.h"

namespace platform {

// The installation id (kept in the data folder) and its auth token (kept with the credentials).
class Installations {
 public:
  static engine::Task<std::string> GetIdAsync();
  static engine::Task<std::string> GetTokenAsync(bool forceRefresh);
};

// Crash reporting: the user id that reports carry, and non-fatal reports as JSON lines.
class CrashReports {
 public:
  static void SetUserId(const std::string& id);
  static std::string UserId();
  static void Log(const std::string& message);
  static void RecordException(const std::string& message);
  static std::string ReportPath();
  static void Reset();
};

}  // namespace platform
