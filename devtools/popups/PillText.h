#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A short text on a pill.
class PillText final : public engine::Behaviour {
 public:
  // Carries a layout element.
  engine::Ref<engine::Image> Background;
  engine::Ref<engine::Text> Tx_Text;

  void Setup(const std::string& text, engine::Color textColor, engine::Color backgroundColor, float width);
  void Setup(const std::string& text, engine::Color textColor, engine::Color backgroundColor);
};

}  // namespace game
