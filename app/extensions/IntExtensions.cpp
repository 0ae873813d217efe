/*
 * Fills composite format strings with an integer and spells integers in English. Compose walks the
 * format and hands each placeholder's specification to FormatValue, which chooses Standard for a
 * letter with optional digits and Custom for a pattern. A nullopt from any of them travels up to
 * ConvertToFormattedString, which logs it and returns an empty string. Words is a separate
 * recursive path. Both work in 64 bits, so negating the smallest int does not overflow.
 */
#include "app/extensions/IntExtensions.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Parse.h"

namespace game {

namespace {

std::string Digits(uint64_t magnitude) { return std::to_string(magnitude); }

std::string Grouped(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: "1234567" gets
    // one before index 1 and index 4, giving "1,234,567".
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string PadLeft(std::string s, size_t width, char c) {
  if (s.size() < width) s.insert(0, width - s.size(), c);
  return s;
}

// A standard format: a letter and up to two digits of precision.
std::optional<std::string> Standard(int64_t value, char letter, int precision) {
  uint64_t magnitude = value < 0 ? static_cast<uint64_t>(-value) : static_cast<uint64_t>(value);
  std::string sign = value < 0 ? "-" : "";
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'N': {
      std::string s = sign + Grouped(Digits(magnitude));
      // A negative precision means none was given, which here means two decimals. They are zeros
      // because the value is whole: 1234 with "N" gives "1,234.00".
      int decimals = precision < 0 ? 2 : precision;
      if (decimals > 0) s += "." + std::string(decimals, '0');
      return s;
    }
    case 'F': {
      std::string s = sign + Digits(magnitude);
      int decimals = precision < 0 ? 2 : precision;
      if (decimals > 0) s += "." + std::string(decimals, '0');
      return s;
    }
    case 'D':
      // The precision counts digits without the sign: -5 with "D3" gives "-005".
      return sign + PadLeft(Digits(magnitude), precision < 0 ? 0 : precision, '0');
    case 'G':
      return sign + Digits(magnitude);
    case 'X': {
      static const char* kLower = "0123456789abcdef";
      static const char* kUpper = "0123456789ABCDEF";
      const char* table = std::isupper(static_cast<unsigned char>(letter)) ? kUpper : kLower;
      // Narrowing to 32 bits shows negatives in two's complement, so -1 gives "ffffffff" with "x".
      // Being unsigned, the value shifts down to zero and the loop ends.
      auto bits = static_cast<uint32_t>(static_cast<int32_t>(value));
      std::string s;
      // The body runs at least once so that zero still yields "0".
      do {
        s.insert(s.begin(), table[bits & 15]);
        bits >>= 4;
      } while (bits);
      return PadLeft(s, precision < 0 ? 0 : precision, '0');
    }
    default:
      return std::nullopt;
  }
}

// A custom format of '0' and '#' placeholders, ',' for grouping, '.' for zero decimals,
// and literal text around them.
std::string Custom(int64_t value, const std::string& pattern) {
  size_t first = pattern.find_first_of("0#");
  if (first == std::string::npos) return (value < 0 ? "-" : "") + pattern;
  size_t last = pattern.find_last_of("0#");
  std::string body = pattern.substr(first, last - first + 1);
  std::string integerPart = body.substr(0, body.find('.'));
  std::string decimals = body.find('.') == std::string::npos ? "" : body.substr(body.find('.') + 1);
  size_t minDigits = 0;
  bool counting = false;
  for (char c : integerPart) {
    // From the first '0' on, each placeholder demands a digit: "#,##0" needs one, "0,000" needs
    // four.
    if (c == '0') counting = true;
    if (counting && (c == '0' || c == '#')) ++minDigits;
  }
  bool group = integerPart.find(',') != std::string::npos;
  uint64_t magnitude = value < 0 ? static_cast<uint64_t>(-value) : static_cast<uint64_t>(value);
  // Zero under a pattern with only '#' before the point shows no digits.
  std::string digits = magnitude == 0 && minDigits == 0 ? "" : PadLeft(Digits(magnitude), minDigits, '0');
  // Grouping follows padding so that the added zeros are grouped too: 7 with "0,000" becomes
  // "0007", then "0,007".
  if (group) digits = Grouped(digits);
  size_t zeroDecimals = 0;
  for (char c : decimals)
    if (c == '0') ++zeroDecimals;
  if (zeroDecimals > 0) digits += "." + std::string(zeroDecimals, '0');
  // The minus sign stands next to the digits, after any literal prefix: -5 with "Lv 0" gives "Lv
  // -5".
  return pattern.substr(0, first) + (value < 0 ? "-" : "") + digits + pattern.substr(last + 1);
}

std::optional<std::string> FormatValue(int64_t value, const std::string& spec) {
  if (spec.empty()) return std::to_string(value);
  // "n0" is standard, while "00" starts with a digit and so is a custom pattern.
  bool standard = std::isalpha(static_cast<unsigned char>(spec[0])) && spec.size() <= 3;
  for (size_t i = 1; standard && i < spec.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(spec[i]))) standard = false;
  if (standard)
    return Standard(value, spec[0],
                    spec.size() > 1 ? engine::ParseInteger<int>(spec.substr(1)).value_or(-1) : -1);
  return Custom(value, spec);
}

// Fills a composite format of one argument; nullopt when the format is malformed.
std::optional<std::string> Compose(const std::string& format, int number) {
  std::string out;
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    // A closing brace outside a placeholder must be doubled, which writes one; a single one makes
    // the format malformed.
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return std::nullopt;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    size_t close = format.find('}', i);
    if (close == std::string::npos) return std::nullopt;
    std::string item = format.substr(i + 1, close - i - 1);
    if (item.find('{') != std::string::npos) return std::nullopt;
    std::string spec;
    // The colon is split off before the comma is sought, because the specification may hold commas
    // itself, as in "{0:#,0}".
    if (size_t colon = item.find(':'); colon != std::string::npos) {
      spec = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int width = 0;
    if (size_t comma = item.find(','); comma != std::string::npos) {
      std::string w = item.substr(comma + 1);
      item = item.substr(0, comma);
      bool negative = !w.empty() && w[0] == '-';
      if (negative) w.erase(0, 1);
      // At most six digits are accepted, which keeps the width within int and the padding below a
      // million characters.
      if (w.empty() || w.size() > 6 || w.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
      width = engine::ParseInteger<int>(w).value_or(0);
      if (negative) width = -width;
    }
    while (!item.empty() && item.back() == ' ') item.pop_back();
    if (item != "0") return std::nullopt;  // one argument only
    auto text = FormatValue(number, spec);
    if (!text) return std::nullopt;
    // A positive width aligns right and a negative one left: 42 in "{0,5}" gets three spaces
    // before it, in "{0,-5}" three after. Longer text is not cut.
    size_t pad = static_cast<size_t>(width < 0 ? -width : width);
    if (text->size() < pad) {
      if (width > 0)
        text->insert(0, pad - text->size(), ' ');
      else
        text->append(pad - text->size(), ' ');
    }
    out += *text;
    i = close + 1;
  }
  return out;
}

const char* const kOnes[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                             "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                             "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"zero",  "ten",   "twenty",  "thirty", "forty",
                             "fifty", "sixty", "seventy", "eighty", "ninety"};

// Peels off millions, thousands and hundreds, spelling each count by calling itself. 1105 gives
// "one thousand ", then "one hundred ", then "and five".
std::string Words(int64_t number) {
  if (number == 0) return "zero";
  if (number < 0) return "minus " + Words(-number);
  std::string words;
  // Millions are the largest unit, so a count above 999 recurses through thousands: 2147 million
  // starts "two thousand one hundred and forty-seven".
  if (number / 1000000 > 0) {
    words += Words(number / 1000000) + " million ";
    number %= 1000000;
  }
  if (number / 1000 > 0) {
    words += Words(number / 1000) + " thousand ";
    number %= 1000;
  }
  if (number / 100 > 0) {
    words += Words(number / 100) + " hundred ";
    number %= 100;
  }
  if (number > 0) {
    // "and" appears only after a larger part, so 21 alone stays "twenty-one".
    if (!words.empty()) words += "and ";
    if (number < 20) {
      words += kOnes[number];
    } else {
      words += kTens[number / 10];
      if (number % 10 > 0) words += std::string("-") + kOnes[number % 10];
    }
  }
  return words;
}

}  // namespace

std::string IntExtensions::ConvertToFormattedString(int number, const std::string& format) {
  auto text = Compose(format, number);
  if (!text) {
    engine::Debug::LogError("Input string was not in a correct format: \"" + format + "\"");
    return "";
  }
  return *text;
}

// Worked in 64 bits, so the smallest 32-bit number has its words too.
std::string IntExtensions::NumberToWords(int number) { return Words(number); }

}  // namespace game
