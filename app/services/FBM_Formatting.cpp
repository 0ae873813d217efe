/*
 * Turns numbers into text with fmt, whose plain format specs ignore the system locale.
 */
#include "app/services/FBM_Formatting.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace game {

std::string FBM_Formatting::Format(float val) { return fmt::format("{}", val); }
std::string FBM_Formatting::Format(double val) { return fmt::format("{}", val); }

std::string FBM_Formatting::Format(float val, float decemicalPlaces) {
  return Format(static_cast<double>(val), decemicalPlaces);
}

std::string FBM_Formatting::Format(double val, float decemicalPlaces) {
  // Written as a negated range test so that NaN is refused too.
  if (!(decemicalPlaces >= 0 && decemicalPlaces <= 15) || std::floor(decemicalPlaces) != decemicalPlaces) {
    engine::Debug::LogWarning("FBM_Formatting - a decimal count of " + fmt::format("{}", decemicalPlaces) +
                              " is not a whole number from 0 to 15");
    return Format(val);
  }
  // For example, 2.5 with 2 decimals gives "2.50".
  return fmt::format("{:.{}f}", val, static_cast<int>(decemicalPlaces));
}

}  // namespace game
