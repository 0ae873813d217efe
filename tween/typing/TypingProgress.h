#pragma once
#include <vector>

#include "tween/typing/DialogueCommand.h"

namespace game {

// The reveal schedule of one typing run: which characters have appeared and when, with the
// pause and speed commands carried out as the typing reaches them. Times are in seconds of
// whatever clock the caller reads once per frame.
class TypingProgress {
 public:
  TypingProgress(std::vector<DialogueCommand> commands, int characterCount);

  // One frame. A skip shows every remaining character now. At most one character appears
  // per frame. True on the one frame the run finishes.
  bool Step(float now, bool skip);

  int visibleIndex() const { return visibleIndex_; }
  int characterCount() const { return characterCount_; }
  bool finished() const { return finished_; }
  // When the character appeared, or -1 while it has not.
  float StartTime(int index) const;
  float secondsPerCharacter() const { return secondsPerCharacter_; }
  const std::vector<DialogueCommand>& commands() const { return commands_; }

 private:
  bool Finish();
  std::vector<DialogueCommand> commands_;
  std::vector<float> startTimes_;
  int characterCount_ = 0;
  int visibleIndex_ = 0;
  float secondsPerCharacter_ = 1.f / 150.f;
  float timeOfLastCharacter_ = 0;
  bool finished_ = false;
};

}  // namespace game
