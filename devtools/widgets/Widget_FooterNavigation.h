#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

namespace game {

class Element_FooterButton;

// A footer tab bar; its root image is the bar's background.
class Widget_FooterNavigation final : public engine::Behaviour {
 public:
  // The tab template (it carries an `Element_FooterButton`).
  std::string Btn_Footer = "Element_FooterButton";
  engine::Ref<engine::GameObject> Content;
  engine::Ref<Element_FooterButton> selectedButton;
  std::vector<engine::Ref<Element_FooterButton>> buttons;

  engine::Button* AddButton(const std::string& text, std::shared_ptr<engine::Sprite> icon, bool isSelected,
                            const std::function<bool()>& isLoaded);
  void OnClick_NavBehavior(Element_FooterButton* button);
  void StretchRectTransform(bool position, bool anchor, bool pivot);
};

}  // namespace game
