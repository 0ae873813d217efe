/*
 * Decides where the backend keeps its files on this machine and checks that both folders can be
 * written. A folder set by hand wins; otherwise the data folder comes from the application path or
 * the environment, and the cloud folder is placed beside it. The start-up check creates and probes
 * the folders and remembers its verdict. A hook registered at load puts these values back and then
 * resets the services.
 */
#include "platform/backend/BackendApp.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "platform/backend/FileIo.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
// Guards dataDir and cloudDir, for which an empty string means not set.
std::mutex pathMutex;
std::string dataDir;
std::string cloudDir;
DependencyStatus lastStatus = DependencyStatus::UnavailableOther;
BackendLogLevel logLevel = BackendLogLevel::Info;
bool initialized = false;

// An empty variable counts as unset; with neither variable set the path is relative to the working
// directory.
std::string FallbackDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/vorna";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/vorna";
}

// Creates the folder if needed, then finds out by writing a small probe file. A failure to remove
// the probe goes into ec and does not change the answer.
bool Writable(const std::string& dir) {
  if (!FileIo::EnsureDirectory(dir)) return false;
  std::string probe = dir + "/.probe";
  bool ok = FileIo::WriteAtomic(probe, "ok");
  std::error_code ec;
  fs::remove(probe, ec);
  return ok;
}
}  // namespace

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached just for a value that is no enumerator, such as one cast from an integer.
  return "UnavailableOther";
}

void BackendApp::SetDataDirectory(const std::string& path) {
  std::lock_guard l(pathMutex);
  dataDir = path;
}

void BackendApp::SetCloudDirectory(const std::string& path) {
  std::lock_guard l(pathMutex);
  cloudDir = path;
}

std::string BackendApp::DataDirectory() {
  std::lock_guard l(pathMutex);
  if (!dataDir.empty()) return dataDir;
  if (!engine::Application::persistentDataPath.empty()) return engine::Application::persistentDataPath;
  return FallbackDataDir();
}

std::string BackendApp::CloudDirectory() {
  {
    // The lock ends with this block because DataDirectory() takes the same non-recursive mutex.
    std::lock_guard l(pathMutex);
    if (!cloudDir.empty()) return cloudDir;
  }
  fs::path data = fs::path(DataDirectory()).lexically_normal();
  // A trailing slash leaves no filename: "/a/game/" is cut to "/a/game", so the result is
  // "/a/vorna-cloud" and not a folder inside the data folder.
  if (data.has_filename() == false) data = data.parent_path();
  return (data.parent_path() / "vorna-cloud").string();
}

engine::Task<DependencyStatus> BackendApp::CheckAndFixDependenciesAsync() {
  engine::Task<DependencyStatus> task;
  DependencyStatus status = DependencyStatus::Available;
  if (!Writable(DataDirectory())) {
    engine::Debug::LogError("Backend - the data folder cannot be written: " + DataDirectory());
    status = DependencyStatus::UnavailableOther;
  } else if (!Writable(CloudDirectory())) {
    engine::Debug::LogError("Backend - the cloud folder cannot be written: " + CloudDirectory());
    status = DependencyStatus::UnavailableOther;
  }
  lastStatus = status;
  task.SetResult(status);
  return task;
}

void BackendApp::Initialize() {
  FileIo::EnsureDirectory(DataDirectory());
  FileIo::EnsureDirectory(CloudDirectory());
  initialized = true;
}

bool BackendApp::IsInitialized() { return initialized; }

DependencyStatus BackendApp::LastDependencyStatus() { return lastStatus; }
void BackendApp::SetLogLevel(BackendLogLevel level) { logLevel = level; }
BackendLogLevel BackendApp::LogLevel() { return logLevel; }

namespace {
// The folders, the start-up check and every service's state belong to one run.
[[maybe_unused]] const bool kReset = engine::StaticState::Register("BackendApp", [] {
  {
    // Released before ResetForTests(), whose database flush can run jobs that call
    // CloudDirectory() and need this mutex.
    std::lock_guard l(pathMutex);
    dataDir.clear();
    cloudDir.clear();
  }
  lastStatus = DependencyStatus::UnavailableOther;
  logLevel = BackendLogLevel::Info;
  initialized = false;
  BackendApp::ResetForTests();
});
}  // namespace

}  // namespace platform
