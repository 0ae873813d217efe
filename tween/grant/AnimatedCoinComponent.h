#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tween/grant/AnimatedFlyingItem.h"

namespace game {

// One coin of a grant: it spins, pops in and flies along its path to the coin bar. Its tweens
// are those of its own object (spin, scale-up, flight, fade-in, fade-out), found by kind.
class AnimatedCoinComponent : public AnimatedFlyingItem {
 public:
  // The picture that spins.
  engine::Ref<engine::GameObject> coinImageGO;

  // The coin picture upright again.
  void ResetRotation();
};

}  // namespace game
