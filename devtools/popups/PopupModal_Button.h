#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// One choice of a modal popup: a label, an optional description and an optional icon.
class PopupModal_Button final : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Tx;
  engine::Ref<engine::Text> Tx_Desc;
  engine::Ref<engine::Button> Button;

  void Setup(const std::string& text, const std::string& desc, std::shared_ptr<engine::Sprite> icon);
  void Paint();
};

}  // namespace game
