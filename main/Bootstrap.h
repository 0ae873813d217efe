#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/AssetLocator.h"
#include "engine/core/Engine.h"

namespace engine {
class ClockSource;
}
namespace platform {
class ISettingsStore;
}

namespace vorna {

// Where a run keeps its files and which stand-ins it swaps in (tests); empty means the game's own.
struct BootConfig {
  std::string dataDir;
  std::string cloudDir;
  std::string assetsDir = engine::AssetLocator::DefaultRoot();
  std::string configFile;                              // merged over the shipped configuration
  std::shared_ptr<platform::ISettingsStore> settings;  // null: the SQLite store in the data folder
  std::shared_ptr<engine::ClockSource> clock;          // null: the system clock
  std::optional<uint64_t> seed;                        // none: the engine's default streams
};

// The one start-up of the engine and the services under the game, for the game and its tests.
class Bootstrap {
 public:
  // Creates the engine (which starts every static state clean and makes its subsystems), then
  // points the platform at the run's folders, content, configuration, settings store and clock.
  // The screen keeps the reference size (1080x1920) until a window says otherwise.
  // Null, with the reason in `error`, when the data folder cannot be made.
  static std::unique_ptr<engine::Engine> Start(const BootConfig& config, std::string& error);
};

}  // namespace vorna
