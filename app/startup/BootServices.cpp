/*
 * Routes the start-up's backend calls through replaceable function entries held in one shared
 * object. The constructor points each entry at the platform, callers reach them through the
 * forwarding methods on Current(), and a reset puts the platform's entries back, so a swapped
 * entry lasts until then.
 */
#include "app/startup/BootServices.h"

#include "app/services/NativeCode.h"
#include "engine/core/StaticState.h"
#include "platform/backend/Installations.h"
#include "platform/backend/RemoteConfig.h"

namespace game {

namespace {
void AskTheBridge(std::function<void(const std::string&)> answer) {
  NativeCode bridge;
  bridge.GetAppSetID(std::move(answer));
}
}  // namespace

BootServices::BootServices() {
  checkDependencies = &platform::BackendApp::CheckAndFixDependenciesAsync;
  fetchRemote = &platform::RemoteConfig::FetchAsync;
  activateRemote = &platform::RemoteConfig::ActivateAsync;
  requestVendorId = &AskTheBridge;
  installationToken = &platform::Installations::GetTokenAsync;
}

BootServices& BootServices::Current() {
  // Built on the first call, so a caller running during static initialisation still gets a
  // constructed object.
  static BootServices services;
  return services;
}

// Assigns over the same object, so references already taken from Current() stay valid.
void BootServices::Reset() { Current() = BootServices{}; }

engine::Task<platform::DependencyStatus> BootServices::CheckDependencies() const {
  // Calling an empty std::function throws std::bad_function_call, so the entry is tested first.
  return checkDependencies ? checkDependencies() : platform::BackendApp::CheckAndFixDependenciesAsync();
}

engine::Task<> BootServices::FetchRemote(engine::TimeSpan cacheExpiration) const {
  return fetchRemote ? fetchRemote(cacheExpiration) : platform::RemoteConfig::FetchAsync(cacheExpiration);
}

engine::Task<bool> BootServices::ActivateRemote() const {
  return activateRemote ? activateRemote() : platform::RemoteConfig::ActivateAsync();
}

void BootServices::RequestVendorId(std::function<void(const std::string&)> answer) const {
  if (requestVendorId)
    requestVendorId(std::move(answer));
  else
    AskTheBridge(std::move(answer));
}

engine::Task<std::string> BootServices::InstallationToken(bool forceRefresh) const {
  return installationToken ? installationToken(forceRefresh)
                           : platform::Installations::GetTokenAsync(forceRefresh);
}

namespace {
// The variable exists for its initialiser, which registers the reset during static initialisation.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("BootServices", [] { BootServices::Reset(); });
}  // namespace

}  // namespace game
