/*
 * Sets common layout values on a rect or a layout group in one call.
 */
#include "devtools/theme/KitRect.h"

#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"

namespace game {

void KitRect::Stretch(engine::Transform& rect, bool position, bool anchor, bool pivot) {
  // Offsets count from the anchors, so anchors on the parent's corners with zero offsets make the
  // rect cover the parent exactly.
  if (anchor) rect.SetAnchors({0, 0}, {1, 1});
  if (position) {
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
  }
  if (pivot) rect.SetPivot({0.5f, 0.5f});
}

void KitRect::SetChildFlex(engine::HorizontalOrVerticalLayoutGroup& group, bool controlW, bool controlH,
                           bool expandW, bool expandH) {
  group.childControlWidth = controlW;
  group.childControlHeight = controlH;
  group.childForceExpandWidth = expandW;
  group.childForceExpandHeight = expandH;
}

}  // namespace game
