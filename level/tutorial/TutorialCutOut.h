#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

// A tutorial mask: darkens the screen and takes every tap except over its holes, the board
// objects the step lets the player reach. It follows them every frame, so it fits the board
// while the rows spring in and after the layout moves them. With no hole it covers everything.
class TutorialCutOut final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> holes;
  // The four dark panes around the hole (below, above, left, right) and the ring around it.
  engine::Ref<engine::GameObject> below, above, left, right, ring;
  float padding = 14.f;

  void LateUpdate() override;
  // Places an object on a world rect, whatever its parents' scale.
  static void PlaceOnWorldRect(engine::GameObject* object, const engine::Rect& rect);
};

}  // namespace game
