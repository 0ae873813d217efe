/*
 * Fills a toast's picture and amount where those parts are set, and destroys the toast on a press
 * or when ObtainBounce's delayed call reaches DestroySelf.
 */
#include "devtools/popups/ItemObtained.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace game {

void ItemObtained::Setup(std::shared_ptr<engine::Sprite> icon, const std::string& amount) {
  if (Image) Image->SetSprite(std::move(icon));
  if (Tx_Amount) Tx_Amount->SetText(amount);
}

void ItemObtained::Update() {
  if (engine::Input::GetMouseButtonDown(0)) DestroySelf();
}

void ItemObtained::DestroySelf() { engine::Destroy(gameObject()); }

}  // namespace game
