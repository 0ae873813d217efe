/*
 * Looks the tween up by id on every call and reads or writes its entry directly. Live gives null
 * when no engine runs and when the tween has ended or was cancelled, so a setter then changes
 * nothing and a query returns false or 0. Setters return the handle itself so that calls can be
 * chained. Callbacks and a curve go into the entry's separately allocated extras.
 */
#include "engine/tweening/TweenHandle.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tweening/TweenSystem.h"

namespace engine {
namespace {
TweenSystem::Entry* Live(int32_t id) {
  TweenSystem* sys = TweenSystem::Current();
  return sys ? sys->Find(id) : nullptr;
}
}  // namespace

bool TweenHandle::IsRunning() const { return Live(id_) != nullptr; }

float TweenHandle::duration() const {
  auto* e = Live(id_);
  return e ? e->duration : 0.f;
}

TweenHandle& TweenHandle::SetEase(int32_t ease) {
  if (auto* e = Live(id_)) e->ease = TweenSystem::EaseOf(ease);
  return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
  if (auto* e = Live(id_)) TweenSystem::Current()->SetCurve(*e, curve);
  return *this;
}

// Counts 0 and 1 leave a once tween as it is; 3 gives three passes in all, and -1 is never counted
// down, so it loops until cancelled. Unlike SetLoopCount, this keeps a ping-pong mode set earlier.
TweenHandle& TweenHandle::SetRepeatCount(int32_t n) {
  if (auto* e = Live(id_)) {
    e->count = n;
    if (e->mode == TweenSystem::kOnce && (n >= 2 || n <= -1)) e->mode = TweenSystem::kRestart;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoopCount(int32_t n) {
  if (auto* e = Live(id_)) {
    e->count = n;
    e->mode = TweenSystem::kRestart;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoopMode(int32_t m) {
  if (auto* e = Live(id_)) e->mode = TweenSystem::ModeOf(m);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* e = Live(id_)) {
    // The negated test catches NaN as well as negative numbers.
    if (!(seconds >= 0) || std::isinf(seconds)) {
      Debug::LogWarning("Tween delay of " + std::to_string(seconds) + " s: 0 is used");
      seconds = 0;
    }
    if (e->state == TweenSystem::Waiting) e->delay = seconds;
  }
  return *this;
}

TweenHandle& TweenHandle::SetOvershoot(float overshoot) {
  if (auto* e = Live(id_)) e->overshoot = std::isfinite(overshoot) ? overshoot : 1.f;
  return *this;
}

TweenHandle& TweenHandle::SetOrientToPath2d(bool orient, Vector3 axis) {
  if (auto* e = Live(id_)) {
    if (orient && std::fabs(axis.z) < 1e-6f) {
      Debug::LogWarning("Orient to path needs an axis with a z part in 2D; the object is not turned");
      orient = false;
    }
    // Whichever way the axis points, turning about it leaves the x axis along the path.
    e->orient = orient;
  }
  return *this;
}

TweenHandle& TweenHandle::SetUseRealTime(bool realTime) {
  if (auto* e = Live(id_)) e->realTime = realTime;
  return *this;
}

// Advance takes the action when the delay ends, so one set later is never called.
TweenHandle& TweenHandle::SetOnStart(std::function<void()> action) {
  if (auto* e = Live(id_)) TweenSystem::Current()->ColdOf(*e).onStart = std::move(action);
  return *this;
}

TweenHandle& TweenHandle::SetOnUpdate(std::function<void(float)> action) {
  if (auto* e = Live(id_)) {
    // Read before the move below, which may leave the action empty.
    e->hasUpdate = static_cast<bool>(action);
    TweenSystem::Current()->ColdOf(*e).onUpdate = std::move(action);
  }
  return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> action) {
  if (auto* e = Live(id_)) TweenSystem::Current()->ColdOf(*e).onComplete = std::move(action);
  return *this;
}

void TweenHandle::Cancel() const {
  if (TweenSystem* sys = TweenSystem::Current()) sys->Cancel(id_);
}

}  // namespace engine
