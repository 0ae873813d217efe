#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

// A thin bar between widgets, or a transparent gap.
class Widget_LineBreak final : public engine::Behaviour {
 public:
  // Carries a layout element.
  engine::Ref<engine::Image> Bar;

  Widget_LineBreak* Setup();
  void SetColor(engine::Color color);
  void SetPadding(int top, int bottom);
  void SetPadding(int left, int right, int top, int bottom);
  void SetHeight(float height);
};

}  // namespace game
