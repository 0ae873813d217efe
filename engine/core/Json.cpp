/*
 * Checks the size and nesting of a text in a flat scan, then lets nlohmann parse it, turning a
 * failure into nullopt plus a reason.
 */
#include "engine/core/Json.h"

namespace engine {

int JsonDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, the text [[[ stops at the third bracket and the rest is not scanned.
      if (++depth > limit) return -1;
      if (depth > deepest) deepest = depth;
    } else if (c == ']' || c == '}') {
      // A stray closer must not take the depth below zero, or later openers would be undercounted;
      // the parser rejects such text afterwards.
      if (depth > 0) --depth;
    }
  }
  return deepest;
}

std::optional<Json> ParseJson(std::string_view text, std::string* why, JsonLimits limits) {
  auto fail = [why](std::string reason) -> std::optional<Json> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (text.size() > limits.maxBytes) return fail("larger than " + std::to_string(limits.maxBytes) + " bytes");
  if (JsonDepth(text, limits.maxDepth) < 0)
    return fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels");
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("not valid JSON");
  return j;
}

}  // namespace engine
