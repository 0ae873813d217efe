#pragma once
#include "engine/ui/RectTransform.h"

namespace game {

// Geometry of a screen element's rect: world edges, corner offsets and pivot moves.
struct RectTransformExtensions {
  static void SetX(engine::RectTransform& rt, float x);
  static void SetY(engine::RectTransform& rt, float y);
  static void SetLeft(engine::RectTransform& rt, float left);
  static void SetBottom(engine::RectTransform& rt, float bottom);
  static void SetRight(engine::RectTransform& rt, float right);
  static void SetTop(engine::RectTransform& rt, float top);
  static float Width(const engine::RectTransform& rt) { return rt.sizeDelta().x; }
  static float Height(const engine::RectTransform& rt) { return rt.sizeDelta().y; }
  static float Left(const engine::RectTransform& rt);
  static float Bottom(const engine::RectTransform& rt);
  static float Right(const engine::RectTransform& rt) { return Left(rt) + Width(rt); }
  static float Top(const engine::RectTransform& rt) { return Bottom(rt) + Height(rt); }
  // Moves the pivot and the local position with it; in place for an unscaled, unrotated element.
  static void SetPivot(engine::RectTransform* rectTransform, engine::Vector2 pivot);
  // Moves the pivot keeping the element in place whatever its rotation and scale; depth becomes 0.
  static void SetPivot2(engine::RectTransform* rectTransform, engine::Vector2 pivot);
};

}  // namespace game
