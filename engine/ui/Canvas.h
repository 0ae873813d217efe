#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiParts.h"

namespace engine {

class GameObject;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// A UI root. A root canvas covers the screen: its rect is the screen in reference units
// (1080x1920 portrait, scaled to fit the window), its world units are screen pixels.
class Canvas final : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Vector2 referenceResolution{1080, 1920};
  // A nested canvas with overrideSorting draws and takes input at its own sorting order.
  bool overrideSorting = false;
  int sortingOrder = 0;
  Ref<GameObject> worldCamera;  // kept for the scenes that bind it; drawing ignores it

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  float scaleFactor() const { return scaleFactor_; }
  // Fits the root canvas to the screen; done every frame before layout.
  void FitToScreen();
  // Runs all pending layout now (layout groups, fitters, text).
  static void ForceUpdateCanvases();

  void OnEnable() override;

 private:
  float scaleFactor_ = 1;
  LayoutPartCount counted_;
};

}  // namespace engine
