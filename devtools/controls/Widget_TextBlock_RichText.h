#pragma once
#include <string>

#include "devtools/theme/ThemeFont.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// A rich text, with inline texts that can be tapped.
class Widget_TextBlock_RichText final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Tx;
  // The template of an inline text (an object with a rich text).
  std::string inlineTextTemplate = "Widget_InlineText";

  Widget_TextBlock_RichText* Setup(const std::string& text, engine::TextAnchor align,
                                   const ThemeFont& themeFont);
  Widget_TextBlock_RichText* Setup(const std::string& text, const ThemeFont& themeFont);
  // Colour and size from the theme; the face stays.
  void Paint(engine::Text* tx, const ThemeFont& themeFont);
  engine::Button* AddTextInlineButton(const std::string& text, engine::TextAnchor align,
                                      const ThemeFont& themeFont);
};

}  // namespace game
