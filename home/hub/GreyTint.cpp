/*
 * Swaps an image's colour on enable and back on disable, with applied_ guarding both.
 */
#include "home/hub/GreyTint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void GreyTint::OnEnable() {
  auto* image = gameObject()->GetComponent<engine::Image>();
  // Saving again while tinted would put the tint itself into kept_.
  if (!image || applied_) return;
  kept_ = image->color();
  image->SetColor(tint);
  applied_ = true;
}

void GreyTint::OnDisable() {
  auto* image = gameObject()->GetComponent<engine::Image>();
  if (!image || !applied_) return;
  // Overwrites any colour set since the tint went on.
  image->SetColor(kept_);
  applied_ = false;
}

}  // namespace game
