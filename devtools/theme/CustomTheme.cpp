/*
 * Turns the theme's loose fields into the style records that widgets take. Set the fields first
 * and call Build afterwards, because a record is made from the values held at that moment.
 */
#include "devtools/theme/CustomTheme.h"

namespace game {

CustomTheme* CustomTheme::Build() {
  Button = ThemeButton(ButtonMask, ButtonImage, ButtonNeutralColor, ButtonNeutralFontColor,
                       ButtonNeutralOutlineColor, ButtonNormalSize);
  // The keypad style has its own sprite and fill and no mask, but shares the font colour, outline
  // and size.
  KeypadButton = ThemeButton(nullptr, KeypadButtonImage, KeypadButtonColor, ButtonNeutralFontColor,
                             ButtonNeutralOutlineColor, ButtonNormalSize);
  // The three large headers differ in colour only.
  TextHeaderLarge = ThemeFont(FontHeaderLarge, FontHeaderColorLarge, FontHeaderSizeLarge);
  TextHeaderLargeLight = ThemeFont(FontHeaderLarge, AccentDarkColor, FontHeaderSizeLarge);
  TextHeaderLargeAccent = ThemeFont(FontHeaderLarge, FontHeaderLargeColorAccent, FontHeaderSizeLarge);
  TextHeaderMedium = ThemeFont(FontHeaderMedium, FontHeaderColorMedium, FontHeaderSizeMedium);
  TextDescription = ThemeFont(FontDescription, FontDescriptionColor, FontDescriptionSize);
  TextDescriptionInPanel = ThemeFont(FontDescription, FontDescriptionColorInPanel, FontDescriptionSize);
  TextLegal = ThemeFont(FontLegal, FontLegalColor, FontLegalSize);
  return this;
}

}  // namespace game
