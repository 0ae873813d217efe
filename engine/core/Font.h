#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The box a glyph occupies when drawn at a pixel size, relative to the pen on the baseline.
struct GlyphBox {
  float advance = 0;
  float left = 0;   // left edge of the drawn box from the pen
  float width = 0;  // width of the drawn box
  bool found = false;
};

// Text metrics of the shipped font. One implementation (SDL2_ttf) serves every backend,
// so text lays out the same headless and in the window.
class IFont {
 public:
  virtual ~IFont() = default;
  virtual bool valid() const = 0;
  // Pixel metrics at an integer pixel size.
  virtual float Ascent(int size, bool bold) = 0;   // above the baseline, positive
  virtual float Descent(int size, bool bold) = 0;  // below the baseline, negative
  virtual float LineHeight(int size, bool bold) = 0;
  virtual GlyphBox Glyph(char32_t cp, int size, bool bold, bool italic) = 0;
  virtual std::string FilePath(bool bold) const = 0;
};

// The faces a text can be set in: the body face for running text, the display face (a
// rounded bold sans) for headings and numbers.
enum class FontFace { Body = 0, Display = 1 };

// The shipped body font (assets/fonts/DejaVuSans.ttf, else the system's copy).
IFont& DefaultFont();
// The shipped display font (a rounded bold face in assets/fonts/); the body font's bold
// weight stands in when none is shipped.
IFont& DisplayFont();
IFont& FontFor(FontFace face);

}  // namespace engine
