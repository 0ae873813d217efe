/*
 * Wraps a dropdown: Setup keeps a copy of the option texts and adds them to the control, while
 * SetValue and GetItem work on the control itself.
 */
#include "devtools/controls/Widget_Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"

namespace game {

void Widget_Dropdown::Setup(const std::vector<std::string>& oList, const ThemeFont& /*themeFont*/) {
  _oList = oList;
  dropdown->AddOptions(oList);
}

void Widget_Dropdown::SetValue(int index) { dropdown->SetValueWithoutNotify(index); }

void Widget_Dropdown::Paint(const ThemeFont& /*themeFont*/) {}

void Widget_Dropdown::SetHeight(float height) {
  if (!Container) return;
  auto* element = Container->GetComponent<engine::LayoutElement>();
  if (!element) element = Container->AddComponent<engine::LayoutElement>();
  element->preferredHeight = height;
}

std::string Widget_Dropdown::GetItem(int index) const {
  // With three options, indexes 0 to 2 are valid and -1 or 3 gives an empty string; the negative
  // test must precede the cast to size_t.
  if (!dropdown || index < 0 || index >= static_cast<int>(dropdown->options.size())) return {};
  return dropdown->options[static_cast<size_t>(index)].text;
}

}  // namespace game
