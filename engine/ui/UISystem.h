#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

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
// layout step, keeps the selection and lists what to draw (pointer input routes over it).
class UISystem final : public Subsystem {
 public:
  explicit UISystem(Engine& engine);
  // The running engine's; null when no engine runs.
  static UISystem* Current();

  // The selected object (a focused field, a pressed selectable); select handlers are told.
  GameObject* selected() const { return selected_.get(); }
  void SetSelected(GameObject* go);

  // Canvas fitting, layout groups and fitters whose inputs changed, then texts.
  void UpdateLayout();
  // Every layer, bottom first; each layer's graphics in hierarchy (draw) order.
  void Collect(std::vector<UILayer>& out) const;
  // Roots of every loaded scene, persistent scene last.
  static std::vector<GameObject*> Roots();

  // Drawing hook the renderer installs; headless runs leave it empty.
  std::function<void()> renderHook;

 private:
  Ref<GameObject> selected_;
  // Entry lists of earlier walks, emptied: a walk over thousands of graphics reuses them
  // instead of growing new ones.
  mutable std::vector<std::vector<UIEntry>> spare_;
};

}  // namespace engine
