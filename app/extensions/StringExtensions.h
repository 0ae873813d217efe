#pragma once
#include <string>

namespace game {

struct StringExtensions {
  // Every shown count uses this format: whole number, thousands grouped, no decimals.
  static constexpr const char* FS_NUMERIC_NO_DECIMALS = "{0:n0}";

  static std::string TrimEnd(const std::string& source, const std::string& value);
  static std::string TrimStart(const std::string& source, const std::string& value);
  // Without the white space at both ends.
  static std::string Trim(const std::string& source);
  // A 32-bit decimal integer, optionally signed and surrounded by white space.
  static bool IsInt(const std::string& source);
  // Escaped for a URL as UTF-8; a blank becomes "%20".
  static std::string EscapedURL(const std::string& URL);
  static std::string Repeat(const std::string& s, int n);
  // One character of s at a random index, from the rules' random stream.
  static std::string RandomLetter(const std::string& s);
  static void CopyToClipboard(const std::string& s);
  static std::string ConvertToDigitString(const std::string& str);
  // The number its digits write; everything else, a minus sign too, is dropped. Without
  // a digit (or with more than a 32-bit number holds) it logs an error and gives 0.
  static int ConvertToInt(const std::string& str);
  static std::string ConvertToFormattedIntString(const std::string& str, const std::string& format);
};

}  // namespace game
