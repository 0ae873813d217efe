#pragma once
#include <functional>

namespace engine {

// Static state that belongs to one run of the engine: singletons, service hooks, caches and
// recorders of every layer. The layer that owns such state registers how to clear it, next to
// its definition; every reset runs when an engine is created and again when it is destroyed, so
// no engine sees what an earlier one left. Names and access stay as they are.
class StaticState {
 public:
  // Returns true, so it can initialise a namespace-scope constant in the owner's file.
  static bool Register(const char* owner, std::function<void()> reset);
  // Every registered reset, in the order they were registered.
  static void ResetAll();
};

}  // namespace engine
