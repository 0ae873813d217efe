/*
 * Fills the modal's heading, colours it from the current theme and adds choices from a template.
 * Setup writes the texts and then paints; AddButton can be called once per choice and hands back
 * the button, so the caller attaches what a click does.
 */
#include "devtools/popups/Widget_PopupModal.h"

#include "devtools/popups/PopupModal_Button.h"
#include "devtools/widgets/WidgetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace game {

void Widget_PopupModal::Setup(const std::string& header, const std::string& subheader) {
  Tx_Header->SetText(header);
  Tx_SubHeader->gameObject()->SetActive(!subheader.empty());
  Tx_SubHeader->SetText(subheader);
  Paint();
}

void Widget_PopupModal::Paint() {
  // Without a theme the template's colours stay. With one, header and subheader share a single
  // text colour.
  if (!WidgetManager::i || !WidgetManager::i->CurrentTheme) return;
  const CustomTheme& theme = *WidgetManager::i->CurrentTheme;
  if (Content)
    if (auto* image = Content->GetComponent<engine::Image>()) image->SetColor(theme.ModalContentColor);
  if (Btn_X)
    if (auto* x = Btn_X->GetComponentInChildren<engine::Image>(true)) x->SetColor(theme.ModalXColor);
  Tx_Header->SetColor(theme.ModalTextColor);
  Tx_SubHeader->SetColor(theme.ModalTextColor);
}

engine::Button* Widget_PopupModal::AddButton(const std::string& text, const std::string& desc,
                                             std::shared_ptr<engine::Sprite> icon) {
  engine::GameObject* copy =
      Content ? engine::Instantiate(modalButtonTemplate, &Content->transform()) : nullptr;
  // A missing Content, a failed copy and a copy without PopupModal_Button all end in the logged
  // error and a null result, which callers must expect.
  auto* choice = copy ? copy->GetComponent<PopupModal_Button>() : nullptr;
  if (!choice) {
    engine::Debug::LogError("Widget_PopupModal - the button template \"" + modalButtonTemplate +
                            "\" is missing");
    return nullptr;
  }
  choice->Setup(text, desc, std::move(icon));
  return choice->Button.get();
}

}  // namespace game
