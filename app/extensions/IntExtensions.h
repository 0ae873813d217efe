#pragma once
#include <string>

namespace game {

struct IntExtensions {
  // The format with its placeholder {0} filled with the number: "{0:n0}" groups thousands
  // with ",", "{0:00}" pads with zeros. A malformed format logs an error and gives "".
  static std::string ConvertToFormattedString(int number, const std::string& format);
  // 21 "twenty-one", 105 "one hundred and five", 2000 "two thousand ".
  static std::string NumberToWords(int number);
};

}  // namespace game
