#pragma once
#include <string>
#include <vector>

#include "devtools/theme/ThemeFont.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Dropdown.h"

namespace game {

// A list of options to pick one from.
class Widget_Dropdown final : public engine::Behaviour {
 public:
  engine::Ref<engine::Dropdown> dropdown;
  // Carries a layout element.
  engine::Ref<engine::GameObject> Container;
  std::vector<std::string> _oList;

  void Setup(const std::vector<std::string>& oList, const ThemeFont& themeFont);
  // Selects without calling the value-changed listeners.
  void SetValue(int index);
  void Paint(const ThemeFont& themeFont);
  void SetHeight(float height);
  // The option's text; empty past the list's end.
  std::string GetItem(int index) const;
};

}  // namespace game
