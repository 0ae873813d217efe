#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;

// One graphic in draw order with what its ancestors apply to it.
struct UIEntry {
  Graphic* graphic = nullptr;
  float alpha = 1;  // product of the canvas groups above
  bool blocksRaycasts = true;
  bool visible = true;  // false for a mask that hides its own graphic
  bool clipped = false;
  Rect clip;       // screen rect of the masks above
  Affine2D world;  // the graphic's local-to-screen map
  Rect rect;       // its local rect
};

// A canvas that draws on its own: a root canvas or a nested one that overrides sorting.
struct UILayer {
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  int order = 0;
  std::vector<UIEntry> entries;
};

// The UI of the running engine: fits canvases to the screen, runs layout in the frame's
// layout step, routes pointer events in its input step and lists what to draw.
class UISystem {
 public:
  // The running engine's; it hooks itself into the frame on first use.
  static UISystem& Get();

  EventSystem& events() { return events_; }
  // Canvas fitting, layout groups and fitters whose inputs changed, then texts.
  void UpdateLayout();
  // Every layer, bottom first; each layer's graphics in hierarchy (draw) order.
  void Collect(std::vector<UILayer>& out) const;
  // Roots of every loaded scene, persistent scene last.
  static std::vector<GameObject*> Roots();

  // Drawing hook the renderer installs; headless runs leave it empty.
  std::function<void()> renderHook;

 private:
  void Install();
  void InputStep();
  EventSystem events_;
  std::weak_ptr<int> token_;
};

}  // namespace engine
