/*
 * Darkens the screen around the lit objects with four panes and puts a ring around the gap.
 * LateUpdate measures the active holes anew each time, merges them into one rectangle and fits the
 * panes to it, so the cut-out follows targets that move, appear or go. All rectangles are in world
 * units with y growing upwards; PlaceOnWorldRect converts them for each pane.
 */
#include "level/tutorial/TutorialCutOut.h"

#include <algorithm>

namespace game {

namespace {

// A negative value shrinks the rectangle on all sides, which LateUpdate uses to inset the screen.
engine::Rect Grow(const engine::Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
  const float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
  return {x0, y0, x1 - x0, y1 - y0};
}

engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give a size of zero, not a negative one.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Two more than the 10 the ring adds around the hole, so the ring ends at least 2 units inside the
// screen edge.
constexpr float kRingMargin = 12.f;

}  // namespace

void TutorialCutOut::PlaceOnWorldRect(engine::GameObject* object, const engine::Rect& rect) {
  if (!object) return;
  engine::Transform& t = object->transform();
  const engine::Transform* parent = t.parent();
  const engine::Vector3 scale = parent ? parent->lossyScale() : engine::Vector3{1, 1, 1};
  // The size is set in the parent's local units, so a 200 wide rect under a parent scaled by 2
  // becomes 100. A zero scale counts as 1 to avoid dividing by zero.
  const float sx = scale.x != 0.f ? scale.x : 1.f, sy = scale.y != 0.f ? scale.y : 1.f;
  t.SetSizeDelta({std::max(0.f, rect.width) / sx, std::max(0.f, rect.height) / sy});
  const engine::Vector2 c = rect.center();
  t.SetPosition({c.x, c.y, 0});
}

void TutorialCutOut::LateUpdate() {
  const engine::Transform* screenParent = transform().parent();
  const engine::Rect screen = screenParent ? screenParent->worldRect() : transform().worldRect();
  bool any = false;
  engine::Rect hole;
  for (const engine::Ref<engine::GameObject>& ref : holes) {
    const engine::GameObject* target = ref.get();
    if (!target || !target->activeInHierarchy()) continue;
    const engine::Rect r = target->transform().worldRect();
    // The first hole starts the union; merging with the unset rect would pull in its corner.
    hole = any ? Union(hole, r) : r;
    any = true;
  }
  if (!any) {
    // With nothing to light, one pane covers the whole screen and the others and the ring shrink
    // to nothing.
    PlaceOnWorldRect(below.get(), screen);
    for (engine::GameObject* pane : {above.get(), left.get(), right.get(), ring.get()})
      PlaceOnWorldRect(pane, {});
    return;
  }
  // The lit ring stays on the screen, however wide the holes are.
  hole = Intersect(Grow(hole, padding), Grow(screen, -kRingMargin));
  // On a 1080 by 1920 screen, a hole from (380, 880) to (620, 1020) gives a lower pane 880 high,
  // an upper one 900 high, and side panes 380 and 460 wide. The side panes are only as high as the
  // hole, so no two panes overlap and darken twice.
  PlaceOnWorldRect(below.get(), {screen.x, screen.y, screen.width, hole.yMin() - screen.y});
  PlaceOnWorldRect(above.get(), {screen.x, hole.yMax(), screen.width, screen.yMax() - hole.yMax()});
  PlaceOnWorldRect(left.get(), {screen.x, hole.yMin(), hole.xMin() - screen.x, hole.height});
  PlaceOnWorldRect(right.get(), {hole.xMax(), hole.yMin(), screen.xMax() - hole.xMax(), hole.height});
  PlaceOnWorldRect(ring.get(), Intersect(Grow(hole, 10.f), screen));
}

}  // namespace game
