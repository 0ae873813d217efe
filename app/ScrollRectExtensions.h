#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

struct ScrollRectExtensions {
  // Scrolls so that child comes to the view's origin, on the axes the view scrolls.
  static void SnapTo(engine::ScrollRect& scroller, const engine::RectTransform& child);
};

}  // namespace game
