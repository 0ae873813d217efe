/*
 * Shows a sprite and adjusts how the layout system sizes and places it. Setup writes preferred
 * sizes to a layout element on the picture, the padding and expansion setters change the layout
 * groups around it, and SetPositionIgnoreLayout takes the widget out of its parent's layout
 * altogether.
 */
#include "devtools/controls/Widget_Image.h"

#include "devtools/theme/KitRect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace game {

namespace {
// Adds the element when it is absent, so callers can write to the result directly.
engine::LayoutElement* ElementOf(engine::GameObject* go) {
  auto* e = go->GetComponent<engine::LayoutElement>();
  return e ? e : go->AddComponent<engine::LayoutElement>();
}
}  // namespace

// Sets only the height; the preferred width and the container's expansion stay as they were.
Widget_Image* Widget_Image::Setup(std::shared_ptr<engine::Sprite> img, float height) {
  Img->SetSprite(std::move(img));
  ElementOf(Img->gameObject())->preferredHeight = height;
  return this;
}

Widget_Image* Widget_Image::Setup(std::shared_ptr<engine::Sprite> img, float width, float height) {
  Img->SetSprite(std::move(img));
  // Expansion is turned off because a group that force-expands its children would stretch the
  // picture past the given width.
  SetForceChildExpand_Container(false);
  engine::LayoutElement* e = ElementOf(Img->gameObject());
  e->preferredWidth = width;
  e->preferredHeight = height;
  return this;
}

void Widget_Image::SetPadding(const engine::RectOffset& padding) {
  GetComponent<engine::HorizontalLayoutGroup>()->padding = padding;
}

void Widget_Image::SetChildFlex(bool controlW, bool controlH, bool expandW, bool expandH) {
  KitRect::SetChildFlex(*GetComponent<engine::HorizontalLayoutGroup>(), controlW, controlH, expandW, expandH);
}

// Does nothing without a container or its group, whereas the widget's own group, used by
// SetForceChildExpand_Widget, must exist.
void Widget_Image::SetForceChildExpand_Container(bool enabled) {
  if (Container)
    if (auto* layout = Container->GetComponent<engine::HorizontalLayoutGroup>())
      layout->childForceExpandWidth = enabled;
}

void Widget_Image::SetForceChildExpand_Widget(bool enabled) {
  GetComponent<engine::HorizontalLayoutGroup>()->childForceExpandWidth = enabled;
}

void Widget_Image::SetPositionIgnoreLayout(float posX, float posY, float width, float height,
                                           engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                           engine::Vector2 pivot) {
  // An active fitter would keep overwriting the size set below.
  if (auto* fitter = GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
  engine::Transform& rect = transform();
  rect.SetSizeDelta({width, height});
  // The parent's layout group would otherwise move the widget back into its row or column.
  ElementOf(gameObject())->ignoreLayout = true;
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetLocalPosition({posX, posY, 0});
}

void Widget_Image::SetCanvasSortingOrderOverride(int sortingOrder) {
  auto* canvas = Img->GetComponent<engine::Canvas>();
  if (!canvas) canvas = Img->gameObject()->AddComponent<engine::Canvas>();
  // The sorting order of a nested canvas counts only while it overrides its parent's sorting.
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortingOrder;
}

void Widget_Image::SetColor(engine::Color color) { Img->SetColor(color); }

}  // namespace game
