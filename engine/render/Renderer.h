#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Walks the canvases in hierarchy order and turns images, texts, masks and group alpha into
// draw commands for the backend. With no backend (headless) nothing is walked or drawn.
class Renderer {
 public:
  // The backend drawn to every frame; null draws nothing. Not owned.
  static void SetBackend(IRenderBackend* backend);
  static IRenderBackend* backend();
  // The draw list of the current UI state, bottom first.
  static void BuildDrawList(std::vector<DrawCommand>& out);
  // Draws the current UI state to a backend at the screen's size, in full.
  static void RenderTo(IRenderBackend& backend);
  // Draws the current UI state onto a backend that keeps its picture, redrawing only the
  // rectangles where this frame's draw list differs from the last one drawn there (in full the
  // first time, after Invalidate, or on another backend); nothing when nothing changed.
  static void RenderChanges(IRenderBackend& backend);
  // The next frame is drawn in full (the kept picture was lost or resized).
  static void Invalidate();
  // Every frame drawn in full, as before rectangles were kept: a debug switch to compare pictures
  // and costs (`vorna --full-redraw`, or VORNA_FULL_REDRAW=1 in the environment).
  static bool fullRedraw;
  // What RenderChanges drew, for the window's pacing and for measuring.
  struct Stats {
    int64_t frames = 0;       // frames rendered
    int64_t unchanged = 0;    // of them, frames with nothing to draw
    int64_t full = 0;         // of them, frames drawn in full
    int64_t pixels = 0;       // pixels redrawn, all frames together
    bool lastChanged = true;  // the last frame drew something
  };
  static const Stats& stats();
  static constexpr Color kDefaultClearColor{0.09f, 0.10f, 0.14f, 1};
  static Color clearColor;
};

}  // namespace engine
