/*
 * Scrolls to a child by measuring the content and the child in the view's local space and
 * anchoring the content at the difference.
 */
#include "app/extensions/ScrollRectExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace game {

void ScrollRectExtensions::SnapTo(engine::ScrollRect& scroller, const engine::RectTransform& child) {
  engine::GameObject* content = scroller.content.get();
  if (!content) {
    engine::Debug::LogWarning("SnapTo - the scroll view has no content");
    return;
  }
  // Brings layout up to date first, or the positions read below could be stale.
  engine::Canvas::ForceUpdateCanvases();
  const engine::Transform& view = scroller.transform();
  engine::Vector3 c = view.InverseTransformPoint(content->transform().position());
  engine::Vector3 d = view.InverseTransformPoint(child.position());
  // Content at y 0 and a child at y -300 give 300.
  content->transform().SetAnchoredPosition(
      {scroller.horizontal ? c.x - d.x : c.x, scroller.vertical ? c.y - d.y : c.y});
}

}  // namespace game
