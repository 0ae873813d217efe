#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// Fades an image out over its first second, then hides it.
class ImageFade : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  bool instantOff = false;

  void Start() override;
  void InstantOff();
};

}  // namespace game
