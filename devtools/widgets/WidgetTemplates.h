#pragma once

namespace game {

class CustomTheme;

// The object templates of the page kit, built in code with the engine's UI elements and
// the game's fonts and art, and the values of its two themes.
class WidgetTemplates {
 public:
  // Registers every template by name; again does nothing.
  static void Register();
  static void PaintMainTheme(CustomTheme& theme);
  static void PaintDarkTheme(CustomTheme& theme);
};

}  // namespace game
