#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/lessons/LessonRecorder.h"

namespace lessons {

// One lesson's clip: its name (the lesson list's "FileName"), the player's stored state before
// the game starts, and the moves it shows. The level is tools/lessons/levels/<name>.json.
struct LessonScript {
  std::string name;
  StoredState prefs;
  // Plays the moves; false, with a reason, when the game did not answer as the lesson expects.
  std::function<bool(LessonRecorder&, std::string& why)> play;
};

// The six lessons, in the lesson list's order.
const std::vector<LessonScript>& Scripts();

}  // namespace lessons
