#pragma once

namespace game {

// Builds the scene "Home": the location's backdrop, the counters, the side buttons, the play
// button, the navigation bar, and the out-of-hearts and boost-selection screens over them.
// Registering it also registers the store and the stand-ins of the side scenes not built yet.
class HomeScene {
 public:
  static constexpr const char* kName = "Home";
  static void Register();
};

}  // namespace game
