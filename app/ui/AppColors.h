/*
 * Holds two puzzle blues as compile-time constants, their 0-255 channels scaled to 0-1.
 */
#pragma once
#include "engine/core/Math.h"

namespace game {

struct AppColors {
  static constexpr engine::Color DailyPuzzleBlue{19 / 255.f, 139 / 255.f, 174 / 255.f, 1};
  static constexpr engine::Color BonusPuzzleBlue{29 / 255.f, 70 / 255.f, 110 / 255.f, 1};
};

}  // namespace game
