#pragma once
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
  // Draws the current UI state to a backend at the screen's size.
  static void RenderTo(IRenderBackend& backend);
  static constexpr Color kDefaultClearColor{0.09f, 0.10f, 0.14f, 1};
  static Color clearColor;
};

}  // namespace engine
