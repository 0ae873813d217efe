#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace game {

// Emission colours of a material: anything with GetColor(property) and SetColor(property,
// colour), such as a particle renderer's material colours.
struct MaterialExtensions {
  static constexpr int oneNineOne = 191;

  template <class Material>
  static float GetHDREmissionIntensity(const Material& material, const std::string& emissionProperty) {
    engine::Color c = material.GetColor(emissionProperty);
    float m = std::max({c.r, c.g, c.b});
    // 255 / (191 / m), written so that a black colour gives minus infinity without a division by zero.
    return std::log2(255.f * m / static_cast<float>(oneNineOne));
  }
  template <class Material>
  static void SetEmissionColor(Material* material, engine::Color color, const std::string& emissionProperty) {
    if (material) material->SetColor(emissionProperty, color);
  }
  template <class Material>
  static void SetEmissionIntensity(Material* material, float intensity, const std::string& emissionProperty) {
    if (!material) return;
    material->SetColor(emissionProperty, material->GetColor(emissionProperty) * std::pow(2.f, intensity));
  }
  template <class Material>
  static void SetEmissionColorAndIntensity(Material* material, engine::Color color, float intensity,
                                           const std::string& emissionProperty) {
    SetEmissionColor(material, color, emissionProperty);
    SetEmissionIntensity(material, intensity, emissionProperty);
  }
};

}  // namespace game
