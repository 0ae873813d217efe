/*
 * Shows a given picture in the message and destroys the whole popup when its button calls OnClose.
 */
#include "devtools/popups/PopupMessage.h"

#include "engine/core/GameObject.h"

namespace game {

void PopupMessage::Setup(std::shared_ptr<engine::Sprite> mainImgTexture) {
  if (MainImage) MainImage->SetSprite(std::move(mainImgTexture));
}

void PopupMessage::OnClose() { engine::Destroy(gameObject()); }

}  // namespace game
