#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class AnimationCurve;

// The descriptor of one tween, delayed call or sequence step. It holds only the id: once the
// tween has ended or was cancelled, every setter does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(int32_t id) : id_(id) {}

  int32_t id() const { return id_; }
  // Still waiting for its delay or running.
  bool IsRunning() const;
  // The length of one pass (the first cycle); 0 once the tween is gone.
  float duration() const;

  // A number of the ease table (see Ease); any number outside 1 to 34 acts as linear.
  TweenHandle& SetEase(int32_t ease);
  // A keyframed curve: the value is the start plus the change times the curve at the pass fraction.
  TweenHandle& SetEase(const AnimationCurve& curve);
  // The count becomes n; a tween still in once mode turns to clamp when n >= 2 or n <= -1.
  TweenHandle& SetRepeatCount(int32_t n);
  // The count becomes n and the mode clamp.
  TweenHandle& SetLoopCount(int32_t n);
  // The mode becomes m, kept as given: 35 once, 37 ping-pong; any other number restarts each pass.
  TweenHandle& SetLoopMode(int32_t m);
  // Seconds before the first pass; has no effect once the tween has begun.
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetOvershoot(float overshoot);
  // Spline moves: turn the object about z to follow the path's direction.
  TweenHandle& SetOrientToPath2d(bool orient, Vector3 axis = {0, 0, 1});
  // Run on real (unscaled) time instead of game time.
  TweenHandle& SetUseRealTime(bool realTime);
  // After the delay, when the first pass begins.
  TweenHandle& SetOnStart(std::function<void()> action);
  // Every update with the written value: the value of a value, alpha, x, y or angle tween, the
  // eased fraction for the others.
  TweenHandle& SetOnUpdate(std::function<void(float)> action);
  // When the last pass ends; never after a cancel or when the target is destroyed.
  TweenHandle& SetOnComplete(std::function<void()> action);

  // Stops it where it stands, with no complete callback.
  void Cancel() const;

  explicit operator bool() const { return id_ != 0; }

 private:
  int32_t id_ = 0;
};

}  // namespace engine
