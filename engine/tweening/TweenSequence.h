#pragma once
#include <cstdint>
#include <functional>

#include "engine/tweening/TweenHandle.h"

namespace engine {

// A chain of steps timed from the moment it was made. A running time starts at 0; a step lasts
// its tween's first cycle, and a step's own delay is replaced by the time the sequence gives it:
// - Append first moves the running time on by the tween step before it, then starts the tween there;
// - Insert starts the tween at the running time plus the tween step before it, the time unmoved;
// - AppendInterval moves the running time on by the gap;
// - AppendCallback appends the action like a tween of no length.
// Cancelling the sequence cancels everything it holds.
class TweenSequence {
 public:
  TweenSequence() = default;
  explicit TweenSequence(int32_t id) : id_(id) {}

  int32_t id() const { return id_; }
  bool IsRunning() const;

  TweenSequence& Append(const TweenHandle& tween);
  TweenSequence& Insert(const TweenHandle& tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> action);
  void Cancel() const;

  explicit operator bool() const { return id_ != 0; }

 private:
  int32_t id_ = 0;
};

}  // namespace engine
