#pragma once
#include "engine/core/GameObject.h"

namespace game {

class HomeSceneCode;

// Builds the home screen's travel bar (banner, track with its marks, airplane), its
// level-complete celebration and the hand-offs that drive them, and hands them to the home.
class TravelBarView {
 public:
  static void Build(engine::GameObject* canvas, HomeSceneCode* home);
};

}  // namespace game
