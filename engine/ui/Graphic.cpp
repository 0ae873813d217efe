/*
 * Tests a screen point against a graphic's rect and finds the canvas it belongs to.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Only the rect is tested; raycastTarget is not looked at here.
bool Graphic::Raycast(Vector2 screenPoint) const {
  return RectTransformUtility::RectangleContainsScreenPoint(transform(), screenPoint);
}

// Searched anew at each call, so it follows reparenting.
Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

}  // namespace engine
