/*
 * Pairs a text label with a toggle; both methods work on the label alone, so the switch's state
 * and listeners are the caller's to handle.
 */
#pragma once
#include <string>

#include "devtools/theme/ThemeFont.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// A labelled on/off switch.
class Widget_Toggle final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Tx;
  engine::Ref<engine::Toggle> Toggle;

  void Setup(const std::string& text, const ThemeFont& themeFont);
  void Paint(const ThemeFont& themeFont);
};

}  // namespace game
