#include "engine/ui/RectTransform.h"

namespace engine {

// Screen space is world space for the UI: the root canvas maps reference units onto pixels.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screenPoint,
                                                              Vector2& localPoint) {
  localPoint = rt.InverseTransformPoint(Vector3(screenPoint)).xy();
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPoint) {
  Vector2 local;
  ScreenPointToLocalPointInRectangle(rt, screenPoint, local);
  Rect r = rt.rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector3 RectTransformUtility::WorldCenter(const RectTransform& rt) {
  return rt.TransformPoint(Vector3(rt.rect().center()));
}

}  // namespace engine
