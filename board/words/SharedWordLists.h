#pragma once

#include <memory>

#include "board/words/Dictionary.h"

namespace game {

// The 26 shipped word lists, read once on a worker thread and shared by every Game scene, so a
// scene load never stalls a frame on 12 MB of text. The files are found on the calling (main)
// thread; the worker only reads and indexes them. They are read again when the files found, or
// their times, differ from those read last.
class SharedWordLists {
 public:
  // Starts reading in the background unless the lists of these files are read or being read.
  static void Preload();
  // The lists, waiting for a read still running (and starting one when none matches the files).
  // A list that could not be read is logged at each call, on the main thread, and counts as empty.
  static std::shared_ptr<const Dictionary> Get();
  // True when Get would not wait.
  static bool Ready();
};

}  // namespace game
