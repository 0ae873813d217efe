#pragma once
#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"
#include "platform/backend/BackendApp.h"

namespace game {

// The backend calls the start-up waits on, each replaceable so a test or a benchmark can make
// one that never answers or answers at once. Unset entries use the platform's own services.
struct BootServices {
  std::function<engine::Task<platform::DependencyStatus>()> checkDependencies;
  std::function<engine::Task<>(engine::TimeSpan cacheExpiration)> fetchRemote;
  std::function<engine::Task<bool>()> activateRemote;
  // Answers "key=id" on the main thread, as the native plug-in does.
  std::function<void(std::function<void(const std::string&)> answer)> requestVendorId;
  std::function<engine::Task<std::string>(bool forceRefresh)> installationToken;

  // The services in use (the platform's for every entry not set).
  static BootServices& Current();
  // Back to the platform's services.
  static void Reset();

  engine::Task<platform::DependencyStatus> CheckDependencies() const;
  engine::Task<> FetchRemote(engine::TimeSpan cacheExpiration) const;
  engine::Task<bool> ActivateRemote() const;
  void RequestVendorId(std::function<void(const std::string&)> answer) const;
  engine::Task<std::string> InstallationToken(bool forceRefresh) const;
};

}  // namespace game
