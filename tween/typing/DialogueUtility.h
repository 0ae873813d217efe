#pragma once
#include <map>
#include <string>
#include <vector>

#include "tween/typing/DialogueCommand.h"

namespace game {

// Reads the typing tags <p:name>, <sp:speed>, <anim:type> and </anim> out of a message.
class DialogueUtility {
 public:
  static inline const std::map<std::string, float> pauseDictionary = {
      {"tiny", 0.1f}, {"short", 0.25f}, {"normal", 0.666f}, {"long", 1.f}, {"read", 2.f}};
  static constexpr float kDefaultSpeed = 150.f;

  // Pauses, then speed changes, then animation starts, then ends, each in text order.
  // processedMessage gets the message without those tags; other rich-text tags stay.
  static std::vector<DialogueCommand> ProcessInputString(const std::string& message,
                                                         std::string& processedMessage);

  // Characters the text box will lay out before the byte index: tags count nothing except an
  // inline sprite and a line break, and a multi-byte letter counts once.
  static int VisibleCharactersUpToIndex(const std::string& message, int index);

  static TextAnimationType GetTextAnimationType(const std::string& value);

  // A tag's speed value; one that is no positive number reads as the default speed.
  static float ParseSpeed(const std::string& value);

  struct TagMatch {
    size_t index = 0;
    size_t length = 0;
    std::string value;
  };
  // Every "<prefix…>" on one line, in text order; the value is everything up to the first ">".
  // A prefix ending in ">" is matched as it is, with no value.
  static std::vector<TagMatch> FindTags(const std::string& message, const std::string& prefix);
};

}  // namespace game
