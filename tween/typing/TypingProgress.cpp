/*
 * Reveals a message one character at a time against a clock the caller passes to Step once per
 * frame. Step first carries out the commands waiting at the current index, then stamps that
 * character's start time and moves the index on. The stamps drive how far each letter has grown,
 * and the index decides which letters get their colour. The end is reported by Finish, which
 * returns true once, so the caller can run its callback on that result.
 */
#include "tween/typing/TypingProgress.h"

#include <algorithm>
#include <cmath>

#include "tween/typing/DialogueUtility.h"

namespace game {

TypingProgress::TypingProgress(std::vector<DialogueCommand> commands, int characterCount)
    : commands_(std::move(commands)), characterCount_(std::max(0, characterCount)) {
  startTimes_.assign(static_cast<size_t>(characterCount_), -1.f);
}

float TypingProgress::StartTime(int index) const {
  if (index < 0 || index >= characterCount_) return -1.f;
  return startTimes_[static_cast<size_t>(index)];
}

bool TypingProgress::Finish() {
  if (finished_) return false;
  finished_ = true;
  return true;
}

bool TypingProgress::Step(float now, bool skip) {
  if (skip) {
    for (int j = visibleIndex_; j < characterCount_; ++j) startTimes_[static_cast<size_t>(j)] = now;
    visibleIndex_ = characterCount_;
    return Finish();
  }
  // Nothing to reveal would otherwise leave whoever waits for the end waiting for good.
  if (characterCount_ == 0) return Finish();

  if (now - timeOfLastCharacter_ > secondsPerCharacter_ && visibleIndex_ <= characterCount_) {
    for (auto it = commands_.begin(); it != commands_.end();) {
      if (it->position != visibleIndex_) {
        ++it;
        continue;
      }
      if (it->type == DialogueCommandType::TextSpeedChange) {
        float speed = it->floatValue > 0 && std::isfinite(it->floatValue) ? it->floatValue
                                                                          : DialogueUtility::kDefaultSpeed;
        secondsPerCharacter_ = 1.f / speed;
      } else if (it->type == DialogueCommandType::Pause) {
        // A stamp in the future holds back the check below as well. A 0.25 s pause met at 10.0
        // with 150 characters per second lets the next character appear after about 10.257.
        timeOfLastCharacter_ = now + it->floatValue;
      }
      it = commands_.erase(it);
    }
    if (visibleIndex_ < characterCount_ && now - timeOfLastCharacter_ > secondsPerCharacter_) {
      startTimes_[static_cast<size_t>(visibleIndex_)] = now;
      ++visibleIndex_;
      timeOfLastCharacter_ = now;
      if (visibleIndex_ == characterCount_) return Finish();
    }
  }
  return false;
}

}  // namespace game
