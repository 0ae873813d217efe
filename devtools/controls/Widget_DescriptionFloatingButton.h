#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// A description with a button beside it: a page footer, or a block inside a page.
class Widget_DescriptionFloatingButton final : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Background, DescriptionBackground;
  engine::Ref<engine::Text> Tx_Description;
  // May be absent.
  engine::Ref<engine::Text> Tx_SubDescription;
  engine::Ref<engine::Image> Border;
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Image> ButtonMask, ButtonImage;
  engine::Ref<engine::Text> Tx_Button;
  engine::Ref<engine::Image> Shadow;

  void Setup(const std::string& desc, const std::string& voText, const std::string& btnText);
  // The spoken text is not shown.
  void SetText(const std::string& desc, const std::string& voText);
  void Paint();
  void Paint(engine::Color backgroundColor, engine::Color textColor);
};

}  // namespace game
