/*
 * Converts between code points and UTF-8 bytes. AppendUtf8 writes the bytes and DecodeUtf8 reads
 * them back; the other functions build on these two, so the rules for a valid letter stay in one
 * pair. Both put a replacement character where input is refused, so callers have no error to
 * check.
 */
#include "engine/core/Utf8.h"

namespace engine {

void AppendUtf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementChar;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // The lead byte carries the length mark and the top bits, each later byte six more: U+00E9
    // gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string EncodeUtf8(char32_t cp) {
  std::string out;
  AppendUtf8(out, cp);
  return out;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length; a stray continuation byte or 0xF8 and above gives
    // 0, which fails below.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = n != 0 && i + n <= text.size();
    for (size_t k = 1; ok && k < n; ++k) {
      ok = IsUtf8Continuation(text[i + k]);
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    // The shortest form only, and no surrogates: anything else is not a letter.
    static constexpr char32_t kMinOf[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused.
    if (ok && (cp < kMinOf[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(kReplacementChar);
      // Skip one byte, not n, so a good letter after a cut-off one survives: E2 41 reads as
      // U+FFFD, then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

void PopBackUtf8(std::string& text) {
  if (text.empty()) return;
  // A letter is at most four bytes; stray continuation bytes go one at a time.
  const size_t last = text.size() - 1;
  size_t start = last;
  while (start > 0 && last - start < 3 && IsUtf8Continuation(text[start])) --start;
  // The tail must be exactly one letter. For 'A' followed by a stray 0x80, start backs up to 'A'
  // but two code points come out, so just the stray byte goes.
  if (DecodeUtf8(std::string_view(text).substr(start)).size() != 1) start = last;
  text.erase(start);
}

}  // namespace engine
