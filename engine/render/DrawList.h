#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

struct DrawVertex {
  Vector2 position;  // screen pixels, y up
  Color color;
  Vector2 uv;
};

// One textured (or flat) triangle list with an optional clip rect.
struct DrawCommand {
  enum class Source { Flat, Sprite, Glyph };
  Source source = Source::Flat;
  std::shared_ptr<Sprite> sprite;
  char32_t glyph = 0;
  int glyphSize = 0;
  bool bold = false, italic = false;
  int face = 0;  // FontFace of a glyph
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  bool clipped = false;
  Rect clip;
};

// A rectangle of screen pixels, y counted from the top.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  int64_t area() const { return empty() ? 0 : static_cast<int64_t>(w) * h; }
  bool operator==(const PixelRect&) const = default;
};

// What a backend draws to: a window, an offscreen picture, or nothing.
class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  // A whole frame: Begin clears the screen, End shows it.
  virtual void Begin(int width, int height) = 0;
  virtual void Draw(const DrawCommand& command) = 0;
  virtual void End() = 0;
  // A backend that keeps its picture between frames can redraw parts of it: BeginRegion clears
  // one rectangle and limits the draws after it to that rectangle; EndRegions shows them all.
  virtual bool keepsPicture() const { return false; }
  virtual void BeginRegion(const PixelRect& rect) { (void)rect; }
  virtual void EndRegions(const std::vector<PixelRect>& rects) { (void)rects; }
};

}  // namespace engine
