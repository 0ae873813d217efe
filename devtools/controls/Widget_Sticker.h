#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A tinted picture with a rich text over it.
class Widget_Sticker final : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Img;
  engine::Ref<engine::Text> Text;

  Widget_Sticker* Setup(std::shared_ptr<engine::Sprite> img, engine::Color col, const std::string& text,
                        engine::Color textColor);
  void RotateImg(float rotation);
};

}  // namespace game
