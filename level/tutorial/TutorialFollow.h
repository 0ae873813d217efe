#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

// Lays its object over a board object's rect every frame (the tutorial's hotspots).
class TutorialFollow final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  float padding = 0.f;
  void LateUpdate() override;
};

}  // namespace game
