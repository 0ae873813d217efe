#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// A tall offer card: two picture layers, an optional flag with a text, and a button.
class Widget_VerticalOffer final : public engine::Behaviour {
 public:
  engine::Ref<engine::RawImage> background;
  engine::Ref<engine::RawImage> midlayer;
  engine::Ref<engine::Text> textFlag;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> flag;

  // Pictures only when given; the flag only with a text.
  void Setup(std::shared_ptr<engine::Sprite> backImg, std::shared_ptr<engine::Sprite> midImg,
             const std::string& flagText, std::function<void()> onTap);
};

}  // namespace game
