/*
 * Fills a button's label and dresses the button in a theme. Setup sets the text, then calls Paint,
 * which can be called again alone to restyle without touching the text.
 */
#include "devtools/controls/Widget_Button_ButtonContainer.h"

#include "devtools/widgets/WidgetManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Layout.h"

namespace game {

engine::Button* Widget_Button_ButtonContainer::Setup(const std::string& text,
                                                     const ThemeButton& themeButton) {
  Tx_text->SetText(text);
  Paint(themeButton);
  return Button.get();
}

void Widget_Button_ButtonContainer::Paint(const ThemeButton& themeButton) {
  if (Mask) Mask->SetSprite(themeButton.Mask);
  if (auto* image = Button->GetComponent<engine::Image>()) {
    image->SetSprite(themeButton.Image);
    image->SetColor(themeButton.Color);
  }
  // The outline is optional, as are the mask and image; the label is not.
  if (auto* outline = Button->GetComponent<engine::Outline>())
    outline->effectColor = themeButton.OutlineColor;
  Tx_text->SetColor(themeButton.FontColor);
  // The typeface comes from the manager's current theme, not from themeButton; without a current
  // theme the label keeps the one it has.
  if (WidgetManager::i && WidgetManager::i->CurrentTheme)
    Tx_text->face = WidgetManager::i->CurrentTheme->FontHeaderMedium;
}

void Widget_Button_ButtonContainer::SetFontSize(float size) {
  // With auto-sizing on, the size is an upper limit and the label may be drawn smaller.
  Tx_text->enableAutoSizing = true;
  Tx_text->fontSizeMax = size;
}

void Widget_Button_ButtonContainer::SetSize(float width, float height) {
  auto* element = GetComponent<engine::LayoutElement>();
  if (!element) element = gameObject()->AddComponent<engine::LayoutElement>();
  element->preferredWidth = width;
  element->preferredHeight = height;
}

}  // namespace game
