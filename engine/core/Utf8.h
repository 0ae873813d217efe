#pragma once
// The one UTF-8 encoder and decoder. Malformed input (a stray continuation byte, a cut-off or
// overlong sequence, a surrogate, a value past U+10FFFF) becomes U+FFFD, never a wrong letter.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Appends the UTF-8 form of `cp`; a surrogate or a value past U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(char32_t cp);

// The code points of `text`; each malformed byte reads as one U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

// True for the second to fourth byte of a sequence: it belongs to the letter before it.
constexpr bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Removes the last letter (all of its bytes); nothing when `text` is empty.
void PopBackUtf8(std::string& text);

}  // namespace engine
