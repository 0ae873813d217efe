/*
 * Forwards the board's lines to the engine's log at three levels, and renders outside text so that
 * it stays on one printable line.
 */
#include "board/BoardLog.h"

#include "engine/core/Log.h"

namespace game {

void BoardLog(const std::string& line) { engine::Debug::Log(line); }
void BoardLogWarning(const std::string& line) { engine::Debug::LogWarning(line); }
void BoardLogError(const std::string& line) { engine::Debug::LogError(line); }

std::string QuotedForLog(std::string_view text, std::size_t maxBytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  const std::string_view shown = text.substr(0, maxBytes);
  for (const char c : shown) {
    // Unsigned first: where char is signed, a byte such as 0xe9 would be negative, pass the < 0x20
    // test and index kHex below zero.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
  if (shown.size() < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace game
