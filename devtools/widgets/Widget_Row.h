#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Selectable.h"

namespace game {

// A horizontal row of plain buttons.
class Widget_Row final : public engine::Behaviour {
 public:
  // The template of a row button (it carries a `Widget_Button_ButtonContainer`).
  std::string rowButtonTemplate = "Widget_Button";
  float buttonWidth = 300;
  float buttonHeight = 80;

  // Every row button is 300 x 80: the width and height given are not applied.
  engine::Button* Setup(const std::string& text, float width, float height);
  // A row button with that label at the row's button size, without a theme style.
  engine::Button* AddButton(const std::string& text);
};

}  // namespace game
