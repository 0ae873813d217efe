/*
 * Gives flying items their draw order, burst and path handling. The path is a separate object, so
 * moving the item does not move it: a caller aligns, scales or mirrors the container through the
 * methods here. Each of them does nothing when the container is gone.
 */
#include "tween/grant/AnimatedFlyingItem.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {

// Reflects the horizontal anchors and pivot within the 0 to 1 range. Anchors 0.1 and 0.3 become
// 0.7 and 0.9: the old maximum supplies the new minimum, which keeps them in order.
void MirrorFrame(engine::Transform& t) {
  const engine::Vector2 min = t.anchorMin(), max = t.anchorMax();
  t.SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
  t.SetPivot({1 - t.pivot().x, t.pivot().y});
}

// Recurses so that nested points are mirrored too. The container's own position is not touched, as
// only children have their x negated.
void MirrorChildren(engine::Transform& t) {
  for (int c = 0; c < t.childCount(); ++c) {
    engine::Transform& child = *t.GetChild(c);
    MirrorFrame(child);
    const engine::Vector2 p = child.anchoredPosition();
    child.SetAnchoredPosition({-p.x, p.y});
    MirrorChildren(child);
  }
}

}  // namespace

void AnimatedFlyingItem::SetGOSortingOrder(int order) {
  engine::Canvas* canvas = gameObject()->GetComponent<engine::Canvas>();
  if (!canvas) canvas = gameObject()->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = order;
}

// Reads 0 until an item has a canvas, which SetGOSortingOrder adds on first use.
int AnimatedFlyingItem::GetGOSortingOrder() const {
  const engine::Canvas* canvas = gameObject()->GetComponent<engine::Canvas>();
  return canvas ? canvas->sortingOrder : 0;
}

void AnimatedFlyingItem::SetSortingOrder(int objectOrder, int particleOrder) {
  SetGOSortingOrder(objectOrder);
  SetParticleSortingOrder(particleOrder);
}

// Copying a local position is right only while the item's and the container's parents share one
// local space.
void AnimatedFlyingItem::SetFlyTargetsToThisPosition() {
  if (engine::GameObject* container = flyTargetsContainer.get())
    container->transform().SetLocalPosition(transform().localPosition());
}

void AnimatedFlyingItem::SetFlyTargetsScale(float x, float y, float z) {
  if (engine::GameObject* container = flyTargetsContainer.get())
    container->transform().SetLocalScale({x, y, z});
}

void AnimatedFlyingItem::FlipFlyTargetsHorizontally() {
  engine::GameObject* container = flyTargetsContainer.get();
  if (!container) return;
  MirrorFrame(container->transform());
  MirrorChildren(container->transform());
}

void AnimatedFlyingItem::PlayBurstParticles() {
  if (engine::ParticleSystem* particles = burstParticles.get()) particles->Play();
}

}  // namespace game
