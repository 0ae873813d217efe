#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct SDL_Surface;
struct SDL_Rect;
struct SDL_Color;

namespace engine {

// Drawing into the surface of a software renderer with the renderer's own arithmetic, byte for
// byte, only faster: SDL blends a flat colour over RGBA bytes one pixel at a time through its
// generic path, blends a picture faded by an alpha the same way, and a picture over the screen
// one pixel at a time. The offscreen frame spends most of its time there.
class SurfaceBlender {
 public:
  // Null for a surface whose pixels are not four 8-bit channels, one a byte.
  static std::unique_ptr<SurfaceBlender> For(SDL_Surface* target);

  // A flat colour blended over the part of `area` inside the surface.
  void Fill(const SDL_Rect& area, const SDL_Color& colour);
  // `src` (of the target's format) drawn with its top-left at `x`, `y`, inside `clip`: copied
  // as it is when `opaque`, else blended by its own alpha times `alpha`, only within each row's
  // span of `Spans` when given. False, with nothing drawn, where this SDL's blending was found
  // to differ from ours: the renderer draws it then.
  bool Blit(const SDL_Surface& src, std::span<const uint16_t> spans, int x, int y, const SDL_Rect& clip,
            uint8_t alpha, bool opaque);
  // For each row of a picture, its first pixel that is not clear and the one past its last: a
  // blend leaves the screen under a clear pixel as it is (a turned particle's corners, a
  // glyph's margins), so nothing outside needs reading.
  static std::vector<uint16_t> Spans(const SDL_Surface& src);

 private:
  explicit SurfaceBlender(SDL_Surface* target) : target_(target) {}
  // Blends a pattern both ways, every alpha over every kind of pixel; the blits are done here
  // only when each byte matches.
  static bool MatchesTheRenderer();
  SDL_Surface* target_;
  bool blits_ = false;
};

}  // namespace engine
