#include "devtools/widgets/Widget_Panel.h"

#include "devtools/theme/KitRect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void Widget_Panel::SetPadding(const engine::RectOffset& padding) {
  GetComponent<engine::VerticalLayoutGroup>()->padding = padding;
}

void Widget_Panel::SetSpacing(float spacing) {
  GetComponent<engine::VerticalLayoutGroup>()->spacing = spacing;
}

void Widget_Panel::SetChildAlignment(engine::TextAnchor textAnchor) {
  GetComponent<engine::VerticalLayoutGroup>()->childAlignment = textAnchor;
}

void Widget_Panel::SetChildFlex(bool controlW, bool controlH, bool expandW, bool expandH) {
  KitRect::SetChildFlex(*GetComponent<engine::VerticalLayoutGroup>(), controlW, controlH, expandW, expandH);
}

void Widget_Panel::SetColor(engine::Color col) { GetComponent<engine::Image>()->SetColor(col); }

void Widget_Panel::SetImage(std::shared_ptr<engine::Sprite> img) {
  auto* image = GetComponent<engine::Image>();
  image->SetColor({1, 1, 1, 1});
  image->SetSprite(std::move(img));
}

void Widget_Panel::SetUapPriority(int /*priority*/) {}

void Widget_Panel::SetHeight(float height) {
  LayoutElement->SetEnabled(true);
  LayoutElement->preferredHeight = height;
  if (auto* fitter = GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
}

void Widget_Panel::SetCullableObjects(std::vector<engine::Ref<engine::GameObject>> objs) {
  cullableObjects = std::move(objs);
}

void Widget_Panel::cullable(engine::GameObject* obj, bool show) {
  if (obj) obj->SetActive(show);
}

void Widget_Panel::ShowCullableObjects() {
  for (auto& obj : cullableObjects)
    if (obj) obj->SetActive(true);
}

void Widget_Panel::HideCullableObjects() {
  for (auto& obj : cullableObjects)
    if (obj) obj->SetActive(false);
}

}  // namespace game
