/*
 * Moves a content object behind a viewport and reports where it stands as a 0..1 position. View
 * and content are both expressed in the space of the content's parent, so their edges can be
 * compared and a difference added straight to the anchored position. A drag records its start
 * once, then each move recomputes the position from that start, clamps it and notifies listeners.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// The content's rect in its parent's space.
Rect ContentRect(const Transform& c) {
  Rect r = c.rect();
  Vector3 p = c.localPosition();
  Vector3 s = c.localScale();
  return {p.x + r.x * s.x, p.y + r.y * s.y, r.width * s.x, r.height * s.y};
}
}  // namespace

// Corners 0 and 2 are opposite, so min and fabs give a positive size even when the parent's space
// is mirrored. Without a content or a parent for it the result is an empty rect.
Rect ScrollRect::ViewRectInContentParent() const {
  const Transform& view = viewport ? viewport->transform() : transform();
  Transform* cp = content ? content->transform().parent() : nullptr;
  Vector3 c[4];
  view.GetWorldCorners(c);
  if (!cp) return {};
  Vector3 a = cp->InverseTransformPoint(c[0]), b = cp->InverseTransformPoint(c[2]);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vector2 ScrollRect::normalizedPosition() const {
  if (!content) return {};
  Rect v = ViewRectInContentParent(), c = ContentRect(content->transform());
  auto axis = [](float vMin, float vSize, float cMin, float cSize) {
    // Content that fits has no scroll range; returning here also keeps the division below from a
    // zero divisor.
    if (cSize <= vSize) return vMin > cMin ? 1.f : 0.f;
    return (vMin - cMin) / (cSize - vSize);
  };
  return {axis(v.x, v.width, c.x, c.width), axis(v.y, v.height, c.y, c.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
  if (!content) return;
  Transform& ct = content->transform();
  Rect v = ViewRectInContentParent(), c = ContentRect(ct);
  Vector2 ap = ct.anchoredPosition();
  // The inverse of normalizedPosition: with the view at 0 and 100 wide, content 300 wide and n.x
  // 0.25, the content's left edge goes to -50. An axis whose content fits is left as it is.
  if (c.width > v.width) ap.x += (v.x - (c.width - v.width) * Mathf::Clamp01(n.x)) - c.x;
  if (c.height > v.height) ap.y += (v.y - (c.height - v.height) * Mathf::Clamp01(n.y)) - c.y;
  ct.SetAnchoredPosition(ap);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Clamp() {
  // Elastic and Clamped get the same hard limit here.
  if (!content || movementType == MovementType::Unrestricted) return;
  Transform& ct = content->transform();
  Rect v = ViewRectInContentParent(), c = ContentRect(ct);
  Vector2 ap = ct.anchoredPosition();
  auto fix = [](float vMin, float vSize, float cMin, float cSize) {
    // The content covers the view where it can; a smaller content stays at the start.
    if (cSize <= vSize) return (vMin + vSize) - (cMin + cSize);
    if (cMin > vMin) return vMin - cMin;
    if (cMin + cSize < vMin + vSize) return (vMin + vSize) - (cMin + cSize);
    return 0.f;
  };
  ap.x += fix(v.x, v.width, c.x, c.width) * (c.width > v.width ? 1.f : 0.f);
  // With y up, a content shorter than the view is lined up with its top edge.
  ap.y += fix(v.y, v.height, c.y, c.height);
  ct.SetAnchoredPosition(ap);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content || !isActiveAndEnabled()) return;
  dragging_ = true;
  Transform* cp = content->transform().parent();
  // From the press, so the content stays under the finger past the drag threshold.
  startPointer_ = cp ? cp->InverseTransformPoint(Vector3(e.pressPosition)).xy() : e.pressPosition;
  startContent_ = content->transform().anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  Transform* cp = content->transform().parent();
  Vector2 p = cp ? cp->InverseTransformPoint(Vector3(e.position)).xy() : e.position;
  Vector2 d = p - startPointer_;
  // Starting again from the saved position keeps clamped moves from adding up: the content follows
  // again as soon as the pointer comes back.
  Vector2 ap = startContent_;
  if (horizontal) ap.x += d.x;
  if (vertical) ap.y += d.y;
  content->transform().SetAnchoredPosition(ap);
  Clamp();
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace engine
