#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

// Spins its object about the vertical axis at 100 degrees per second. The screen is flat, so
// the turn about y shows as the width narrowing and widening (as a coin turning does).
class Rotate : public engine::Behaviour {
 public:
  engine::Vector3 angle{};  // Euler angles, degrees

  void Start() override;
  void Update() override;

 private:
  float width_ = 1;  // the x scale the object had at the start
};

}  // namespace game
