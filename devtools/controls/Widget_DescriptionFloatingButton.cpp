/*
 * Fills and colours a description with its button, taking colours from the widget manager's
 * current theme. Setup writes the texts first and then paints; without a current theme the texts
 * are still set but the existing colours stay.
 */
#include "devtools/controls/Widget_DescriptionFloatingButton.h"

#include "devtools/widgets/WidgetManager.h"

namespace game {

void Widget_DescriptionFloatingButton::Setup(const std::string& desc, const std::string& voText,
                                             const std::string& btnText) {
  SetText(desc, voText);
  if (Tx_Button) Tx_Button->SetText(btnText);
  Paint();
}

void Widget_DescriptionFloatingButton::SetText(const std::string& desc, const std::string& /*voText*/) {
  if (WidgetManager::i && WidgetManager::i->CurrentTheme)
    Tx_Description->SetColor(WidgetManager::i->CurrentTheme->FontHeaderColorLarge);
  Tx_Description->SetText(desc);
}

// Leaves the description's text colour alone, since SetText applies that one.
void Widget_DescriptionFloatingButton::Paint() {
  if (!WidgetManager::i || !WidgetManager::i->CurrentTheme) return;
  const CustomTheme& theme = *WidgetManager::i->CurrentTheme;
  if (Tx_Button) Tx_Button->face = theme.TextHeaderLargeAccent.Font;
  // All three share one colour, and those that are absent are skipped.
  for (auto* image : {Shadow.get(), Background.get(), DescriptionBackground.get()})
    if (image) image->SetColor(theme.DisplayBlockBackgroundColor);
}

// Overrides the theme with given colours; a later Paint() resets the description background but
// not the text colours.
void Widget_DescriptionFloatingButton::Paint(engine::Color backgroundColor, engine::Color textColor) {
  if (DescriptionBackground) DescriptionBackground->SetColor(backgroundColor);
  Tx_Description->SetColor(textColor);
  if (Tx_SubDescription) Tx_SubDescription->SetColor(textColor);
}

}  // namespace game
