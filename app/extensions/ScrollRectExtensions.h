#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

struct ScrollRectExtensions {
  // Moves the content so that the child's pivot sits where the content is anchored in the
  // view, on the axes the view scrolls.
  static void SnapTo(engine::ScrollRect& scroller, const engine::RectTransform& child);
};

}  // namespace game
