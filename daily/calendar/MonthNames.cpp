/*
 * Turns month numbers into English texts, with the short form and the title both built on the full
 * name.
 */
#include "daily/calendar/MonthNames.h"

namespace game {
namespace {

constexpr const char* kFull[] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

}  // namespace

// Month 3 reads kFull[2]; the range test comes before the index.
std::string MonthNames::Full(int month) { return month >= 1 && month <= 12 ? kFull[month - 1] : ""; }

std::string MonthNames::Short(int month) { return Full(month).substr(0, 3); }

std::string MonthNames::Title(int year, int month) { return Full(month) + " " + std::to_string(year); }

}  // namespace game
