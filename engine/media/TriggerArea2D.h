#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class TriggerArea2D;

// Told when another trigger area starts or stops overlapping one on the same object.
class ITriggerHandler2D {
 public:
  virtual ~ITriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(TriggerArea2D* other) = 0;
  // other is null when that area was destroyed.
  virtual void OnTriggerExit2D(TriggerArea2D* /*other*/) {}
};

// A 2D trigger on the object's rect (world space, rotation taken as its bounds). Pairs are
// checked once a frame after the game's updates; in a frame, exits are told before enters,
// so moving from one area into its neighbour ends on the neighbour.
class TriggerArea2D final : public Behaviour {
 public:
  // Size and offset in the rect's own units; a zero size means the whole rect.
  Vector2 size{0, 0};
  Vector2 offset{0, 0};
  Rect WorldBounds() const;
  bool IsTouching(const TriggerArea2D& other) const { return WorldBounds().Overlaps(other.WorldBounds()); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
