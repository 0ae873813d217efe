/*
 * Clones a named template under the row for each button and sizes the clone through its layout
 * element, with Setup first putting the row's size fields back to 300 x 80.
 */
#include "devtools/widgets/Widget_Row.h"

#include "devtools/controls/Widget_Button_ButtonContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Layout.h"

namespace game {

engine::Button* Widget_Row::Setup(const std::string& text, float /*width*/, float /*height*/) {
  buttonWidth = 300;
  buttonHeight = 80;
  return AddButton(text);
}

engine::Button* Widget_Row::AddButton(const std::string& text) {
  engine::GameObject* copy = engine::Instantiate(rowButtonTemplate, &transform());
  auto* container = copy ? copy->GetComponent<Widget_Button_ButtonContainer>() : nullptr;
  // A clone without the container or its Button ends like a failed clone: the caller gets null and
  // must check for it.
  if (!container || !container->Button) {
    engine::Debug::LogError("Widget_Row - the row button template \"" + rowButtonTemplate + "\" is missing");
    return nullptr;
  }
  container->Tx_text->SetText(text);
  auto* element = container->Button->GetComponent<engine::LayoutElement>();
  if (!element) element = container->Button->gameObject()->AddComponent<engine::LayoutElement>();
  element->preferredWidth = buttonWidth;
  element->preferredHeight = buttonHeight;
  return container->Button.get();
}

}  // namespace game
