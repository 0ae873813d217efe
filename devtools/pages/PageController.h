#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

// The page scene's host: when enabled it builds a page of the class the debug manager
// asked for, on the scene's canvas.
class PageController final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Cavnas;

  // The controller of the page scene that is up, if any.
  static PageController* Live();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  // Builds the requested page and pushes it on the stack.
  void BuildRequestedPage();

  // Builds the scene "MainPageScene": the canvas, the page stack and this host.
  static void BuildScene();
};

}  // namespace game
