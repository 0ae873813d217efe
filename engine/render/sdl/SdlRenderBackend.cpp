#include "engine/render/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/TtfFont.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }
// The two triangles of the quad of corners b .. b + 3, in either order the meshes write them.
bool QuadIndices(const int* ix, int b) {
  return ix[0] == b && ix[1] == b + 1 && ix[2] == b + 2 &&
         ((ix[3] == b && ix[4] == b + 2 && ix[5] == b + 3) ||
          (ix[3] == b + 2 && ix[4] == b + 3 && ix[5] == b));
}
void InitImage() {
  static bool done = false;
  if (!done) {
    IMG_Init(IMG_INIT_PNG);
    done = true;
  }
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* target, bool keepPicture)
    : renderer_(renderer), keepPicture_(keepPicture) {
  InitImage();
  SDL_RendererInfo info{};
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (software_) blender_ = SurfaceBlender::For(target);
}

SdlRenderBackend::~SdlRenderBackend() {
  DropScaled();
  for (auto& [k, t] : turned_) Free(t);
  for (auto& [k, t] : sprites_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [k, l] : live_)
    if (l.texture) SDL_DestroyTexture(l.texture);
  for (auto& [k, t] : glyphs_)
    if (t) SDL_DestroyTexture(t);
}

void SdlRenderBackend::Begin(int, int) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  width_ = w;
  height_ = h;
  clipped_ = false;
  inRegion_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  clearPending_ = true;
  // Pictures made in memory that nothing holds any more.
  for (auto it = live_.begin(); it != live_.end();) {
    if (!it->second.sprite.expired()) {
      ++it;
      continue;
    }
    if (it->second.texture) {
      ForgetCopiesOf(it->second.texture);
      opaque_.erase(it->second.texture);
      SDL_DestroyTexture(it->second.texture);
    }
    it = live_.erase(it);
  }
}

void SdlRenderBackend::End() {
  if (clearPending_) ClearNow();
}

void SdlRenderBackend::BeginRegion(const PixelRect& rect) {
  if (!inRegion_) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    width_ = w;
    height_ = h;
  }
  inRegion_ = true;
  clearPending_ = false;
  region_[0] = rect.x, region_[1] = rect.y, region_[2] = rect.w, region_[3] = rect.h;
  // The clear colour over the rectangle, as a whole frame's clear writes it.
  const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderSetClipRect(renderer_, &r);
  const Color c = Renderer::clearColor;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  SDL_RenderFillRect(renderer_, &r);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  clipped_ = true;
  std::copy(region_, region_ + 4, clip_);
}

void SdlRenderBackend::EndRegions(const std::vector<PixelRect>&) {
  inRegion_ = false;
  clipped_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
}

void SdlRenderBackend::ClearNow() {
  clearPending_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  Color c = Renderer::clearColor;
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  SDL_RenderClear(renderer_);
  ApplyClip();
}

// A background picture drawn over everything: clearing first would only write the screen twice
// (and, in the software renderer, push it out of the cache before the frame's blending reads it).
bool SdlRenderBackend::CoversTheScreen(SDL_Texture* tex, std::span<const SDL_Vertex> v,
                                       std::span<const int> indices) const {
  if (!software_ || !tex || clipped_ || !opaque_.count(tex) || v.size() != 4 || indices.size() != 6 ||
      !QuadIndices(indices.data(), 0))
    return false;
  // Corners: bottom-left, top-left, top-right, bottom-right; upright, one opaque colour.
  const SDL_Vertex &bl = v[0], &tl = v[1], &tr = v[2], &br = v[3];
  for (const SDL_Vertex* p : {&tl, &tr, &br})
    if (p->color.r != bl.color.r || p->color.g != bl.color.g || p->color.b != bl.color.b || p->color.a != 255)
      return false;
  if (bl.color.a != 255 || bl.position.x != tl.position.x || tr.position.x != br.position.x ||
      tl.position.y != tr.position.y || bl.position.y != br.position.y || bl.tex_coord.x != tl.tex_coord.x ||
      tr.tex_coord.x != br.tex_coord.x || tl.tex_coord.y != tr.tex_coord.y ||
      bl.tex_coord.y != br.tex_coord.y)
    return false;
  // Not mirrored, and a part of the picture at least a pixel each way.
  if (!(tr.position.x > bl.position.x && bl.position.y > tr.position.y && tr.tex_coord.x > bl.tex_coord.x &&
        bl.tex_coord.y > tr.tex_coord.y))
    return false;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
  if (std::lround((tr.tex_coord.x - bl.tex_coord.x) * static_cast<float>(tw)) <= 0 ||
      std::lround((bl.tex_coord.y - tr.tex_coord.y) * static_cast<float>(th)) <= 0)
    return false;
  return std::round(bl.position.x) <= 0 && std::round(tr.position.y) <= 0 &&
         std::round(tr.position.x) >= static_cast<float>(width_) &&
         std::round(bl.position.y) >= static_cast<float>(height_);
}

SDL_Texture* SdlRenderBackend::LiveTexture(const DrawCommand& c) {
  const Sprite& sprite = *c.sprite;
  const int w = sprite.width, h = sprite.height;
  if (w <= 0 || h <= 0 || sprite.pixels->size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
    return nullptr;
  Live& live = live_[sprite.path];
  live.sprite = c.sprite;
  if (live.texture && live.revision == sprite.revision) return live.texture;
  if (live.texture && (live.width != w || live.height != h)) {
    ForgetCopiesOf(live.texture);
    opaque_.erase(live.texture);
    SDL_DestroyTexture(live.texture);
    live.texture = nullptr;
  }
  if (!live.texture) {
    live.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!live.texture) return nullptr;
    live.width = w;
    live.height = h;
    SDL_SetTextureBlendMode(live.texture, SDL_BLENDMODE_BLEND);
    opaque_.insert(live.texture);  // a video's frames are opaque
  } else {
    ForgetCopiesOf(live.texture);
  }
  SDL_UpdateTexture(live.texture, nullptr, sprite.pixels->data(), w * 4);
  live.revision = sprite.revision;
  return live.texture;
}

void SdlRenderBackend::ForgetCopiesOf(SDL_Texture* tex) {
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (std::get<0>(it->first) != tex) {
      ++it;
      continue;
    }
    if (it->second.copy.texture) {
      const std::size_t bytes = static_cast<std::size_t>(std::get<5>(it->first)) *
                                static_cast<std::size_t>(std::get<6>(it->first)) * (blender_ ? 8 : 4);
      scaledBytes_ -= std::min(scaledBytes_, bytes);
    }
    Free(it->second.copy);
    it = scaled_.erase(it);
  }
  for (auto it = turned_.begin(); it != turned_.end();) {
    if (std::get<0>(it->first) != tex) {
      ++it;
      continue;
    }
    Free(it->second);
    it = turned_.erase(it);
  }
}

SDL_Texture* SdlRenderBackend::SpriteTexture(const DrawCommand& c) {
  if (!c.sprite) return nullptr;
  if (c.sprite->pixels) return LiveTexture(c);
  auto it = sprites_.find(c.sprite->path);
  if (it != sprites_.end()) return it->second;
  SDL_Texture* tex = nullptr;
  if (SDL_Surface* s = IMG_Load(c.sprite->path.c_str())) {
    // Every picture as 32-bit RGBA whatever its file holds (grey, palette, RGB): the software
    // renderer's geometry path does not cope with every pixel format.
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
      tex = SDL_CreateTextureFromSurface(renderer_, rgba);
      SDL_FreeSurface(rgba);
    }
    // A picture without transparency is copied, not blended, while drawn fully opaque.
    if (tex && !SDL_ISPIXELFORMAT_ALPHA(s->format->format) && !s->format->palette) opaque_.insert(tex);
    SDL_FreeSurface(s);
  }
  if (!tex)
    Debug::LogWarning("Render - cannot load sprite " + c.sprite->path + "; drawn as its colour");
  else
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  sprites_[c.sprite->path] = tex;
  return tex;
}

SDL_Texture* SdlRenderBackend::GlyphTexture(const DrawCommand& c) {
  int size = std::clamp(c.glyphSize, 1, 1000);
  const FontFace face = c.face == 1 ? FontFace::Display : FontFace::Body;
  uint64_t key = static_cast<uint64_t>(c.glyph) | (static_cast<uint64_t>(size) << 32) |
                 (c.face == 1 ? 1ull << 61 : 0) | (c.bold ? 1ull << 62 : 0) | (c.italic ? 1ull << 63 : 0);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  SDL_Texture* tex = nullptr;
  if (TTF_Font* f = TtfFontAt(size, c.bold, c.italic, face)) {
    if (SDL_Surface* s =
            TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c.glyph), SDL_Color{255, 255, 255, 255})) {
      tex = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
      if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
  }
  glyphs_[key] = tex;
  return tex;
}

void SdlRenderBackend::Draw(const DrawCommand& c) {
  if (c.vertices.empty()) return;
  SDL_Texture* tex = nullptr;
  if (c.source == DrawCommand::Source::Sprite)
    tex = SpriteTexture(c);
  else if (c.source == DrawCommand::Source::Glyph) {
    tex = GlyphTexture(c);
    if (!tex) return;  // a glyph the font lacks draws nothing
  }
  int own[4] = {0, 0, width_, height_};
  if (c.clipped) {
    int x0 = static_cast<int>(std::lround(c.clip.xMin())), x1 = static_cast<int>(std::lround(c.clip.xMax()));
    int y0 = static_cast<int>(std::lround(height_ - c.clip.yMax())),
        y1 = static_cast<int>(std::lround(height_ - c.clip.yMin()));
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
    own[0] = x0, own[1] = y0, own[2] = x1 - x0, own[3] = y1 - y0;
  }
  clipped_ = c.clipped || inRegion_;
  if (inRegion_) {
    // The command's own clip (a mask's) within the rectangle being redrawn.
    SDL_Rect area{region_[0], region_[1], region_[2], region_[3]};
    const SDL_Rect mask{own[0], own[1], own[2], own[3]};
    if (c.clipped && !SDL_IntersectRect(&area, &mask, &area)) return;
    clip_[0] = area.x, clip_[1] = area.y, clip_[2] = area.w, clip_[3] = area.h;
  } else if (c.clipped) {
    std::copy(own, own + 4, clip_);
  }
  ApplyClip();
  std::vector<SDL_Vertex> verts;
  verts.reserve(c.vertices.size());
  for (const DrawVertex& v : c.vertices) {
    SDL_Vertex s;
    s.position = {v.position.x, static_cast<float>(height_) - v.position.y};
    s.color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
    s.tex_coord = {v.uv.x, 1.f - v.uv.y};
    verts.push_back(s);
  }
  if (clearPending_ && !CoversTheScreen(tex, verts, c.indices)) ClearNow();
  clearPending_ = false;
  if (DrawAsBlits(tex, verts, c.indices)) return;
  if (software_ && tex && DrawQuadByQuad(tex, verts, c.indices)) return;
  DrawTriangles(tex, verts, c.indices);
}

SDL_Texture* SdlRenderBackend::BeginCopy(int width, int height) {
  SDL_Texture* made =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!made) return nullptr;
  if (SDL_SetRenderTarget(renderer_, made) != 0) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  return made;
}

SdlRenderBackend::Copy SdlRenderBackend::EndCopy(SDL_Texture* made) {
  Copy copy{made, nullptr};
  if (blender_) {
    int w = 0, h = 0;
    SDL_QueryTexture(made, nullptr, nullptr, &w, &h);
    copy.pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (copy.pixels && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, copy.pixels->pixels,
                                            copy.pixels->pitch) != 0) {
      SDL_FreeSurface(copy.pixels);
      copy.pixels = nullptr;
    }
    if (copy.pixels) copy.spans = SurfaceBlender::Spans(*copy.pixels);
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ApplyClip();
  return copy;
}

void SdlRenderBackend::Free(Copy& copy) {
  if (copy.texture) SDL_DestroyTexture(copy.texture);
  if (copy.pixels) SDL_FreeSurface(copy.pixels);
  copy = {};
}

void SdlRenderBackend::DrawCopy(const Copy& copy, const SDL_Rect& at, uint8_t alpha, bool opaque) {
  if (copy.pixels && !SDL_GetRenderTarget(renderer_)) {
    const SDL_Rect clip =
        clipped_ ? SDL_Rect{clip_[0], clip_[1], clip_[2], clip_[3]} : SDL_Rect{0, 0, width_, height_};
    SDL_RenderFlush(renderer_);  // what is queued lies beneath
    if (blender_->Blit(*copy.pixels, copy.spans, at.x, at.y, clip, alpha, opaque)) return;
  }
  SDL_SetTextureAlphaMod(copy.texture, alpha);
  SDL_SetTextureBlendMode(copy.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer_, copy.texture, nullptr, &at);
}

const SdlRenderBackend::Copy* SdlRenderBackend::ScaledCopy(SDL_Texture* tex, int sx, int sy, int sw, int sh,
                                                           int dw, int dh, int rgb) {
  if (dw <= 0 || dh <= 0 || dw > 4096 || dh > 4096) return nullptr;
  // Bounded: a screen's worth of pictures many times over, and the sizes seen once.
  constexpr std::size_t kMaxBytes = std::size_t{96} << 20, kMaxEntries = 8192;
  // Twice over where the pixels are kept beside the texture.
  const std::size_t bytes = static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh) * (blender_ ? 8 : 4);
  if (scaledBytes_ + bytes > kMaxBytes || scaled_.size() >= kMaxEntries) DropScaled();
  Scaled& entry = scaled_[ScaledKey{tex, sx, sy, sw, sh, dw, dh, rgb}];
  if (entry.copy.texture) return &entry.copy;
  if (++entry.uses < 2) return nullptr;
  entry.copy = MakeScaledCopy(tex, sx, sy, sw, sh, dw, dh, rgb);
  if (!entry.copy.texture) {
    entry.uses = -1000000;  // cannot be made: drawn scaled from now on
    return nullptr;
  }
  scaledBytes_ += bytes;
  return &entry.copy;
}

SdlRenderBackend::Copy SdlRenderBackend::MakeScaledCopy(SDL_Texture* tex, int sx, int sy, int sw, int sh,
                                                        int dw, int dh, int rgb) {
  SDL_Texture* made = BeginCopy(dw, dh);
  if (!made) return {};
  // The same nearest-pixel scaling and tint the direct blit does, with the picture's own alpha.
  const SDL_Rect src{sx, sy, sw, sh};
  SDL_SetTextureColorMod(tex, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                         static_cast<Uint8>(rgb));
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, tex, &src, nullptr);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return EndCopy(made);
}

void SdlRenderBackend::DropScaled() {
  for (auto& [k, e] : scaled_) Free(e.copy);
  scaled_.clear();
  scaledBytes_ = 0;
}

void SdlRenderBackend::ApplyClip() {
  if (clipped_) {
    SDL_Rect r{clip_[0], clip_[1], clip_[2], clip_[3]};
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

// The renderer blends a flat colour over a surface of this byte order pixel by pixel through its
// generic path (several times slower than a blit): a screen-wide fade, such as a tutorial's mask,
// cost more than the rest of the frame. The blender does the same sums, many pixels at a time.
bool SdlRenderBackend::BlendFill(const SDL_Rect& rect, const SDL_Color& c) {
  if (!blender_ || SDL_GetRenderTarget(renderer_)) return false;
  SDL_Rect area = rect;
  if (clipped_) {
    const SDL_Rect clip{clip_[0], clip_[1], clip_[2], clip_[3]};
    if (!SDL_IntersectRect(&area, &clip, &area)) return true;
  }
  SDL_RenderFlush(renderer_);  // what is queued lies beneath
  blender_->Fill(area, c);
  return true;
}

void SdlRenderBackend::DrawTriangles(SDL_Texture* tex, std::span<const SDL_Vertex> verts,
                                     std::span<const int> source) {
  if (verts.empty()) return;
  // Every triangle wound the same way on screen: SDL 2.26's software renderer crashes when it
  // scales a large picture down through triangles wound the other way.
  std::vector<int> indices(source.begin(), source.end());
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const auto at = [&](std::size_t k) -> const SDL_FPoint& {
      return verts[static_cast<std::size_t>(std::clamp(indices[k], 0, static_cast<int>(verts.size()) - 1))]
          .position;
    };
    const SDL_FPoint &a = at(i), &b = at(i + 1), &d = at(i + 2);
    if ((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x) > 0) std::swap(indices[i + 1], indices[i + 2]);
  }
  SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

bool SdlRenderBackend::DrawQuadByQuad(SDL_Texture* tex, std::span<const SDL_Vertex> v,
                                      std::span<const int> indices) {
  const std::size_t quads = v.size() / 4;
  if (quads == 0 || v.size() != quads * 4 || indices.size() != quads * 6) return false;
  for (std::size_t q = 0; q < quads; ++q) {
    const int b = static_cast<int>(q * 4);
    const int* ix = &indices[q * 6];
    if (!QuadIndices(ix, b)) return false;
  }
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (std::size_t q = 0; q < quads; ++q) {
    std::span<const SDL_Vertex> quad = v.subspan(q * 4, 4);
    if (DrawAsBlits(tex, quad, kQuad) || DrawTurnedBlit(tex, quad)) continue;
    DrawTriangles(tex, quad, kQuad);
  }
  return true;
}

bool SdlRenderBackend::DrawTurnedBlit(SDL_Texture* tex, std::span<const SDL_Vertex> quad) {
  // Corners: bottom-left, top-left, top-right, bottom-right (y down on the screen).
  const SDL_Vertex &bl = quad[0], &tl = quad[1], &tr = quad[2], &br = quad[3];
  const auto same = [](const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  if (!same(bl.color, tl.color) || !same(bl.color, tr.color) || !same(bl.color, br.color)) return false;
  if (bl.color.a == 0) return true;
  if (bl.tex_coord.x != tl.tex_coord.x || tr.tex_coord.x != br.tex_coord.x ||
      tl.tex_coord.y != tr.tex_coord.y || bl.tex_coord.y != br.tex_coord.y)
    return false;
  const float u0 = bl.tex_coord.x, u1 = tr.tex_coord.x, vTop = tl.tex_coord.y, vBottom = bl.tex_coord.y;
  if (!(u0 < u1) || !(vTop < vBottom)) return false;  // a mirrored part: the triangles draw it
  const float wx = br.position.x - bl.position.x, wy = br.position.y - bl.position.y;
  const float hx = tl.position.x - bl.position.x, hy = tl.position.y - bl.position.y;
  const float w = std::hypot(wx, wy), h = std::hypot(hx, hy);
  if (w < 1 || h < 1 || w > 512 || h > 512) return false;
  // A rectangle, not mirrored: the top is a quarter turn from the bottom edge, towards the top.
  if (std::fabs(wx * hx + wy * hy) > 0.02f * w * h || wx * hy - wy * hx >= 0) return false;
  if (std::fabs(bl.position.x + wx + hx - tr.position.x) > 0.5f ||
      std::fabs(bl.position.y + wy + hy - tr.position.y) > 0.5f)
    return false;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
  const int sx = static_cast<int>(std::lround(u0 * static_cast<float>(tw)));
  const int sy = static_cast<int>(std::lround(vTop * static_cast<float>(th)));
  const int sw = static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw)));
  const int sh = static_cast<int>(std::lround((vBottom - vTop) * static_cast<float>(th)));
  if (sw <= 0 || sh <= 0) return false;

  // 64 turns and sizes rounded to 2 pixels, drawn at that size: the software renderer blits a
  // picture of its own size fast, and slowly when it scales or tints it on the way. A burst of
  // confetti needs a few hundred.
  constexpr int kTurns = 64, kStep = 2;
  constexpr float kTau = 6.2831853f;
  int turn = static_cast<int>(std::lround(std::atan2(wy, wx) / kTau * kTurns)) % kTurns;
  if (turn < 0) turn += kTurns;
  const int rw = std::max(kStep, static_cast<int>(std::lround(w / kStep)) * kStep);
  const int rh = std::max(kStep, static_cast<int>(std::lround(h / kStep)) * kStep);
  const float angle = static_cast<float>(turn) * kTau / kTurns;
  const float cs = std::cos(angle), sn = std::sin(angle);
  const int bw = static_cast<int>(std::ceil(std::fabs(cs) * rw + std::fabs(sn) * rh)) + 2;
  const int bh = static_cast<int>(std::ceil(std::fabs(sn) * rw + std::fabs(cs) * rh)) + 2;
  const SDL_Color tint{bl.color.r, bl.color.g, bl.color.b, 255};
  const TurnedKey key{tex, sx, sy, sw, sh, rw, rh, turn, (tint.r << 16) | (tint.g << 8) | tint.b};
  auto it = turned_.find(key);
  if (it == turned_.end()) {
    if (turned_.size() >= 3072) {  // bounded: start over rather than grow without end
      for (auto& [k, t] : turned_) Free(t);
      turned_.clear();
    }
    Copy kept;
    SDL_Texture* made = BeginCopy(bw, bh);
    if (made) {
      // The picture turned about the middle, copied as it is (its own alpha, no blending).
      const float cx = static_cast<float>(bw) / 2, cy = static_cast<float>(bh) / 2;
      const float ax = cs * rw / 2, ay = sn * rw / 2;   // half the bottom edge
      const float bx = sn * rh / 2, by = -cs * rh / 2;  // half the left edge, towards the top

      const float fu0 = static_cast<float>(sx) / tw, fu1 = static_cast<float>(sx + sw) / tw;
      const float fv0 = static_cast<float>(sy) / th, fv1 = static_cast<float>(sy + sh) / th;
      const SDL_Vertex corners[4] = {{{cx - ax - bx, cy - ay - by}, tint, {fu0, fv1}},
                                     {{cx - ax + bx, cy - ay + by}, tint, {fu0, fv0}},
                                     {{cx + ax + bx, cy + ay + by}, tint, {fu1, fv0}},
                                     {{cx + ax - bx, cy + ay - by}, tint, {fu1, fv1}}};
      static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
      DrawTriangles(tex, corners, kQuad);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      kept = EndCopy(made);
    }
    it = turned_.emplace(key, kept).first;
  }
  if (!it->second.texture) return false;
  const float mx = (bl.position.x + tr.position.x) / 2, my = (bl.position.y + tr.position.y) / 2;
  const SDL_Rect dst{static_cast<int>(std::lround(mx - static_cast<float>(bw) / 2)),
                     static_cast<int>(std::lround(my - static_cast<float>(bh) / 2)), bw, bh};
  DrawCopy(it->second, dst, bl.color.a, false);
  return true;
}

// Quads that stand upright on the screen in one colour each (pictures, panels, glyphs: nearly
// everything the UI draws) go as blits and filled rects, which the software renderer does many
// times faster than triangles. Anything turned or shaded falls to the triangles.
bool SdlRenderBackend::DrawAsBlits(SDL_Texture* tex, std::span<const SDL_Vertex> v,
                                   std::span<const int> indices) {
  const std::size_t quads = v.size() / 4;
  if (quads == 0 || v.size() != quads * 4 || indices.size() != quads * 6) return false;
  auto same = [](const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  for (std::size_t q = 0; q < quads; ++q) {
    const int b = static_cast<int>(q * 4);
    const int* ix = &indices[q * 6];
    if (!QuadIndices(ix, b)) return false;
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const SDL_Vertex *bl = &v[q * 4], *tl = bl + 1, *tr = bl + 2, *br = bl + 3;
    if (bl->position.x != tl->position.x || tr->position.x != br->position.x ||
        tl->position.y != tr->position.y || bl->position.y != br->position.y)
      return false;
    if (bl->tex_coord.x != tl->tex_coord.x || tr->tex_coord.x != br->tex_coord.x ||
        tl->tex_coord.y != tr->tex_coord.y || bl->tex_coord.y != br->tex_coord.y)
      return false;
    if (!same(bl->color, tl->color) || !same(bl->color, tr->color) || !same(bl->color, br->color))
      return false;
  }
  int tw = 0, th = 0;
  if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
  for (std::size_t q = 0; q < quads; ++q) {
    const SDL_Vertex *bl = &v[q * 4], *tr = bl + 2;
    const SDL_Color c = bl->color;
    if (c.a == 0) continue;
    // Edges snapped to whole pixels, so the quads of a sliced picture meet without a seam.
    const float x0 = std::round(std::min(bl->position.x, tr->position.x));
    const float x1 = std::round(std::max(bl->position.x, tr->position.x));
    const float y0 = std::round(std::min(bl->position.y, tr->position.y));
    const float y1 = std::round(std::max(bl->position.y, tr->position.y));
    if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (!tex) {
      const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                        static_cast<int>(dst.h)};
      if (c.a < 255 && BlendFill(at, c)) continue;
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &dst);
      continue;
    }
    // The picture's part between the corners' coordinates, mirrored where they run backwards.
    const float u0 = bl->tex_coord.x, u1 = tr->tex_coord.x, vTop = tr->tex_coord.y, vBottom = bl->tex_coord.y;
    const bool mirrorX = (u1 < u0) != (tr->position.x < bl->position.x);
    const bool mirrorY = (vBottom < vTop) != (bl->position.y < tr->position.y);
    const float su = std::min(u0, u1) * static_cast<float>(tw),
                sv = std::min(vTop, vBottom) * static_cast<float>(th);
    SDL_Rect src{static_cast<int>(std::lround(su)), static_cast<int>(std::lround(sv)),
                 static_cast<int>(std::lround(std::fabs(u1 - u0) * static_cast<float>(tw))),
                 static_cast<int>(std::lround(std::fabs(vBottom - vTop) * static_cast<float>(th)))};
    if (src.w <= 0 || src.h <= 0) continue;
    const bool opaque = c.a == 255 && opaque_.count(tex);
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
    // A scaled picture is always drawn from a copy at the size drawn, kept or made for this draw
    // alone: the renderer's own scaled blit samples the picture a pixel off the copy's scaling,
    // and afresh wherever a clip cuts it, so a picture would move when it switched to its copy
    // or was redrawn in part. Copied, it looks the same whichever way and whatever part is drawn.
    if (software_ && flip == 0 && (src.w != dw || src.h != dh) && dw <= 4096 && dh <= 4096) {
      const int rgb = (c.r << 16) | (c.g << 8) | c.b;
      const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), dw, dh};
      if (const Copy* copy = ScaledCopy(tex, src.x, src.y, src.w, src.h, dw, dh, rgb)) {
        DrawCopy(*copy, at, c.a, opaque);
        continue;
      }
      Copy once = MakeScaledCopy(tex, src.x, src.y, src.w, src.h, dw, dh, rgb);
      if (once.texture) {
        DrawCopy(once, at, c.a, opaque);
        Free(once);
        continue;
      }
    }
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  return true;
}

OffscreenTarget::OffscreenTarget(int width, int height, bool keepPicture) {
  surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    Debug::LogError(std::string("Render - cannot make an offscreen surface: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Debug::LogError(std::string("Render - no software renderer: ") + SDL_GetError());
    return;
  }
  backend_ = new SdlRenderBackend(renderer_, surface_, keepPicture);
}

OffscreenTarget::~OffscreenTarget() {
  delete backend_;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

IRenderBackend* OffscreenTarget::backend() { return backend_; }

bool OffscreenTarget::SavePng(const std::string& path) {
  if (!surface_) return false;
  SDL_RenderFlush(renderer_);
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    Debug::LogError("Render - cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

bool OffscreenTarget::ReadPixel(int x, int y, uint8_t rgba[4]) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return false;
  SDL_RenderFlush(renderer_);
  const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  Uint8 r, g, b, a;
  SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), surface_->format, &r, &g, &b, &a);
  rgba[0] = r, rgba[1] = g, rgba[2] = b, rgba[3] = a;
  return true;
}

bool OffscreenTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
  if (!surface_) return false;
  SDL_RenderFlush(renderer_);
  const size_t row = static_cast<size_t>(surface_->w) * 4;
  rgba.resize(row * static_cast<size_t>(surface_->h));
  for (int y = 0; y < surface_->h; ++y)
    std::memcpy(&rgba[row * static_cast<size_t>(y)],
                static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch, row);
  return true;
}

bool PngPixels::Load(const std::string& path, PngPixels& out) {
  InitImage();
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return false;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) return false;
  out.width = c->w;
  out.height = c->h;
  out.rgba.resize(static_cast<size_t>(c->w * c->h * 4));
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&out.rgba[static_cast<size_t>(y * c->w * 4)], static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                static_cast<size_t>(c->w * 4));
  SDL_FreeSurface(c);
  return true;
}

}  // namespace engine
