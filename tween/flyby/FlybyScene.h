#pragma once

namespace game {

// A developer scene that plays the location-change flyby over and over, from Paris to Kyoto and
// back, so the transition can be watched and photographed (vorna --scene Flyby).
class FlybyScene {
 public:
  // Registers the scene's builder under "Flyby".
  static void Register();
};

}  // namespace game
