#pragma once

namespace game {

enum class TextAnimationType { none = 0, shake = 1, wave = 2 };

// An animated stretch: the characters with startIndex <= index < endIndex.
struct TextAnimInfo {
  int startIndex = 0;
  int endIndex = 0;
  TextAnimationType type = TextAnimationType::none;
};

}  // namespace game
