/*
 * Fills an offer card from the caller's pictures, flag text and tap handler.
 */
#include "devtools/controls/Widget_VerticalOffer.h"

#include "engine/core/GameObject.h"

namespace game {

void Widget_VerticalOffer::Setup(std::shared_ptr<engine::Sprite> backImg,
                                 std::shared_ptr<engine::Sprite> midImg, const std::string& flagText,
                                 std::function<void()> onTap) {
  // A null sprite leaves the layer's present picture in place instead of clearing it.
  if (backImg) background->SetSprite(std::move(backImg));
  if (midImg) midlayer->SetSprite(std::move(midImg));
  // Set both ways, so refilling a card with an empty text hides an earlier flag.
  flag->SetActive(!flagText.empty());
  textFlag->SetText(flagText);
  if (onTap) button->onClick.AddListener(std::move(onTap));
}

}  // namespace game
