/*
 * Fills one tab of a footer bar with its caption, icon, selection background and loading state.
 * Setup applies them in one pass, and UpdateLoadingStatus asks the loaded check again later. Parts
 * that are not wired up are skipped.
 */
#include "devtools/widgets/Element_FooterButton.h"

#include "devtools/widgets/WidgetManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace game {

void Element_FooterButton::Setup(const std::string& text, std::shared_ptr<engine::Sprite> icon,
                                 bool isSelected, const std::function<bool()>& isLoaded) {
  SetIcon(std::move(icon));
  SetText(text);
  SetAsSelected(isSelected);
  // An empty check counts as loaded. The function is called once and not kept, so a tab still
  // loading stays locked until UpdateLoadingStatus or loadedState is called.
  loadedState(isLoaded ? isLoaded() : true);
}

void Element_FooterButton::SetIcon(std::shared_ptr<engine::Sprite> icon) {
  if (Icon) Icon->SetSprite(std::move(icon));
}

void Element_FooterButton::SetText(const std::string& text) {
  if (Tx_text) Tx_text->SetText(text);
}

void Element_FooterButton::SetAsSelected(bool isSelected) {
  engine::Color selected{};
  if (WidgetManager::i && WidgetManager::i->CurrentTheme)
    selected = WidgetManager::i->CurrentTheme->MainHeaderColor;
  // Alpha 0 hides the background of an unselected tab without disabling the image.
  if (Background) Background->SetColor(isSelected ? selected : engine::Color{0, 0, 0, 0});
}

void Element_FooterButton::loadedState(bool isLoaded) {
  if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(isLoaded);
  if (Icon) Icon->SetEnabled(isLoaded);
  if (LoadingIcon) LoadingIcon->SetActive(!isLoaded);
}

void Element_FooterButton::UpdateLoadingStatus(const std::function<bool()>& isLoaded) {
  loadedState(isLoaded ? isLoaded() : true);
}

}  // namespace game
