#pragma once
#include <cstdint>
#include <memory>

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
  // as it is when `opaque`, else blended by its own alpha times `alpha`. False, with nothing
  // drawn, where this SDL's blending was found to differ from ours: the renderer draws it then.
  bool Blit(const SDL_Surface& src, int x, int y, const SDL_Rect& clip, uint8_t alpha, bool opaque);

 private:
  explicit SurfaceBlender(SDL_Surface* target) : target_(target) {}
  // Blends a pattern both ways, every alpha over every kind of pixel; the blits are done here
  // only when each byte matches.
  static bool MatchesTheRenderer();
  SDL_Surface* target_;
  bool blits_ = false;
};

}  // namespace engine
