#pragma once
#include <string>

namespace game {

// A side scene that is not built yet (the calendar, the settings, the lessons): a dialog in
// the game's style that says so and leads back. One laid over the home screen unloads itself
// and counts its popup closed; one that replaced it loads the home screen again.
class SideSceneStandIn {
 public:
  // Registers the stand-in under the name unless a scene of that name is registered already.
  static void Register(const std::string& name, const std::string& title, const std::string& message,
                       bool overHome);
  // The back button of the stand-in called name.
  static void Close(const std::string& name, bool overHome);
};

}  // namespace game
