#pragma once
#include <string>

namespace engine {
class Scene;
}

namespace game {

// The first scene: the application controller, the sign-in controller, the economy and the
// missions, and the loading screen that shows the boot's progress.
class LoadingScene {
 public:
  static constexpr const char* kName = "Loading";
  struct Parts {
    bool loadingScreen = true;
    bool loginManager = true;
  };
  // Registers the scene under "Loading".
  static void Register();
  // Builds it into the scene being loaded, leaving out what `parts` says.
  static void Build(engine::Scene& scene, const Parts& parts);
};

}  // namespace game
