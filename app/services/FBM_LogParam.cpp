#include "app/services/FBM_LogParam.h"

#include <cmath>

#include "app/services/FBM_Formatting.h"

namespace game {

std::string LogParamInt::GetValue() const { return FBM_Formatting::Format(val_, 0.f); }

LogParamFloat::LogParamFloat(std::string paramName, float val, int howManyDecimals)
    : FBM_LogParam(std::move(paramName)),
      text_(howManyDecimals < 0 ? FBM_Formatting::Format(val)
                                : FBM_Formatting::Format(val, static_cast<float>(howManyDecimals))) {}

LogParamDouble::LogParamDouble(std::string paramName, double val, int howManyDecimals)
    : FBM_LogParam(std::move(paramName)), val_(val) {
  if (howManyDecimals < 0) return;
  const int decimals = howManyDecimals > 15 ? 15 : howManyDecimals;
  const double scale = std::pow(10.0, decimals);
  const double scaled = val * scale;
  // Past 2^52 every double is whole already; rounding would only lose it to overflow.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return;
  val_ = std::nearbyint(scaled) / scale;  // the default rounding mode: ties to even
}

std::string LogParamDouble::GetValue() const { return FBM_Formatting::Format(val_); }

}  // namespace game
