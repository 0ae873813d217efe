/*
 * Changes one coordinate or edge of a rect at a time and moves pivots. Each one-axis setter reads
 * the other axis back and writes the pair, so that axis keeps its value. Left and Bottom work out
 * edges from position, pivot and sizeDelta.
 */
#include "app/extensions/RectTransformExtensions.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

void RectTransformExtensions::SetX(engine::RectTransform& rt, float x) {
  // Depth is written as 0, whatever it was before.
  rt.SetPosition({x, rt.position().y, 0});
}
void RectTransformExtensions::SetY(engine::RectTransform& rt, float y) {
  rt.SetPosition({rt.position().x, y, 0});
}
void RectTransformExtensions::SetLeft(engine::RectTransform& rt, float left) {
  rt.SetOffsetMin({left, rt.offsetMin().y});
}
void RectTransformExtensions::SetBottom(engine::RectTransform& rt, float bottom) {
  rt.SetOffsetMin({rt.offsetMin().x, bottom});
}
void RectTransformExtensions::SetRight(engine::RectTransform& rt, float right) {
  // The inset counts inward from the right, so 20 is stored as -20.
  rt.SetOffsetMax({-right, rt.offsetMax().y});
}
void RectTransformExtensions::SetTop(engine::RectTransform& rt, float top) {
  rt.SetOffsetMax({rt.offsetMax().x, -top});
}

float RectTransformExtensions::Left(const engine::RectTransform& rt) {
  // With position 100, pivot 0.5 and width 40 the left edge is 100 - 20 = 80.
  return rt.position().x - rt.pivot().x * Width(rt);
}
float RectTransformExtensions::Bottom(const engine::RectTransform& rt) {
  return rt.position().y - rt.pivot().y * Height(rt);
}

void RectTransformExtensions::SetPivot(engine::RectTransform* rectTransform, Vector2 pivot) {
  if (!rectTransform) return;
  Vector2 size = rectTransform->rect().size();
  Vector2 old = rectTransform->pivot();
  // For a width of 100 and a pivot going from 0 to 1, delta.x is -100; subtracting it moves the
  // local position 100 to the right.
  Vector3 delta{size.x * (old.x - pivot.x), size.y * (old.y - pivot.y), 0};
  rectTransform->SetPivot(pivot);
  rectTransform->SetLocalPosition(rectTransform->localPosition() - delta);
}

void RectTransformExtensions::SetPivot2(engine::RectTransform* rectTransform, Vector2 pivot) {
  if (!rectTransform) return;
  Vector2 old = rectTransform->pivot();
  Vector2 size = rectTransform->rect().size();
  // Read before SetPivot, because the shift is added to the position the old pivot had.
  Vector3 world = rectTransform->position();
  Vector3 shift = rectTransform->TransformVector({(pivot.x - old.x) * size.x, (pivot.y - old.y) * size.y, 0});
  rectTransform->SetPivot(pivot);
  rectTransform->SetPosition({world.x + shift.x, world.y + shift.y, 0});
}

}  // namespace game
