/*
 * Bundles a custom theme's loose sprites, colours, faces and sizes into its button and text
 * styles.
 */
#include "devtools/theme/UiSystem.h"

namespace game {

// The styles are copies, so a loose field changed later shows in them after another Build. Returns
// itself so that calls can be chained.
UiSystem::CustomTheme* UiSystem::CustomTheme::Build() {
  Button = ThemeButton(ButtonNeutralMask, ButtonImage, ButtonNeutralColor, ButtonNeutralFontColor,
                       ButtonNeutralOutlineColor, ButtonNormalSize);
  TextHeaderLarge = ThemeFont(FontHeaderLarge, FontHeaderColorLarge, FontHeaderSizeLarge);
  TextHeaderLargeAccent = ThemeFont(FontHeaderLarge, FontHeaderLargeColorAccent, FontHeaderSizeLarge);
  TextHeaderMedium = ThemeFont(FontHeaderMedium, FontHeaderColorMedium, FontHeaderSizeMedium);
  TextDescription = ThemeFont(FontDescription, FontDescriptionColor, FontDescriptionSize);
  TextDescriptionInPanel = ThemeFont(FontDescription, FontDescriptionColorInPanel, FontDescriptionSize);
  TextLegal = ThemeFont(FontLegal, FontLegalColor, FontLegalSize);
  return this;
}

}  // namespace game
