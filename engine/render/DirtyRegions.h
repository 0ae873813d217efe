#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Where two frames' draw lists differ, as a few screen rectangles. Lists are compared command by
// command: a pixel outside every rectangle is covered by the same commands in the same order in
// both frames, so it is the same pixel, and whatever the game changed (a tween, a text, an object
// enabled or destroyed, a new scene) shows in the lists without any bookkeeping of its own.
class DirtyRegions {
 public:
  // The most rectangles a frame is redrawn in; more are merged.
  static constexpr int kMaxRects = 8;
  // Past this share of the screen a full redraw costs less than the rectangles.
  static constexpr float kFullShare = 0.6f;

  // What one command can touch on a screen of that size (y from the top), or an empty rect. A
  // little wider than its corners: turned pictures are drawn as a box rounded to whole pixels.
  static PixelRect Bounds(const DrawCommand& c, int width, int height);
  static bool Same(const DrawCommand& a, const DrawCommand& b);
  static uint64_t Hash(const DrawCommand& c);

  // Takes the frame's list (swapped in, the caller gets an empty vector back) and returns the
  // rectangles that changed since the last list given; `full` is set when the whole screen must
  // be drawn (the first frame, a new size or clear colour, or changes over most of the screen).
  void Next(std::vector<DrawCommand>& list, int width, int height, Color clear, std::vector<PixelRect>& rects,
            bool& full);
  // The list and bounds of the last frame given to Next.
  const std::vector<DrawCommand>& commands() const { return prev_; }
  const std::vector<PixelRect>& bounds() const { return prevBounds_; }
  // The next frame is drawn in full (the window was resized, exposed or its picture lost).
  void Invalidate() { valid_ = false; }

  // Merges rectangles that overlap or nearly touch, then the cheapest pairs, down to `maxRects`.
  static void Merge(std::vector<PixelRect>& rects, int maxRects);

 private:
  std::vector<DrawCommand> prev_;
  std::vector<PixelRect> prevBounds_;
  std::vector<uint64_t> prevHashes_;
  std::vector<PixelRect> bounds_;
  std::vector<uint64_t> hashes_;
  int width_ = 0, height_ = 0;
  Color clear_;
  bool valid_ = false;
};

}  // namespace engine
