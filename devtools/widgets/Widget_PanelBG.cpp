/*
 * Sets up a column panel with layered backgrounds. The layout setters and SetColor need their
 * components on the panel's own object, while the two linked background images are optional and
 * their calls do nothing without them.
 */
#include "devtools/widgets/Widget_PanelBG.h"

#include "devtools/theme/KitRect.h"
#include "engine/core/GameObject.h"

namespace game {

void Widget_PanelBG::SetPadding(const engine::RectOffset& padding) {
  GetComponent<engine::VerticalLayoutGroup>()->padding = padding;
}
void Widget_PanelBG::SetSpacing(float spacing) {
  GetComponent<engine::VerticalLayoutGroup>()->spacing = spacing;
}
void Widget_PanelBG::SetChildAlignment(engine::TextAnchor textAnchor) {
  GetComponent<engine::VerticalLayoutGroup>()->childAlignment = textAnchor;
}
void Widget_PanelBG::SetChildFlex(bool controlW, bool controlH, bool expandW, bool expandH) {
  KitRect::SetChildFlex(*GetComponent<engine::VerticalLayoutGroup>(), controlW, controlH, expandW, expandH);
}
// Colours the image on this object; the linked backgroundImage has its own call below.
void Widget_PanelBG::SetColor(engine::Color col) { GetComponent<engine::Image>()->SetColor(col); }
void Widget_PanelBG::StretchRectTransform(bool position, bool anchor, bool pivot) {
  KitRect::Stretch(transform(), position, anchor, pivot);
}
void Widget_PanelBG::SetBackgroundColor(engine::Color color) {
  if (backgroundImage) backgroundImage->SetColor(color);
}
void Widget_PanelBG::ToggleSubBackground(bool isEnabled) {
  // Switches the image's whole object, so anything placed under it appears and disappears with it.
  if (subBackgroundImage) subBackgroundImage->gameObject()->SetActive(isEnabled);
}

}  // namespace game
