#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// A header's dropdown label: two copies of one label and a button.
class Widget_Header_Dropdown final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Label, Label2;
  engine::Ref<engine::Button> Button;

  engine::Button* Setup(const std::string& label);
  void SetLabel(const std::string& label);
};

}  // namespace game
