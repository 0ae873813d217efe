#pragma once
// The one way outside text becomes a number: the whole text must be the number, and a value
// outside the target type is refused, never wrapped or clamped.
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

// A whole-text integer in base 10 (or `base`), with an optional leading '-'; nullopt when empty,
// partly numeric or out of T's range.
template <class T>
std::optional<T> ParseInteger(std::string_view text, int base = 10) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if (text.empty()) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A whole-text finite decimal number ("1.5", "-2", "3e2"), read the same in every locale.
inline std::optional<double> ParseFinite(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A double converted to T only when it is a whole number inside T's range (a plain cast of an
// out-of-range double is undefined).
template <class T>
std::optional<T> WholeNumber(double value) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
  // Compare as long double: every 64-bit bound is exact there.
  const long double v = value;
  if (v < static_cast<long double>(std::numeric_limits<T>::min()) ||
      v > static_cast<long double>(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(value);
}

}  // namespace engine
