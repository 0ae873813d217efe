/*
 * Colours the two background halves of a static page and passes layout changes for its content and
 * foreground on to KitRect. Each method does nothing when the part it works on is unset.
 */
#include "devtools/pages/Page_VerticalStatic.h"

#include "devtools/theme/KitRect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"

namespace game {

void Page_VerticalStatic::SetTopHalfBGColor(engine::Color color) {
  if (TopHalfBG) TopHalfBG->SetColor(color);
}

void Page_VerticalStatic::SetBottomHalfBGColor(engine::Color color) {
  if (BottomHalfBG) BottomHalfBG->SetColor(color);
}

void Page_VerticalStatic::SetContentChildFlex(bool controlW, bool controlH, bool expandW, bool expandH) {
  // Content without a vertical layout group is skipped just like missing content.
  if (auto* layout = Content ? Content->GetComponent<engine::VerticalLayoutGroup>() : nullptr)
    KitRect::SetChildFlex(*layout, controlW, controlH, expandW, expandH);
}

void Page_VerticalStatic::StretchForegroundRectTransform(bool position, bool anchor, bool pivot) {
  if (Foreground) KitRect::Stretch(Foreground->transform(), position, anchor, pivot);
}

}  // namespace game
