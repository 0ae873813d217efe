/*
 * Finds a colour's complement by converting it to hue, saturation and value, turning the hue and
 * converting back. Hue is a fraction of the circle: red (1, 0, 0) has hue 0, becomes 0.5, lands in
 * sector 3 and returns as cyan (0, 1, 1).
 */
#include "app/extensions/ColorExtensions.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

void RgbToHsv(engine::Color c, float& h, float& s, float& v) {
  float max = std::max({c.r, c.g, c.b});
  float min = std::min({c.r, c.g, c.b});
  float delta = max - min;
  v = max;
  s = max > 0 ? delta / max : 0;
  if (delta <= 0) {
    h = 0;
    return;
  }
  if (max == c.r)
    h = (c.g - c.b) / delta;
  else if (max == c.g)
    h = 2 + (c.b - c.r) / delta;
  else
    h = 4 + (c.r - c.g) / delta;
  h /= 6;
  // With red largest and blue above green the hue is negative: (1, 0, 0.5) gives -0.083, wrapped
  // to 0.917.
  if (h < 0) h += 1;
}

engine::Color HsvToRgb(float h, float s, float v) {
  if (s == 0) return {v, v, v, 1};
  float sector = h * 6;
  int i = static_cast<int>(std::floor(sector));
  float f = sector - static_cast<float>(i);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  // A hue of exactly 1 gives sector 6, which wraps to 0.
  switch (((i % 6) + 6) % 6) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

}  // namespace

engine::Color ColorExtensions::Complement(engine::Color rgbColor) {
  float h, s, v;
  RgbToHsv(rgbColor, h, s, v);
  h += 0.5f;
  if (h > 1) h -= 1;
  return HsvToRgb(h, s, v);
}

}  // namespace game
