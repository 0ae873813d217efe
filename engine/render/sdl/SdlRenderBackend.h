#pragma once
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/sdl/SurfaceBlender.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Color;

namespace engine {

// Draws commands with an SDL renderer (a window's, or a software one on a surface).
class SdlRenderBackend : public IRenderBackend {
 public:
  // `target`: the surface a software renderer draws to, when known (offscreen); faded flat
  // colours and the kept copies of pictures are then blended into it directly.
  // `keepPicture`: the target keeps its pixels from frame to frame (a surface, not a window's
  // swapped buffers), so changed rectangles can be redrawn alone.
  explicit SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* target = nullptr, bool keepPicture = false);
  ~SdlRenderBackend() override;
  void Begin(int width, int height) override;
  void Draw(const DrawCommand& command) override;
  void End() override;
  bool keepsPicture() const override { return keepPicture_; }
  void BeginRegion(const PixelRect& rect) override;
  void EndRegions(const std::vector<PixelRect>& rects) override;
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  bool DrawAsBlits(SDL_Texture* tex, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  // A mesh of quads, each drawn the cheapest way its shape allows.
  bool DrawQuadByQuad(SDL_Texture* tex, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  // A turned rectangle of a picture (a spinning particle) as a blit of that picture turned once
  // and kept; false when the quad is not such a rectangle.
  bool DrawTurnedBlit(SDL_Texture* tex, std::span<const SDL_Vertex> quad);
  void DrawTriangles(SDL_Texture* tex, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  void ApplyClip();
  // The frame's clear, left out when its first picture is opaque and covers the whole screen.
  void ClearNow();
  bool CoversTheScreen(SDL_Texture* tex, std::span<const SDL_Vertex> vertices,
                       std::span<const int> indices) const;
  // A flat colour blended over the target's rect (clipped), with the software renderer's own
  // arithmetic; false when there is no target to write to, and the renderer fills it instead.
  bool BlendFill(const SDL_Rect& rect, const SDL_Color& c);
  // A picture drawn once into a texture of its own (the scaled and turned copies), and its
  // pixels where they are blended here rather than by the renderer.
  struct Copy {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    std::vector<uint16_t> spans;  // of the pixels (SurfaceBlender::Spans)
  };
  // The picture's part at the size drawn, made once it has been drawn at that size twice (so a
  // size that changes every frame, as in a tween, is never kept); null until then.
  const Copy* ScaledCopy(SDL_Texture* tex, int sx, int sy, int sw, int sh, int dw, int dh, int rgb);
  // The same copy made now and not kept; empty when it cannot be made.
  Copy MakeScaledCopy(SDL_Texture* tex, int sx, int sy, int sw, int sh, int dw, int dh, int rgb);
  SDL_Texture* BeginCopy(int width, int height);
  // Ends drawing into the copy begun, keeping its pixels when they are blended here.
  Copy EndCopy(SDL_Texture* made);
  static void Free(Copy& copy);
  // A copy drawn at `at` with the alpha, copied as it is when `opaque`.
  void DrawCopy(const Copy& copy, const SDL_Rect& at, uint8_t alpha, bool opaque);
  SDL_Texture* SpriteTexture(const DrawCommand& c);
  // A picture made in memory (a video's frame), uploaded again when its pixels change.
  SDL_Texture* LiveTexture(const DrawCommand& c);
  // The kept scaled and turned copies of a picture whose pixels changed.
  void ForgetCopiesOf(SDL_Texture* tex);
  SDL_Texture* GlyphTexture(const DrawCommand& c);
  SDL_Renderer* renderer_;
  std::unique_ptr<SurfaceBlender> blender_;
  // The software renderer draws triangles slowly and blits fast; the others need no tricks.
  bool software_ = false;
  int width_ = 0, height_ = 0;
  bool clearPending_ = false;
  // The clip in force: the command's own (a mask's), within the rectangle being redrawn.
  bool clipped_ = false;
  int clip_[4] = {0, 0, 0, 0};
  bool keepPicture_ = false;
  bool inRegion_ = false;
  int region_[4] = {0, 0, 0, 0};
  // Turned pictures by picture, its part (x, y, w, h), the size drawn (rounded), the turn and the
  // tint (0xRRGGBB), which is drawn into the copy: the software renderer tints slowly.
  using TurnedKey = std::tuple<SDL_Texture*, int, int, int, int, int, int, int, int>;
  std::map<TurnedKey, Copy> turned_;
  // Scaled pictures by picture, its part (x, y, w, h), the size drawn and the tint.
  using ScaledKey = std::tuple<SDL_Texture*, int, int, int, int, int, int, int>;
  struct Scaled {
    int uses = 0;
    Copy copy;
  };
  std::map<ScaledKey, Scaled> scaled_;
  std::size_t scaledBytes_ = 0;
  void DropScaled();
  std::map<std::string, SDL_Texture*> sprites_;
  struct Live {
    std::weak_ptr<Sprite> sprite;  // gone: the texture is freed
    SDL_Texture* texture = nullptr;
    uint64_t revision = 0;
    int width = 0, height = 0;
  };
  std::map<std::string, Live> live_;
  std::set<SDL_Texture*> opaque_;
  std::unordered_map<uint64_t, SDL_Texture*> glyphs_;
};

// A picture rendered without any display, saved as PNG.
class OffscreenTarget {
 public:
  // `keepPicture`: draws through Renderer::RenderChanges redraw only what changed on it.
  OffscreenTarget(int width, int height, bool keepPicture = false);
  ~OffscreenTarget();
  bool ok() const { return backend_ != nullptr; }
  IRenderBackend* backend();
  bool SavePng(const std::string& path);
  // RGBA of a pixel, y counted from the top.
  bool ReadPixel(int x, int y, uint8_t rgba[4]) const;
  // The whole picture as RGBA rows from the top.
  bool ReadPixels(std::vector<uint8_t>& rgba) const;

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
