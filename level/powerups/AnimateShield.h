#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

// A stand-alone shield effect: a shield grows in and shrinks out, and a lock flies in, bounces
// and is tossed away. Its steps are entry points for the effect's own timing in the scene.
class AnimateShield final : public engine::Behaviour {
 public:
  void Play() { gameObject()->SetActive(true); }
  void TweenShield();
  void TweenLock();
  void TossLock();
  void PlaySparks() {}
  void ResetAnimation();

  engine::Ref<engine::GameObject> shield;
  engine::Ref<engine::GameObject> lockObject;
  engine::Ref<engine::GameObject> flyToSpot, startSpot, tossSpot;
};

// Marks an object of the Zodezaz lock's show; it holds nothing.
class ZodezazHelper final : public engine::Behaviour {};

}  // namespace game
