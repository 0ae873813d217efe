#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace game {

// A title on a flag-shaped strip.
class Widget_FlagTitle final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Tx_Title;

  void Setup(const std::string& text);
  void SetPadding(const engine::RectOffset& padding);
};

}  // namespace game
