#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class ItemObtained;

// The toast's animation hook: its end removes the toast.
class ObtainBounce final : public engine::Behaviour {
 public:
  engine::Ref<ItemObtained> itemObtained;
  // The toast pops in, stays this long, and its end removes it.
  float holdSeconds = 2.5f;

  void Start() override;
  void AnimationEnd();
};

}  // namespace game
