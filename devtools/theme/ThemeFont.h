#pragma once
#include "engine/core/Font.h"
#include "engine/core/Math.h"

namespace game {

// A text style of a theme: face, colour and size.
struct ThemeFont {
  engine::FontFace Font = engine::FontFace::Body;
  engine::Color Color{0, 0, 0, 0};
  int Size = 0;
  // Never set: all components 0.
  engine::Color BackgroundColor{0, 0, 0, 0};

  ThemeFont() = default;
  ThemeFont(engine::FontFace font, engine::Color color, int size) : Font(font), Color(color), Size(size) {}
};

}  // namespace game
