/*
 * Fills a tab bar with copies of a template and moves the selection between them. AddButton sets
 * up each copy, stores it in buttons and wires its click to OnClick_NavBehavior, which updates the
 * marks of the stored tabs.
 */
#include "devtools/widgets/Widget_FooterNavigation.h"

#include "devtools/theme/KitRect.h"
#include "devtools/widgets/Element_FooterButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace game {

engine::Button* Widget_FooterNavigation::AddButton(const std::string& text,
                                                   std::shared_ptr<engine::Sprite> icon, bool isSelected,
                                                   const std::function<bool()>& isLoaded) {
  // Without Content no copy is made, and the null runs through both lookups to the error below.
  engine::GameObject* copy = Content ? engine::Instantiate(Btn_Footer, &Content->transform()) : nullptr;
  auto* tab = copy ? copy->GetComponent<Element_FooterButton>() : nullptr;
  auto* button = copy ? copy->GetComponent<engine::Button>() : nullptr;
  if (!tab || !button) {
    engine::Debug::LogError("Widget_FooterNavigation - the tab template \"" + Btn_Footer + "\" is missing");
    return nullptr;
  }
  tab->Setup(text, std::move(icon), isSelected, isLoaded);
  if (isSelected) selectedButton = tab;
  buttons.push_back(tab);
  // The listener captures Refs and tests both at the time of the click, not when it is added.
  engine::Ref<Widget_FooterNavigation> self = this;
  engine::Ref<Element_FooterButton> which = tab;
  button->onClick.AddListener([self, which] {
    if (self && which) self->OnClick_NavBehavior(which.get());
  });
  return button;
}

void Widget_FooterNavigation::OnClick_NavBehavior(Element_FooterButton* button) {
  selectedButton = button;
  // With three tabs and the second clicked, they receive false, true, false.
  for (auto& tab : buttons)
    if (tab) tab->SetAsSelected(tab == selectedButton);
}

void Widget_FooterNavigation::StretchRectTransform(bool position, bool anchor, bool pivot) {
  KitRect::Stretch(transform(), position, anchor, pivot);
}

}  // namespace game
