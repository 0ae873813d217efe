#pragma once
#include <string>

#include "devtools/theme/ThemeFont.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"

namespace game {

// A one-line text entry.
class Widget_InputField final : public engine::Behaviour {
 public:
  engine::Ref<engine::InputField> inputField;

  // Sets the field's text; the theme font is not applied.
  void Setup(const std::string& text, const ThemeFont& themeFont);
  void Paint(const ThemeFont& themeFont);
  void SetText(const std::string& text);
  std::string GetText() const;
};

}  // namespace game
