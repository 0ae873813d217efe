/*
 * Declares the scrolling behaviour, which takes drag events through the handler interfaces and
 * offers its position as a 0..1 value per axis. The position is not stored: it is worked out from
 * the content and viewport transforms at each read, so moving either one changes it. The only
 * state kept between events is that of a running drag.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;

// Drags its content inside its viewport, kept within the content's bounds.
class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  Ref<GameObject> content;
  Ref<GameObject> viewport;  // this object when unset
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  UIEvent<Vector2> onValueChanged;

  // 0..1 on each axis: 0 is the left or bottom end of the content.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  // The other axis is read back and written again, since the setter takes both.
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData&) override {}
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  Rect ViewRectInContentParent() const;
  void Clamp();
  bool dragging_ = false;
  // Both are taken at the start of a drag: the pointer in the space of the content's parent, the
  // content as its anchored position.
  Vector2 startPointer_, startContent_;
};

}  // namespace engine
