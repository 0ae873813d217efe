#include "engine/render/sdl/SurfaceBlender.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Eight pixels at a time where the processor has AVX2, chosen when the program runs: the build
// itself targets plain x86-64. The arithmetic is the same as the four-pixel loops, lane for lane.
#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
#define VORNA_BLEND_WIDE 1
#include <immintrin.h>
#define VORNA_WIDE __attribute__((target("avx2")))
#endif

namespace engine {
namespace {

// x / 255 rounded down, for every x below 65536.
constexpr unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

#if defined(__SSE2__)
// The same on eight 16-bit lanes, each product of two bytes at most 65025.
inline __m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

#if defined(VORNA_BLEND_WIDE)
bool Wide() {
  static const bool wide = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return wide;
}

VORNA_WIDE inline __m256i Div255(__m256i x) {
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// OverRow's blend of one half: the colour bytes by a and 255 - a, the alpha byte by 255 and 255 - a.
VORNA_WIDE inline __m256i OverHalf(__m256i s16, __m256i d16, __m256i a16) {
  const __m256i alphaLanes = _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m256i bySource = _mm256_or_si256(a16, alphaLanes);
  const __m256i byScreen = _mm256_xor_si256(a16, _mm256_set1_epi16(0xFF));
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, bySource), 8),
                          _mm256_srli_epi16(_mm256_mullo_epi16(d16, byScreen), 8));
}

// OverRow on eight pixels, each as the lanes of `solid` and `clear` say.
VORNA_WIDE inline __m256i OverEight(__m256i sp, __m256i dp, __m256i a, __m256i solid, __m256i clear) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
  // Unpacking and packing both work within each 128-bit half, so the pixels come back in order.
  const __m256i lo =
      OverHalf(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), _mm256_unpacklo_epi32(a2, a2));
  const __m256i hi =
      OverHalf(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), _mm256_unpackhi_epi32(a2, a2));
  __m256i out = _mm256_packus_epi16(lo, hi);
  out = _mm256_blendv_epi8(out, sp, solid);
  return _mm256_blendv_epi8(out, dp, clear);
}

// The lanes of a row's last n (below 8) pixels: masked loads and stores leave those past the
// row's end alone, so a short row or a row's odd end takes one step too.
VORNA_WIDE inline __m256i Lanes(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// OverRow for the whole row; returns how many pixels it did.
VORNA_WIDE int OverRowWide(const Uint32* __restrict s, Uint32* __restrict d, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi32(255);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i a = _mm256_srli_epi32(sp, 24);
    const __m256i clear = _mm256_cmpeq_epi32(a, zero);
    if (_mm256_movemask_epi8(clear) == -1) continue;
    const __m256i solid = _mm256_cmpeq_epi32(a, full);
    if (_mm256_movemask_epi8(solid) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sp);
      continue;
    }
    const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), OverEight(sp, dp, a, solid, clear));
  }
  if (i < n) {
    const __m256i lanes = Lanes(n - i);
    const __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + i), lanes);
    const __m256i a = _mm256_srli_epi32(sp, 24);
    const __m256i clear = _mm256_cmpeq_epi32(a, zero);
    if (_mm256_movemask_epi8(clear) != -1) {
      const __m256i dp = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + i), lanes);
      _mm256_maskstore_epi32(reinterpret_cast<int*>(d + i), lanes,
                             OverEight(sp, dp, a, _mm256_cmpeq_epi32(a, full), clear));
    }
    i = n;
  }
  return i;
}

VORNA_WIDE inline __m256i FadedHalf(__m256i s16, __m256i d16, __m256i fade) {
  const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
  const __m256i own = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
  const __m256i a = Div255(_mm256_mullo_epi16(own, fade));
  const __m256i keep = _mm256_xor_si256(a, _mm256_set1_epi16(0xFF));
  const __m256i mine = Div255(_mm256_mullo_epi16(s16, a));
  const __m256i bySource = _mm256_blendv_epi8(mine, a, alphaLanes);
  return _mm256_add_epi16(bySource, Div255(_mm256_mullo_epi16(d16, keep)));
}

VORNA_WIDE inline __m256i FadedEight(__m256i sp, __m256i dp, __m256i fade) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = FadedHalf(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), fade);
  const __m256i hi = FadedHalf(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), fade);
  return _mm256_packus_epi16(lo, hi);
}

// FadedRow for the whole row; returns how many pixels it did.
VORNA_WIDE int FadedRowWide(const Uint32* __restrict s, Uint32* __restrict d, int n, unsigned alpha) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i fade = _mm256_set1_epi16(static_cast<short>(alpha));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    // Clear pixels leave the screen as it is.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(sp, 24), zero)) == -1) continue;
    const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), FadedEight(sp, dp, fade));
  }
  if (i < n) {
    const __m256i lanes = Lanes(n - i);
    const __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + i), lanes);
    const __m256i dp = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + i), lanes);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d + i), lanes, FadedEight(sp, dp, fade));
    i = n;
  }
  return i;
}

// Fill's blend for the first bytes - bytes % 32 bytes of a row; returns how many it did.
VORNA_WIDE std::size_t FillRowWide(Uint8* __restrict p, std::size_t bytes, Uint16 keep, Uint32 colour) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i kept = _mm256_set1_epi16(static_cast<short>(keep));
  const __m256i added = _mm256_set1_epi32(static_cast<int>(colour));
  std::size_t i = 0;
  for (; i + 32 <= bytes; i += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i lo = Div255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), kept));
    const __m256i hi = Div255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), kept));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i),
                        _mm256_add_epi8(_mm256_packus_epi16(lo, hi), added));
  }
  return i;
}
#endif

// A picture blended by its own alpha a, as SDL's x86 blitter does it: each colour byte
// s * a / 256 + d * (255 - a) / 256, each product rounded down; the alpha byte takes 255 for s.
// A pixel of alpha 0 leaves the screen as it is, one of 255 is copied. The alpha is the top byte.
void OverRow(const Uint32* __restrict s, Uint32* __restrict d, int n) {
  int i = 0;
#if defined(VORNA_BLEND_WIDE)
  if (Wide()) i = OverRowWide(s, d, n);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i byte = _mm_set1_epi16(0xFF);
  const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m128i full = _mm_set1_epi32(255);
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i a = _mm_srli_epi32(sp, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    const __m128i solid = _mm_cmpeq_epi32(a, full);
    if (_mm_movemask_epi8(solid) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
      continue;
    }
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const auto blend = [&](__m128i s16, __m128i d16, __m128i a16) {
      const __m128i bySource = _mm_or_si128(a16, alphaLanes);
      const __m128i byScreen = _mm_xor_si128(a16, byte);
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, bySource), 8),
                           _mm_srli_epi16(_mm_mullo_epi16(d16, byScreen), 8));
    };
    const __m128i lo =
        blend(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), _mm_unpacklo_epi32(a2, a2));
    const __m128i hi =
        blend(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), _mm_unpackhi_epi32(a2, a2));
    __m128i out = _mm_packus_epi16(lo, hi);
    out = _mm_or_si128(_mm_and_si128(solid, sp), _mm_andnot_si128(solid, out));
    out = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
  }
#endif
  for (; i < n; ++i) {
    const Uint32 p = s[i], a = p >> 24;
    if (a == 0) continue;
    if (a == 255) {
      d[i] = p;
      continue;
    }
    const Uint32 q = d[i], keep = 255 - a;
    Uint32 out = 0;
    for (int shift = 0; shift < 24; shift += 8)
      out |= ((((p >> shift) & 255) * a >> 8) + (((q >> shift) & 255) * keep >> 8)) << shift;
    out |= ((a * 255 >> 8) + ((q >> 24) * keep >> 8)) << 24;
    d[i] = out;
  }
}

// A picture faded by `alpha` besides its own, as SDL's generic blitter does it: a = s_a * alpha
// / 255, then each colour byte s * a / 255 + d * (255 - a) / 255 and the alpha a + d_a * (255 -
// a) / 255, every quotient rounded down.
void FadedRow(const Uint32* __restrict s, Uint32* __restrict d, int n, unsigned alpha) {
  int i = 0;
#if defined(VORNA_BLEND_WIDE)
  if (Wide()) i = FadedRowWide(s, d, n, alpha);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i byte = _mm_set1_epi16(0xFF);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i fade = _mm_set1_epi16(static_cast<short>(alpha));
  const auto blend = [&](__m128i s16, __m128i d16) {
    // Each pixel's alpha in its four lanes, faded.
    const __m128i own = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    const __m128i a = Div255(_mm_mullo_epi16(own, fade));
    const __m128i keep = _mm_xor_si128(a, byte);
    const __m128i mine = Div255(_mm_mullo_epi16(s16, a));
    const __m128i bySource = _mm_or_si128(_mm_and_si128(alphaLanes, a), _mm_andnot_si128(alphaLanes, mine));
    return _mm_add_epi16(bySource, Div255(_mm_mullo_epi16(d16, keep)));
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // Clear pixels leave the screen as it is.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sp, 24), zero)) == 0xFFFF) continue;
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i lo = blend(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
    const __m128i hi = blend(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) {
    const Uint32 p = s[i], q = d[i];
    const unsigned a = Div255((p >> 24) * alpha), keep = 255 - a;
    Uint32 out = 0;
    for (int shift = 0; shift < 24; shift += 8)
      out |= (Div255(((p >> shift) & 255) * a) + Div255(((q >> shift) & 255) * keep)) << shift;
    out |= (a + Div255((q >> 24) * keep)) << 24;
    d[i] = out;
  }
}

}  // namespace

std::unique_ptr<SurfaceBlender> SurfaceBlender::For(SDL_Surface* target) {
  if (!target) return nullptr;
  const SDL_PixelFormat* f = target->format;
  if (f->BytesPerPixel != 4 || !f->Amask || f->Rloss || f->Gloss || f->Bloss || f->Aloss || f->Rshift % 8 ||
      f->Gshift % 8 || f->Bshift % 8 || f->Ashift % 8)
    return nullptr;
  std::unique_ptr<SurfaceBlender> blender(new SurfaceBlender(target));
  // The pictures' own format, with the alpha in the top byte.
  static const bool matches = MatchesTheRenderer();
  blender->blits_ = f->format == SDL_PIXELFORMAT_RGBA32 && f->Ashift == 24 && matches;
  return blender;
}

// The renderer's fill of this byte order (its generic one): each byte becomes d * (255 - a) / 255
// plus the colour's byte times a / 255 (the alpha's own is a).
void SurfaceBlender::Fill(const SDL_Rect& rect, const SDL_Color& c) {
  SDL_Rect area{0, 0, target_->w, target_->h};
  // A clear colour leaves every byte as it is: d * 255 / 255, plus nothing.
  if (c.a == 0 || !SDL_IntersectRect(&area, &rect, &area)) return;
  if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return;
  const unsigned a = c.a;
  const Uint16 keep = static_cast<Uint16>(255 - a);
  const SDL_PixelFormat* f = target_->format;
  const Uint32 colour = ((c.r * a / 255) << f->Rshift) | ((c.g * a / 255) << f->Gshift) |
                        ((c.b * a / 255) << f->Bshift) | (a << f->Ashift);
  // The colour's bytes in memory order, for a row's odd end.
  Uint8 add[4];
  std::memcpy(add, &colour, 4);
  const std::size_t bytes = static_cast<std::size_t>(area.w) * 4;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i kept = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i added = _mm_set1_epi32(static_cast<int>(colour));
#endif
#if defined(VORNA_BLEND_WIDE)
  const bool wide = Wide();
#endif
  for (int y = area.y; y < area.y + area.h; ++y) {
    Uint8* p = static_cast<Uint8*>(target_->pixels) + static_cast<std::ptrdiff_t>(y) * target_->pitch +
               static_cast<std::ptrdiff_t>(area.x) * 4;
    std::size_t i = 0;
#if defined(VORNA_BLEND_WIDE)
    if (wide) i = FillRowWide(p, bytes, keep, colour);
#endif
#if defined(__SSE2__)
    for (; i + 16 <= bytes; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), kept));
      const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), kept));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), added));
    }
#endif
    for (; i < bytes; ++i) p[i] = static_cast<Uint8>(Div255(static_cast<Uint16>(p[i] * keep)) + add[i & 3]);
  }
  if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
}

std::vector<uint16_t> SurfaceBlender::Spans(const SDL_Surface& src) {
  std::vector<uint16_t> spans;
  if (src.format->BytesPerPixel != 4 || src.w > 65535 || SDL_MUSTLOCK(&src)) return spans;
  const Uint32 amask = src.format->Amask;
  spans.reserve(static_cast<std::size_t>(src.h) * 2);
  for (int y = 0; y < src.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * src.pitch);
    int first = 0, last = src.w;
    while (first < last && !(row[first] & amask)) ++first;
    while (last > first && !(row[last - 1] & amask)) --last;
    spans.push_back(static_cast<uint16_t>(first));
    spans.push_back(static_cast<uint16_t>(last));
  }
  return spans;
}

bool SurfaceBlender::Blit(const SDL_Surface& src, std::span<const uint16_t> spans, int x, int y,
                          const SDL_Rect& clip, uint8_t alpha, bool opaque) {
  if (!blits_ || src.format->format != target_->format->format || SDL_MUSTLOCK(&src) ||
      (opaque && alpha != 255))
    return false;
  const SDL_Rect placed{x, y, src.w, src.h};
  SDL_Rect area{0, 0, target_->w, target_->h};
  if (!SDL_IntersectRect(&area, &clip, &area) || !SDL_IntersectRect(&area, &placed, &area)) return true;
  if (alpha == 0 && !opaque) return true;
  if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return false;
  const bool spanned = !opaque && spans.size() == static_cast<std::size_t>(src.h) * 2;
  for (int row = 0; row < area.h; ++row) {
    const int sy = area.y - y + row;
    // The row's part inside the area, in the picture's columns; a blend skips its clear ends.
    int from = area.x - x, to = from + area.w;
    if (spanned) {
      from = std::max(from, static_cast<int>(spans[static_cast<std::size_t>(sy) * 2]));
      to = std::min(to, static_cast<int>(spans[static_cast<std::size_t>(sy) * 2 + 1]));
      if (from >= to) continue;
    }
    const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) +
                                                    static_cast<std::ptrdiff_t>(sy) * src.pitch) +
                    from;
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) +
                                        static_cast<std::ptrdiff_t>(area.y + row) * target_->pitch) +
              (x + from);
    if (opaque)
      std::memcpy(d, s, static_cast<std::size_t>(to - from) * 4);
    else if (alpha == 255)
      OverRow(s, d, to - from);
    else
      FadedRow(s, d, to - from, alpha);
  }
  if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
  return true;
}

bool SurfaceBlender::MatchesTheRenderer() {
  // Every alpha along a row, over screens of every kind of byte; a few widths, so that the
  // blitters' loops meet their odd ends too.
  constexpr int kWidth = 256, kHeight = 24;
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  bool same = src && theirs && ours && !SDL_MUSTLOCK(src) && !SDL_MUSTLOCK(theirs) && !SDL_MUSTLOCK(ours);
  const auto paint = [](SDL_Surface* s, int seed) {
    for (int y = 0; y < s->h; ++y) {
      auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w; ++x) {
        p[x * 4 + 0] = static_cast<Uint8>(x * 37 + y * 11 + seed);
        p[x * 4 + 1] = static_cast<Uint8>((y * 53 + x) ^ seed);
        p[x * 4 + 2] = static_cast<Uint8>((x ^ (y * 16)) + seed * 3);
        p[x * 4 + 3] = static_cast<Uint8>(seed ? x * 5 + y * 7 : x);
      }
    }
  };
  const auto at = [](SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
  };
  for (const Uint8 alpha : {Uint8{255}, Uint8{254}, Uint8{217}, Uint8{128}, Uint8{3}}) {
    if (!same) break;
    paint(src, 0);
    paint(theirs, 91);
    paint(ours, 91);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(src, alpha);
    for (int part = 0; part < kHeight / 8; ++part) {
      const int w = kWidth - part * 3;
      SDL_Rect from{part, part * 8, w, 8}, to{part * 2, part * 8, w, 8};
      SDL_BlitSurface(src, &from, theirs, &to);
      for (int row = part * 8; row < part * 8 + 8; ++row) {
        if (alpha == 255)
          OverRow(at(src, part, row), at(ours, part * 2, row), w);
        else
          FadedRow(at(src, part, row), at(ours, part * 2, row), w, alpha);
      }
    }
    for (int row = 0; row < kHeight && same; ++row)
      same = std::memcmp(at(theirs, 0, row), at(ours, 0, row), kWidth * 4) == 0;
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(theirs);
  SDL_FreeSurface(ours);
  return same;
}

}  // namespace engine
