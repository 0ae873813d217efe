#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// A modal popup of the kit: a header, an optional subheader and a stack of choices.
class Widget_PopupModal final : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Tx_Header;
  engine::Ref<engine::Text> Tx_SubHeader;
  // The template of a choice (it carries a `PopupModal_Button`).
  std::string modalButtonTemplate = "PopupModal_Button";
  // Carries an image; the choices stack in it.
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> Btn_X;

  void Setup(const std::string& header, const std::string& subheader);
  void Paint();
  engine::Button* AddButton(const std::string& text, const std::string& desc,
                            std::shared_ptr<engine::Sprite> icon);
};

}  // namespace game
