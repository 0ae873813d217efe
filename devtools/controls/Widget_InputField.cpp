/*
 * Passes text to and from the input field. Reading gives an empty string when there is no field,
 * but writing needs one.
 */
#include "devtools/controls/Widget_InputField.h"

namespace game {

void Widget_InputField::Setup(const std::string& text, const ThemeFont& /*themeFont*/) { SetText(text); }

void Widget_InputField::Paint(const ThemeFont& /*themeFont*/) {}

void Widget_InputField::SetText(const std::string& text) { inputField->SetText(text); }

std::string Widget_InputField::GetText() const { return inputField ? inputField->text() : std::string(); }

}  // namespace game
