#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite, or a flat colour when there is none. The colour multiplies the sprite's pixels
// (a white picture takes the colour). Sliced: the sprite's nine-slice borders stay their size.
class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom ... 3 left.

  std::shared_ptr<Sprite> sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // A sliced image draws its centre (off: a frame only).
  bool fillCenter = true;
  float pixelsPerUnitMultiplier = 1;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }
  // Sets the rect to the sprite's pixel size.
  void SetNativeSize();

  float preferredWidth() override;
  float preferredHeight() override;

 private:
  std::shared_ptr<Sprite> sprite_;
  float fillAmount_ = 1;
};

// A picture without sprite settings (video frames, downloaded textures).
class RawImage final : public Image {};

}  // namespace engine
