#pragma once
#include <string>

namespace game {

// Month names as the device's date formatting writes them ("MMMM" and "MMM"). The game's
// platform formats dates in English, so the month save's titles and the continue keys read the
// same on every device.
class MonthNames {
 public:
  // 1 to 12; empty for any other number.
  static std::string Full(int month);
  static std::string Short(int month);
  // "March 2023": the title of a month's record.
  static std::string Title(int year, int month);
};

}  // namespace game
