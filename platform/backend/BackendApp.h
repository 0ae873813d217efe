#pragma once
#include <string>

#include "engine/core/Task.h"

namespace platform {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* ToString(DependencyStatus status);

enum class BackendLogLevel { Verbose, Debug, Info, Warning, Error, Assert };

// The backend client of this machine: its folders and its start-up check.
// The data folder is the game's own; the cloud folder is shared by every copy of the game.
class BackendApp {
 public:
  // Both default from engine::Application::persistentDataPath ("vorna-cloud" beside it).
  static void SetDataDirectory(const std::string& path);
  static void SetCloudDirectory(const std::string& path);
  static std::string DataDirectory();
  static std::string CloudDirectory();

  // Creates the default app: the folders are made when missing.
  static void Initialize();
  static bool IsInitialized();

  // The folders exist and can be written: Available; otherwise UnavailableOther with a log line.
  static engine::Task<DependencyStatus> CheckAndFixDependenciesAsync();
  static DependencyStatus LastDependencyStatus();
  static void SetLogLevel(BackendLogLevel level);
  static BackendLogLevel LogLevel();

  // Drops every service's state (tests build a fresh backend per case).
  static void ResetForTests();
};

}  // namespace platform
