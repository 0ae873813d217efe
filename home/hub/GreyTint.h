#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

// Greys its object's image while enabled (a locked card's picture); restores the colour after.
class GreyTint : public engine::Behaviour {
 public:
  engine::Color tint{0.42f, 0.44f, 0.5f, 1};
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Color kept_{1, 1, 1, 1};
  bool applied_ = false;
};

}  // namespace game
