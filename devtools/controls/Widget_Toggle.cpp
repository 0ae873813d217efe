/*
 * Writes the label's text and paints it with the theme's face, colour and size; Tx must be set
 * beforehand.
 */
#include "devtools/controls/Widget_Toggle.h"

namespace game {

void Widget_Toggle::Setup(const std::string& text, const ThemeFont& themeFont) {
  Tx->SetText(text);
  Paint(themeFont);
}

void Widget_Toggle::Paint(const ThemeFont& themeFont) {
  Tx->face = themeFont.Font;
  Tx->SetColor(themeFont.Color);
  Tx->SetFontSize(static_cast<float>(themeFont.Size));
}

}  // namespace game
