#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// Turns its element about z at a steady speed (a loading spinner).
class Spinner : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> rectComponent;
  float rotateSpeed = -200;  // degrees per second

  void Start() override { rectComponent = &transform(); }
  void Update() override;
};

}  // namespace game
