/*
 * Passes layout settings to the horizontal layout group and colour or picture to the image, both
 * on the panel's own object. The setters use these components without a null test, so the object
 * must carry both before a call.
 */
#include "devtools/widgets/Widget_HPanel.h"

#include "devtools/theme/KitRect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void Widget_HPanel::SetPadding(const engine::RectOffset& padding) {
  GetComponent<engine::HorizontalLayoutGroup>()->padding = padding;
}
void Widget_HPanel::SetSpacing(float spacing) {
  GetComponent<engine::HorizontalLayoutGroup>()->spacing = spacing;
}
void Widget_HPanel::SetChildAlignment(engine::TextAnchor textAnchor) {
  GetComponent<engine::HorizontalLayoutGroup>()->childAlignment = textAnchor;
}
void Widget_HPanel::SetChildFlex(bool controlW, bool controlH, bool expandW, bool expandH) {
  KitRect::SetChildFlex(*GetComponent<engine::HorizontalLayoutGroup>(), controlW, controlH, expandW, expandH);
}
void Widget_HPanel::SetColor(engine::Color col) { GetComponent<engine::Image>()->SetColor(col); }
void Widget_HPanel::SetImage(std::shared_ptr<engine::Sprite> img) {
  auto* image = GetComponent<engine::Image>();
  // White leaves the sprite's own colours untinted; a colour from an earlier SetColor would
  // otherwise multiply into the picture.
  image->SetColor({1, 1, 1, 1});
  image->SetSprite(std::move(img));
}

}  // namespace game
