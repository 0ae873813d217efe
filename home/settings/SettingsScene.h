#pragma once

namespace game {

// Builds the scene "Settings", laid over the home or the game scene (see SettingsSceneCode).
class SettingsScene {
 public:
  static constexpr const char* kName = "Settings";
  static void Register();
};

}  // namespace game
