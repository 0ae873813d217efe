#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/media/ParticleSystem.h"
#include "tween/components/TweenObject.h"

namespace game {

// What a flying coin and a flying power-up share: the path it flies along (the children of its
// fly-target container, which sits beside the item in the same parent space), its sorting orders
// and its burst particles.
class AnimatedFlyingItem : public TweenObject {
 public:
  engine::Ref<engine::ParticleSystem> burstParticles;
  engine::Ref<engine::GameObject> flyTargetsContainer;

  // The item's own canvas draws at that order over the rest of its canvas.
  void SetGOSortingOrder(int order);
  // Our renderer draws particles in hierarchy order; the order is kept for those who ask.
  void SetParticleSortingOrder(int order) { particleSortingOrder_ = order; }
  void SetSortingOrder(int objectOrder, int particleOrder);
  int GetGOSortingOrder() const;
  int GetParticleSortingOrder() const { return particleSortingOrder_; }

  // The path starts where the item stands: the container takes the item's local position.
  void SetFlyTargetsToThisPosition();
  void SetFlyTargetsScale(float x, float y, float z);
  // Mirrors the path left to right around the container's pivot: anchors and pivots of the
  // container and of everything under it, and the positions of everything under it.
  void FlipFlyTargetsHorizontally();
  engine::GameObject* GetFlyTargetsContainer() const { return flyTargetsContainer.get(); }
  void PlayBurstParticles();

 protected:
  AnimatedFlyingItem() = default;

 private:
  int particleSortingOrder_ = 0;
};

}  // namespace game
