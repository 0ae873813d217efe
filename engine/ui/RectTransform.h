#pragma once
#include "engine/core/Transform.h"

namespace engine {

// Every transform carries the UI rect, so a rect transform is a transform.
using RectTransform = Transform;

struct RectTransformUtility {
  // Screen point (pixels, y up) inside the rect, rotation and scale included.
  static bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint,
                                                 Vector2& localPoint);
  static Vector2 WorldToScreenPoint(Vector3 world) { return world.xy(); }
  // The world centre of the rect.
  static Vector3 WorldCenter(const RectTransform& rt);
};

}  // namespace engine
