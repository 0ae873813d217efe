#include "engine/render/DirtyRegions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/Sprite.h"

namespace engine {
namespace {
// Turned pictures are drawn as a box of whole pixels a little larger than their corners.
constexpr int kPad = 3;
// How far ahead the walk looks for where two lists meet again after an insertion or a removal.
constexpr size_t kLookAhead = 256;

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
bool Overlap(const PixelRect& a, const PixelRect& b) { return !Intersect(a, b).empty(); }
// The pixels a merge adds that neither rectangle had.
int64_t Waste(const PixelRect& a, const PixelRect& b) {
  return Union(a, b).area() - a.area() - b.area() + Intersect(a, b).area();
}
// Whole pixels, clamped well inside int for any float.
int Floor(float v) { return static_cast<int>(std::clamp(std::floor(v), -1.0e6f, 1.0e6f)); }
int Ceil(float v) { return static_cast<int>(std::clamp(std::ceil(v), -1.0e6f, 1.0e6f)); }

uint64_t Mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}
template <typename T>
uint64_t Mix(uint64_t h, const T& v) {
  return Mix(h, &v, sizeof v);
}
bool SameSprite(const DrawCommand& a, const DrawCommand& b) {
  // One sprite may hold new pixels (a video's next frame): its revision is in the hash.
  if (a.sprite == b.sprite) return true;
  // The backends load pictures by file: two sprites of one file draw alike. Pixels made in
  // memory are their own.
  return a.sprite && b.sprite && !a.sprite->pixels && !b.sprite->pixels && a.sprite->path == b.sprite->path;
}
}  // namespace

PixelRect DirtyRegions::Bounds(const DrawCommand& c, int width, int height) {
  if (c.vertices.empty() || c.indices.empty()) return {};
  const PixelRect screen{0, 0, width, height};
  float x0 = c.vertices[0].position.x, x1 = x0, y0 = c.vertices[0].position.y, y1 = y0;
  for (const DrawVertex& v : c.vertices) {
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return screen;
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  const float h = static_cast<float>(height);
  PixelRect r{Floor(x0) - kPad, Floor(h - y1) - kPad, 0, 0};
  r.w = Ceil(x1) + kPad - r.x;
  r.h = Ceil(h - y0) + kPad - r.y;
  r = Intersect(r, screen);
  if (c.clipped) {
    // As the backends round a clip.
    const int cx0 = static_cast<int>(std::lround(c.clip.xMin())),
              cx1 = static_cast<int>(std::lround(c.clip.xMax()));
    const int cy0 = static_cast<int>(std::lround(h - c.clip.yMax())),
              cy1 = static_cast<int>(std::lround(h - c.clip.yMin()));
    r = Intersect(r, {cx0, cy0, cx1 - cx0, cy1 - cy0});
  }
  return r;
}

bool DirtyRegions::Same(const DrawCommand& a, const DrawCommand& b) {
  if (a.source != b.source || a.glyph != b.glyph || a.glyphSize != b.glyphSize || a.bold != b.bold ||
      a.italic != b.italic || a.face != b.face || a.clipped != b.clipped || !SameSprite(a, b))
    return false;
  if (a.clipped && !(a.clip == b.clip)) return false;
  if (a.indices != b.indices || a.vertices.size() != b.vertices.size()) return false;
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    const DrawVertex &u = a.vertices[i], &v = b.vertices[i];
    if (!(u.position == v.position) || !(u.color == v.color) || !(u.uv == v.uv)) return false;
  }
  return true;
}

uint64_t DirtyRegions::Hash(const DrawCommand& c) {
  uint64_t h = 1469598103934665603ull;
  h = Mix(h, c.source);
  h = Mix(h, c.glyph);
  h = Mix(h, c.glyphSize);
  h = Mix(h, static_cast<int>(c.bold) | static_cast<int>(c.italic) << 1 | static_cast<int>(c.clipped) << 2);
  h = Mix(h, c.face);
  if (c.sprite) {
    h = Mix(h, c.sprite->path.data(), c.sprite->path.size());
    if (c.sprite->pixels) h = Mix(h, c.sprite->revision);
  }
  if (c.clipped) h = Mix(h, c.clip);
  // Positions and colours are plain floats: equal values hash alike (a -0 only costs a redraw).
  for (const DrawVertex& v : c.vertices) h = Mix(h, &v, sizeof v);
  if (!c.indices.empty()) h = Mix(h, c.indices.data(), c.indices.size() * sizeof(int));
  return h;
}

void DirtyRegions::Merge(std::vector<PixelRect>& rects, int maxRects) {
  std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
  if (rects.size() > 256) {
    // Changes all over: one box costs less than sorting them out.
    PixelRect all = rects[0];
    for (const PixelRect& r : rects) all = Union(all, r);
    rects.assign(1, all);
    return;
  }
  // Overlapping rectangles, and those a merge costs few extra pixels for (the glyphs of a line).
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const PixelRect &a = rects[i], &b = rects[j];
        if (Overlap(a, b) || Waste(a, b) <= std::max<int64_t>(1024, (a.area() + b.area()) / 4)) {
          rects[i] = Union(a, b);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
      }
  }
  while (static_cast<int>(rects.size()) > std::max(1, maxRects)) {
    size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        if (int64_t w = Waste(rects[i], rects[j]); w < best) best = w, bi = i, bj = j;
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

void DirtyRegions::Next(std::vector<DrawCommand>& list, int width, int height, Color clear,
                        std::vector<PixelRect>& rects, bool& full) {
  rects.clear();
  bounds_.resize(list.size());
  hashes_.resize(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    bounds_[i] = Bounds(list[i], width, height);
    hashes_[i] = Hash(list[i]);
  }
  full = !valid_ || width != width_ || height != height_ || !(clear == clear_);
  if (!full) {
    const size_t n0 = prev_.size(), n1 = list.size();
    auto same = [&](size_t i, size_t j) { return prevHashes_[i] == hashes_[j] && Same(prev_[i], list[j]); };
    size_t i = 0, j = 0;
    while (i < n0 && j < n1) {
      if (same(i, j)) {
        ++i, ++j;
        continue;
      }
      // Commands removed from the old list, or added to the new one, before the two meet again.
      size_t removed = 0, added = 0;
      for (size_t a = 1; a <= kLookAhead && i + a < n0; ++a)
        if (same(i + a, j)) {
          removed = a;
          break;
        }
      for (size_t b = 1; b <= kLookAhead && j + b < n1 && (removed == 0 || b < removed); ++b)
        if (same(i, j + b)) {
          added = b;
          break;
        }
      if (added > 0) {
        for (; added > 0; --added, ++j) rects.push_back(bounds_[j]);
      } else if (removed > 0) {
        for (; removed > 0; --removed, ++i) rects.push_back(prevBounds_[i]);
      } else {
        // The same command, changed (moved, recoloured, another glyph).
        rects.push_back(prevBounds_[i++]);
        rects.push_back(bounds_[j++]);
      }
    }
    for (; i < n0; ++i) rects.push_back(prevBounds_[i]);
    for (; j < n1; ++j) rects.push_back(bounds_[j]);
    Merge(rects, kMaxRects);
    int64_t area = 0;
    for (const PixelRect& r : rects) area += r.area();
    full = static_cast<double>(area) > kFullShare * static_cast<double>(width) * static_cast<double>(height);
  }
  if (full) rects.assign(1, PixelRect{0, 0, width, height});
  std::swap(prev_, list);
  std::swap(prevBounds_, bounds_);
  std::swap(prevHashes_, hashes_);
  list.clear();
  width_ = width, height_ = height, clear_ = clear;
  valid_ = true;
}

}  // namespace engine
