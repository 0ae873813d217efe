/*
 * Fills one choice of a modal and tints it from the current theme; an empty description or a null
 * icon hides that part's object.
 */
#include "devtools/popups/PopupModal_Button.h"

#include "devtools/widgets/WidgetManager.h"
#include "engine/core/GameObject.h"

namespace game {

void PopupModal_Button::Setup(const std::string& text, const std::string& desc,
                              std::shared_ptr<engine::Sprite> icon) {
  Icon->gameObject()->SetActive(icon != nullptr);
  if (icon) Icon->SetSprite(std::move(icon));
  Tx->SetText(text);
  Tx_Desc->gameObject()->SetActive(!desc.empty());
  Tx_Desc->SetText(desc);
  Paint();
}

void PopupModal_Button::Paint() {
  // Without a manager or a theme the button keeps the colour its template gave it.
  if (!WidgetManager::i || !WidgetManager::i->CurrentTheme) return;
  if (auto* image = Button->GetComponent<engine::Image>())
    image->SetColor(WidgetManager::i->CurrentTheme->ButtonRevampColor);
}

}  // namespace game
