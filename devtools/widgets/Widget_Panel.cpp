/*
 * Adjusts a column panel's layout, background and height, and shows or hides a list of its
 * objects. Most setters fetch their component through Part, which logs a missing one and lets the
 * call end without a change. The culling calls work on the list last given to SetCullableObjects.
 */
#include "devtools/widgets/Widget_Panel.h"

#include <string>

#include "devtools/theme/KitRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
// A panel template without the part a call needs: the call does nothing and says so.
template <class T>
T* Part(T* part, const char* name, const char* call) {
  if (!part)
    engine::Debug::LogError(std::string("Widget_Panel - ") + call + ": the panel template has no " + name);
  // A null comes back after the error is logged, so callers only need to test the result.
  return part;
}
}  // namespace

void Widget_Panel::SetPadding(const engine::RectOffset& padding) {
  if (auto* layout = Part(GetComponent<engine::VerticalLayoutGroup>(), "layout", "SetPadding"))
    layout->padding = padding;
}

void Widget_Panel::SetSpacing(float spacing) {
  if (auto* layout = Part(GetComponent<engine::VerticalLayoutGroup>(), "layout", "SetSpacing"))
    layout->spacing = spacing;
}

void Widget_Panel::SetChildAlignment(engine::TextAnchor textAnchor) {
  if (auto* layout = Part(GetComponent<engine::VerticalLayoutGroup>(), "layout", "SetChildAlignment"))
    layout->childAlignment = textAnchor;
}

void Widget_Panel::SetChildFlex(bool controlW, bool controlH, bool expandW, bool expandH) {
  if (auto* layout = Part(GetComponent<engine::VerticalLayoutGroup>(), "layout", "SetChildFlex"))
    KitRect::SetChildFlex(*layout, controlW, controlH, expandW, expandH);
}

void Widget_Panel::SetColor(engine::Color col) {
  if (auto* image = Part(GetComponent<engine::Image>(), "image", "SetColor")) image->SetColor(col);
}

void Widget_Panel::SetImage(std::shared_ptr<engine::Sprite> img) {
  auto* image = Part(GetComponent<engine::Image>(), "image", "SetImage");
  if (!image) return;
  // White removes an earlier tint, which would otherwise colour the picture.
  image->SetColor({1, 1, 1, 1});
  image->SetSprite(std::move(img));
}

void Widget_Panel::SetUapPriority(int /*priority*/) {}

void Widget_Panel::SetHeight(float height) {
  if (!Part(LayoutElement.get(), "LayoutElement", "SetHeight")) return;
  // The layout element may be disabled in the template, and its preferred height counts only while
  // it is enabled.
  LayoutElement->SetEnabled(true);
  LayoutElement->preferredHeight = height;
  // The fitter would go on sizing the panel from its content. A panel without one is normal, so
  // nothing is logged.
  if (auto* fitter = GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
}

// Replaces the whole list without touching active states: objects dropped while hidden stay
// hidden, and new ones keep their state until the next show or hide.
void Widget_Panel::SetCullableObjects(std::vector<engine::Ref<engine::GameObject>> objs) {
  cullableObjects = std::move(objs);
}

void Widget_Panel::cullable(engine::GameObject* obj, bool show) {
  if (obj) obj->SetActive(show);
}

void Widget_Panel::ShowCullableObjects() {
  // Entries may be empty or gone by now, so each is tested.
  for (auto& obj : cullableObjects)
    if (obj) obj->SetActive(true);
}

void Widget_Panel::HideCullableObjects() {
  for (auto& obj : cullableObjects)
    if (obj) obj->SetActive(false);
}

}  // namespace game
