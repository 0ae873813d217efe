/*
 * Fits a rectangle to its parent in separate steps; a step whose flag is off leaves its values
 * alone.
 */
#include "devtools/KitRect.h"

#include "engine/core/Transform.h"

namespace game {

void KitRect::Stretch(engine::Transform& rect, bool position, bool anchor, bool pivot) {
  if (anchor) rect.SetAnchors({0, 0}, {1, 1});
  if (position) {
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
  }
  if (pivot) rect.SetPivot({0.5f, 0.5f});
}

}  // namespace game
