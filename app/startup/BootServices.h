#pragma once
#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"
#include "platform/backend/BackendApp.h"

namespace game {

// The backend calls the start-up waits on: a test seam. Every entry starts as the platform's own
// service; a test or the boot benchmark swaps one for an answer that comes at once, fails or never
// comes, and each new engine puts the platform's back.
struct BootServices {
  BootServices();

  // Seam: the backend client's dependency check.
  std::function<engine::Task<platform::DependencyStatus>()> checkDependencies;
  // Seam: the remote-configuration fetch with its cache age.
  std::function<engine::Task<>(engine::TimeSpan cacheExpiration)> fetchRemote;
  // Seam: the activation of the fetched values.
  std::function<engine::Task<bool>()> activateRemote;
  // Seam: the native plug-in's app-set id, answered "key=id" on the main thread.
  std::function<void(std::function<void(const std::string&)> answer)> requestVendorId;
  // Seam: the installations service's auth token.
  std::function<engine::Task<std::string>(bool forceRefresh)> installationToken;

  // The services in use.
  static BootServices& Current();
  // Back to the platform's services.
  static void Reset();

  // The calls, through the entries (an entry a test emptied falls back to the platform's).
  engine::Task<platform::DependencyStatus> CheckDependencies() const;
  engine::Task<> FetchRemote(engine::TimeSpan cacheExpiration) const;
  engine::Task<bool> ActivateRemote() const;
  void RequestVendorId(std::function<void(const std::string&)> answer) const;
  engine::Task<std::string> InstallationToken(bool forceRefresh) const;
};

}  // namespace game
