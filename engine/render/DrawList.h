#pragma once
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

// What a backend draws to: a window, an offscreen picture, or nothing.
class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;
  virtual void Begin(int width, int height) = 0;
  virtual void Draw(const DrawCommand& command) = 0;
  virtual void End() = 0;
};

}  // namespace engine
