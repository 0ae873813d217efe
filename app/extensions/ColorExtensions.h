#pragma once
#include "engine/core/Math.h"

namespace game {

struct ColorExtensions {
  // Same saturation and value, hue turned by half a circle, alpha 1; not clamped to 0..1.
  static engine::Color Complement(engine::Color rgbColor);
};

}  // namespace game
