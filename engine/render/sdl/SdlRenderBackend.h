#pragma once
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

// Draws commands with an SDL renderer (a window's, or a software one on a surface).
class SdlRenderBackend : public IRenderBackend {
 public:
  explicit SdlRenderBackend(SDL_Renderer* renderer);
  ~SdlRenderBackend() override;
  void Begin(int width, int height) override;
  void Draw(const DrawCommand& command) override;
  void End() override {}
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  bool DrawAsBlits(SDL_Texture* tex, const std::vector<SDL_Vertex>& vertices,
                   const std::vector<int>& indices);
  SDL_Texture* SpriteTexture(const DrawCommand& c);
  SDL_Texture* GlyphTexture(const DrawCommand& c);
  SDL_Renderer* renderer_;
  int height_ = 0;
  std::map<std::string, SDL_Texture*> sprites_;
  std::set<SDL_Texture*> opaque_;
  std::unordered_map<uint64_t, SDL_Texture*> glyphs_;
};

// A picture rendered without any display, saved as PNG.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  bool ok() const { return backend_ != nullptr; }
  IRenderBackend* backend();
  bool SavePng(const std::string& path);
  // RGBA of a pixel, y counted from the top.
  bool ReadPixel(int x, int y, uint8_t rgba[4]) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlRenderBackend* backend_ = nullptr;
};

// A PNG read back into memory (tests check screenshots with it).
struct PngPixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  static bool Load(const std::string& path, PngPixels& out);
  // RGBA at x, y from the top-left.
  const uint8_t* At(int x, int y) const { return &rgba[static_cast<size_t>((y * width + x) * 4)]; }
};

}  // namespace engine
