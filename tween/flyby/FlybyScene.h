#pragma once

namespace engine {
class GameObject;
}

namespace game {

class AirplaneFlyby;

// A developer scene that plays the location-change flyby over and over, from Paris to Kyoto and
// back, so the transition can be watched and photographed (vorna --scene Flyby).
class FlybyScene {
 public:
  // Registers the scene's builder under "Flyby".
  static void Register();
  // The flyby overlay over everything built before it under the parent, built inactive: the
  // airplane takes planeSeconds to cross the screen, the cloud wall wallSeconds to cover it.
  static AirplaneFlyby* BuildOverlay(engine::GameObject* parent, float planeSeconds = 2.6f,
                                     float wallSeconds = 1.5f);
};

}  // namespace game
