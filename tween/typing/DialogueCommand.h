#pragma once
#include <string>

#include "tween/typing/TextAnimInfo.h"

namespace game {

enum class DialogueCommandType { Pause = 0, TextSpeedChange = 1, AnimStart = 2, AnimEnd = 3 };

// One typing tag, placed at a visible-character index of the cleaned text.
struct DialogueCommand {
  int position = 0;
  DialogueCommandType type = DialogueCommandType::Pause;
  float floatValue = 0;  // pause seconds or characters per second
  std::string stringValue;
  TextAnimationType textAnimValue = TextAnimationType::none;
};

}  // namespace game
