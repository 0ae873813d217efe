/*
 * Writes a pill's text and colours, and optionally its width. Background and Tx_Text must be set
 * beforehand, as neither is tested.
 */
#include "devtools/popups/PillText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"

namespace game {

void PillText::Setup(const std::string& text, engine::Color textColor, engine::Color backgroundColor,
                     float width) {
  Setup(text, textColor, backgroundColor);
  // Reuses the layout element if there is one; the overload without a width leaves an earlier
  // width standing.
  auto* e = Background->GetComponent<engine::LayoutElement>();
  if (!e) e = Background->gameObject()->AddComponent<engine::LayoutElement>();
  e->preferredWidth = width;
}

void PillText::Setup(const std::string& text, engine::Color textColor, engine::Color backgroundColor) {
  Tx_Text->SetText(text);
  Tx_Text->SetColor(textColor);
  Background->SetColor(backgroundColor);
}

}  // namespace game
