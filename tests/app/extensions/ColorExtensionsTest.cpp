#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "app/extensions/ColorExtensions.h"
#include "app/extensions/MaterialExtensions.h"
#include "app/ui/AppColors.h"

using engine::Color;

namespace {
void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5);
  EXPECT_NEAR(actual.g, expected.g, 1e-5);
  EXPECT_NEAR(actual.b, expected.b, 1e-5);
  EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

// Offers just the two calls the helpers need. A property that was never set reads as black.
struct FakeMaterial {
  std::map<std::string, Color> colors;
  Color GetColor(const std::string& property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color::black() : it->second;
  }
  void SetColor(const std::string& property, Color c) { colors[property] = c; }
};
}  // namespace

// Each channel becomes the largest plus the smallest channel minus itself: for 0.2, 0.4, 0.6 the
// sum is 0.8, giving 0.6, 0.4, 0.2. Grey maps to itself. Alpha is not carried over but comes out
// as 1.
TEST(ColorExtensions, ComplementTurnsTheHueHalfACircle) {
  struct Case {
    Color in, out;
  } cases[] = {
      {{1, 0, 0, 1}, {0, 1, 1, 1}},
      {{0.2f, 0.4f, 0.6f, 0.5f}, {0.6f, 0.4f, 0.2f, 1}},
      {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}},
      {{2, 1, 1, 1}, {1, 2, 2, 1}},  // HDR values stay unclamped
  };
  for (const Case& c : cases) ExpectColor(game::ColorExtensions::Complement(c.in), c.out);
  ExpectColor(game::ColorExtensions::Complement(game::AppColors::DailyPuzzleBlue),
              {174 / 255.f, 54 / 255.f, 19 / 255.f, 1});
}

TEST(MaterialExtensions, EmissionColourTimesTwoToTheIntensity) {
  FakeMaterial m;
  game::MaterialExtensions::SetEmissionColorAndIntensity(&m, {0.5f, 0.25f, 0.1f, 1}, 2, "_EmissionColor");
  // Intensity 2 multiplies by 4, and alpha is scaled like the other channels.
  ExpectColor(m.GetColor("_EmissionColor"), {2, 1, 0.4f, 4});
  m.SetColor("_EmissionColor", {191 / 255.f, 0.1f, 0, 1});
  // Intensity is measured from the brightest channel, with 191/255 as the zero point; doubling
  // that channel adds 1.
  EXPECT_NEAR(game::MaterialExtensions::GetHDREmissionIntensity(m, "_EmissionColor"), 0, 1e-5);
  m.SetColor("_EmissionColor", {0, 2 * 191 / 255.f, 0, 1});
  EXPECT_NEAR(game::MaterialExtensions::GetHDREmissionIntensity(m, "_EmissionColor"), 1, 1e-5);
  // A null material must be accepted without a crash. The type is spelled out because it cannot be
  // deduced from nullptr.
  game::MaterialExtensions::SetEmissionColorAndIntensity<FakeMaterial>(nullptr, {1, 1, 1, 1}, 1,
                                                                       "_EmissionColor");
}
