#pragma once
// Reading colours off a drawn picture in the render tests.
#include <cstdint>
#include <cstdlib>
#include <string>

namespace rendertest {

struct Rgb {
  int r, g, b;
};
// Within a few steps of the colour (anti-aliasing and rounding aside).
inline bool Near(const uint8_t* px, Rgb c, int tol = 6) {
  return std::abs(px[0] - c.r) <= tol && std::abs(px[1] - c.g) <= tol && std::abs(px[2] - c.b) <= tol;
}
inline std::string Describe(const uint8_t* px) {
  return std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]);
}

}  // namespace rendertest
