/*
 * Sets a sticker's picture, text and their two colours in one call, returning the widget so that
 * calls can be chained.
 */
#include "devtools/controls/Widget_Sticker.h"

#include "engine/core/GameObject.h"

namespace game {

Widget_Sticker* Widget_Sticker::Setup(std::shared_ptr<engine::Sprite> img, engine::Color col,
                                      const std::string& text, engine::Color textColor) {
  Img->SetSprite(std::move(img));
  Img->SetColor(col);
  Text->SetText(text);
  Text->SetColor(textColor);
  return this;
}

// Sets the angle about the z axis rather than adding to the current one.
void Widget_Sticker::RotateImg(float rotation) { Img->transform().SetLocalEulerZ(rotation); }

}  // namespace game
