#pragma once
#include <string>

namespace game {

// Numbers for analytics texts: no group separator, "." as the decimal separator everywhere.
class FBM_Formatting {
 public:
  // The general format: the shortest text that reads back as the same number.
  static std::string Format(float val);
  static std::string Format(double val);
  // Fixed-point with that many decimals; a count that is not a whole number from 0 to 15 is
  // refused and gives the general format.
  static std::string Format(float val, float decemicalPlaces);
  static std::string Format(double val, float decemicalPlaces);
};

}  // namespace game
