#include "main/Bootstrap.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/AssetLocator.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "platform/assets/Assets.h"
#include "platform/backend/BackendApp.h"
#include "platform/http/ServiceConfig.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace vorna {

std::unique_ptr<engine::Engine> Bootstrap::Start(const BootConfig& config, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(config.dataDir, ec);
  if (ec) {
    error = "cannot create the data folder " + config.dataDir + ": " + ec.message();
    return nullptr;
  }
  // First the engine: creating it clears whatever an earlier run left in static state.
  auto engine = std::make_unique<engine::Engine>();
  engine::Application::persistentDataPath = config.dataDir;
  engine::Application::assetsPath = config.assetsDir;
  if (config.clock) engine::Clock::SetSource(config.clock);
  if (config.seed) engine::Random::SeedAll(*config.seed);
  platform::Assets::Init(config.assetsDir);
  // Hosts, SDK keys and switches: the shipped configuration, with the given file merged over it.
  platform::ServiceConfig::Load(config.configFile);
  platform::BackendApp::SetDataDirectory(config.dataDir);
  platform::BackendApp::SetCloudDirectory(config.cloudDir);
  std::shared_ptr<platform::ISettingsStore> store = config.settings;
  if (!store) store = platform::SqliteSettingsStore::Open(config.dataDir + "/settings.db");
  platform::Prefs::SetStore(std::move(store));
  engine::AssetLocator::SetResolver(
      [](const std::string& address) { return platform::Assets::PathOf(address); });
  return engine;
}

}  // namespace vorna
