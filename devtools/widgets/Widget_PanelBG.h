#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

namespace game {

// A vertical group of widgets over a background and an optional second background.
class Widget_PanelBG final : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> subBackgroundImage;

  void SetPadding(const engine::RectOffset& padding);
  void SetSpacing(float spacing);
  void SetChildAlignment(engine::TextAnchor textAnchor);
  void SetChildFlex(bool controlW, bool controlH, bool expandW, bool expandH);
  void SetColor(engine::Color col);
  void SetUapPriority(int /*priority*/) {}
  void StretchRectTransform(bool position, bool anchor, bool pivot);
  void SetBackgroundColor(engine::Color color);
  void ToggleSubBackground(bool isEnabled);
};

}  // namespace game
