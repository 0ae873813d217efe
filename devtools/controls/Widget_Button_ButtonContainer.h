#pragma once
#include <string>

#include "devtools/theme/ThemeButton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// A themed button with its label; its root carries a layout element.
class Widget_Button_ButtonContainer final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Tx_text;
  engine::Ref<engine::Image> Mask;
  // Its image is its graphic; it carries an outline and a layout element.
  engine::Ref<engine::Button> Button;

  engine::Button* Setup(const std::string& text, const ThemeButton& themeButton);
  void Paint(const ThemeButton& themeButton);
  void SetFontSize(float size);
  void SetSize(float width, float height);
};

}  // namespace game
