#pragma once
#include <functional>

namespace engine {

// Work handed to the main thread from any thread; drained at each fixed step and each frame.
class MainThread {
 public:
  static void Enqueue(std::function<void()> action);
  // Runs what was queued before this call; actions queued meanwhile wait for the next drain.
  static void Drain();
  static size_t Pending();
  static void Clear();
  static bool IsMainThread();
  static void SetMainThreadToCurrent();
};

}  // namespace engine
