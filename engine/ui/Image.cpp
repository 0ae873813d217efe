/*
 * Works out an image's natural size from its sprite and can resize its rect to match.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"

namespace engine {

// A sprite 200 pixels wide at 50 pixels per unit gives 200 * 100 / 50 = 400; no sprite gives 0.
float Image::preferredWidth() { return sprite_ ? sprite_->width * 100.f / sprite_->pixelsPerUnit : 0; }
float Image::preferredHeight() { return sprite_ ? sprite_->height * 100.f / sprite_->pixelsPerUnit : 0; }

void Image::SetNativeSize() {
  if (!sprite_) return;
  // The size delta is the full size only when both anchors coincide, so they are joined first.
  transform().SetAnchorMax(transform().anchorMin());
  transform().SetSizeDelta({preferredWidth(), preferredHeight()});
}

}  // namespace engine
