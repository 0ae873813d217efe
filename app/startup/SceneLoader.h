#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace game {

// Scenes by name, for every screen: "Game", "Home", "Calendar", "Settings" (added over the
// current one), "Store" and the rest.
class SceneLoader {
 public:
  // Additive adds the scene to those loaded; otherwise it replaces them all. The load ends at
  // the end of the frame; a name that no scene registered is refused there with a log line,
  // and the player stays where they are.
  static std::shared_ptr<engine::AsyncOperation> LoadScene(const std::string& sceneName,
                                                           bool additive = false);
};

// The app version for the beta-level telemetry: every dotted part padded to three digits and
// joined ("1.2.3" is "001002003", "1.10.100" is "001010100"); longer parts stay as they are.
std::string AppVersionForBeta(const std::string& version);
// The same for the running app.
std::string GetAppVersionForBeta();

}  // namespace game
