/*
 * Small text helpers: trimming, integer checks and conversion, URL escaping, repetition and
 * clipboard access. The formatted conversion runs in a chain: ConvertToDigitString keeps the
 * digits, ConvertToInt parses them, and IntExtensions applies the format. Bad input to these
 * helpers gives a plain result such as an empty string, false or 0.
 */
#include "app/extensions/StringExtensions.h"

#include <cctype>
#include <cstdint>

#include "app/extensions/IntExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/Random.h"
#include "platform/device/UrlOpener.h"

namespace game {

namespace {
// A fixed set of characters, so the answer does not depend on the locale as std::isspace does.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

std::string StringExtensions::TrimEnd(const std::string& source, const std::string& value) {
  // The size check also keeps the subtraction in the next line from wrapping below zero.
  if (value.empty() || source.size() < value.size()) return source;
  if (source.compare(source.size() - value.size(), value.size(), value) != 0) return source;
  // The suffix is known to match, so the last occurrence is the suffix itself, and just one copy
  // is cut: "abab" without "ab" is "ab".
  return source.substr(0, source.rfind(value));
}

std::string StringExtensions::TrimStart(const std::string& source, const std::string& value) {
  // A source shorter than value does not match and comes back unchanged, as it does for an empty
  // value.
  if (source.compare(0, value.size(), value) != 0) return source;
  return source.substr(value.size());
}

std::string StringExtensions::Trim(const std::string& source) {
  // The kept text is the range from b up to but not including e; an all-blank source ends with b
  // equal to e and gives "".
  size_t b = 0, e = source.size();
  while (b < e && IsBlank(source[b])) ++b;
  while (e > b && IsBlank(source[e - 1])) --e;
  return source.substr(b, e - b);
}

bool StringExtensions::IsInt(const std::string& source) {
  size_t b = 0, e = source.size();
  while (b < e && IsBlank(source[b])) ++b;
  while (e > b && IsBlank(source[e - 1])) --e;
  if (b == e) return false;
  // One sign at most: a '+' may stand where a '-' may.
  if (source[b] == '+') {
    // The '+' is skipped before parsing. Without the next check "+-5" would reach the parser as
    // "-5" and pass.
    ++b;
    if (b == e || source[b] == '-') return false;
  }
  return engine::ParseInteger<int32_t>(std::string_view(source).substr(b, e - b)).has_value();
}

std::string StringExtensions::EscapedURL(const std::string& URL) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a negative char would be undefined for isalnum and would give a wrong index
  // into kHex. The two bytes of "é" become "%C3%A9".
  for (unsigned char c : URL) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string StringExtensions::Repeat(const std::string& s, int n) {
  std::string out;
  // Zero or a negative n gives an empty string.
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string StringExtensions::RandomLetter(const std::string& s) {
  if (s.empty()) {
    engine::Debug::LogError("RandomLetter - no letters to pick from");
    return "";
  }
  return std::string(1, s[engine::Random::Rules().Range(0, static_cast<int>(s.size()))]);
}

void StringExtensions::CopyToClipboard(const std::string& s) { platform::Clipboard::SetText(s); }

std::string StringExtensions::ConvertToDigitString(const std::string& str) {
  std::string out;
  for (char c : str)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

int StringExtensions::ConvertToInt(const std::string& str) {
  // Separators vanish along with the rest: "1,250" gives 1250, and "3.5" gives 35.
  std::string digits = ConvertToDigitString(str);
  if (digits.empty()) {
    engine::Debug::LogError("Input string was not in a correct format: \"" + str + "\"");
    return 0;
  }
  // There are digits and nothing else here, so a failure means the number is above 2147483647.
  auto value = engine::ParseInteger<int32_t>(digits);
  if (!value) {
    engine::Debug::LogError("Value was either too large or too small for an Int32: \"" + str + "\"");
    return 0;
  }
  return *value;
}

std::string StringExtensions::ConvertToFormattedIntString(const std::string& str, const std::string& format) {
  return IntExtensions::ConvertToFormattedString(ConvertToInt(str), format);
}

}  // namespace game
