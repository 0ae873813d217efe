#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

// A dialog's title, always in capitals.
class PopupHeader : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Text;
  void SetText(const std::string& text);
};

}  // namespace game
