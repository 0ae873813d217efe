/*
 * Finds the font files of the body and display faces, opens them through SDL_ttf one size and
 * style at a time, and measures text with them. The constructor settles only the file paths; a
 * font is opened when a metric, a glyph or the raw handle is first asked for, and then stays
 * cached in its face's object. The free functions at the end all go through one shared object per
 * face, so measuring and any use of the raw handle meet the same open fonts. The caches have no
 * lock, so calls must not overlap between threads.
 */
#include "engine/render/sdl/TtfFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/AssetLocator.h"
#include "engine/core/Font.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Only the game's own copy: the display face must look the same on every machine.
std::string LocateShipped(const char* file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Tried in order: a file under the configured assets path wins over one under the default root.
  std::vector<std::string> roots;
  if (!Application::assetsPath.empty()) roots.push_back(Application::assetsPath);
  roots.push_back(AssetLocator::DefaultRoot());
  for (auto& r : roots) {
    fs::path p = fs::path(r) / "fonts" / file;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

std::string Locate(const char* file) {
  namespace fs = std::filesystem;
  // With an error code passed, a missing or unreadable path counts as not found instead of
  // throwing.
  std::error_code ec;
  if (std::string shipped = LocateShipped(file); !shipped.empty()) return shipped;
  fs::path sys = fs::path("/usr/share/fonts/truetype/dejavu") / file;
  if (fs::is_regular_file(sys, ec)) return sys.string();
  return {};
}

class TtfFont final : public IFont {
 public:
  explicit TtfFont(FontFace face) {
    // When this fails both paths stay empty, so valid() is false and no font is ever opened.
    if (!TTF_WasInit() && TTF_Init() != 0) {
      Debug::LogError(std::string("Font - SDL2_ttf cannot start: ") + TTF_GetError());
      return;
    }
    if (face == FontFace::Display) {
      // One bold file serves both weights: the display face is bold by design.
      for (const char* file : {"Comfortaa-Bold.ttf", "Quicksand-Bold.ttf"}) {
        regular_ = LocateShipped(file);
        if (!regular_.empty()) break;
      }
      if (regular_.empty()) {
        regular_ = Locate("DejaVuSans-Bold.ttf");
        Debug::LogWarning("Font - no display font in assets/fonts; the body font's bold stands in");
      }
      bold_ = regular_;
      return;
    }
    regular_ = Locate("DejaVuSans.ttf");
    bold_ = Locate("DejaVuSans-Bold.ttf");
    if (bold_.empty()) bold_ = regular_;
    if (regular_.empty()) Debug::LogError("Font - DejaVuSans.ttf not found; text has no size");
  }
  ~TtfFont() override {
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(f);
  }
  bool valid() const override { return !regular_.empty(); }

  TTF_Font* At(int size, bool bold, bool italic) {
    if (!valid()) return nullptr;
    size = std::clamp(size, 1, 2000);
    // The two low bits hold the style, so sizes cannot collide: size 20 bold italic gives 80 + 1 +
    // 2 = 83. Clamping comes first, so sizes 0 and 1 share one font.
    int key = size * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).c_str(), size);
    if (!f)
      Debug::LogError(std::string("Font - cannot open: ") + TTF_GetError());
    else {
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
      // The slant is made by SDL_ttf from the upright file; no italic file is looked for.
      if (italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
    }
    // A failed open is stored as null too, so it is logged once per key and not retried.
    fonts_[key] = f;
    return f;
  }
  float Ascent(int size, bool bold) override {
    TTF_Font* f = At(size, bold, false);
    return f ? static_cast<float>(TTF_FontAscent(f)) : size * 0.8f;
  }
  float Descent(int size, bool bold) override {
    TTF_Font* f = At(size, bold, false);
    return f ? static_cast<float>(TTF_FontDescent(f)) : -size * 0.2f;
  }
  float LineHeight(int size, bool bold) override {
    TTF_Font* f = At(size, bold, false);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : size * 1.2f;
  }
  GlyphBox Glyph(char32_t cp, int size, bool bold, bool italic) override {
    // Code point in the low 32 bits, size above it, the style in the top two bits.
    uint64_t key = static_cast<uint64_t>(cp) | (static_cast<uint64_t>(size) << 32) | (bold ? 1ull << 62 : 0) |
                   (italic ? 1ull << 63 : 0);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphBox g;
    TTF_Font* f = At(size, bold, italic);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (f && TTF_GlyphIsProvided32(f, cp) &&
        TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
      g.found = true;
      g.advance = static_cast<float>(adv);
      const std::string letter = EncodeUtf8(cp);
      int w = 0, h = 0;
      TTF_SizeUTF8(f, letter.c_str(), &w, &h);
      // Only ink reaching left of the pen moves the edge: minx -2 gives -2, while minx 3 gives 0.
      g.left = static_cast<float>(std::min(0, minx));
      g.width = static_cast<float>(w);
    } else if (f) {
      // Here found stays false; at size 20 the gap is 10 wide.
      g.advance = size * 0.5f;  // missing glyphs keep their place
      g.width = g.advance;
    }
    glyphs_[key] = g;
    return g;
  }
  std::string FilePath(bool bold) const override { return bold ? bold_ : regular_; }

 private:
  std::string regular_, bold_;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<uint64_t, GlyphBox> glyphs_;
};

TtfFont& Instance(FontFace face) {
  if (face == FontFace::Display) {
    static TtfFont display(FontFace::Display);
    return display;
  }
  static TtfFont body(FontFace::Body);
  return body;
}
}  // namespace

IFont& DefaultFont() { return Instance(FontFace::Body); }
IFont& DisplayFont() { return Instance(FontFace::Display); }
IFont& FontFor(FontFace face) { return Instance(face); }
// The handle still belongs to the cache, which closes it in the destructor, so callers must not
// close it; it is null when no font could be opened.
_TTF_Font* TtfFontAt(int size, bool bold, bool italic, FontFace face) {
  return Instance(face).At(size, bold, italic);
}

}  // namespace engine
