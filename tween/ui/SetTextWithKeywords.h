#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

// A text with the level's keywords filled in, each time it is shown.
class SetTextWithKeywords : public engine::Behaviour {
 public:
  std::string Text;
  engine::Ref<engine::Text> TextField;
  void OnEnable() override;
};

}  // namespace game
