#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace engine {

// A component with an enabled flag and the lifecycle and application callbacks.
class Behaviour : public Component {
 public:
  template <class T>
  void NoteOverrides() {
    hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
    hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    hasFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
  }
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Runs the routine at once up to its first wait; it dies with this object.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();
  // A call after a delay of game time; dies with the object like a routine.
  RoutineHandle Invoke(std::function<void()> action, float seconds);

 private:
  friend class Engine;
  friend class GameObject;
  friend class RoutineScheduler;
  // Which per-frame callbacks the concrete type overrides; the others are never called.
  bool hasUpdate_ = true, hasLateUpdate_ = true, hasFixedUpdate_ = true;
  bool enabled_ = true;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool pendingStart_ = false;
  int activeIndex_ = -1;  // place in the engine's list of enabled behaviours
  // Places in the engine's lists of what it calls each frame (only for what the type overrides).
  int updateIndex_ = -1, lateIndex_ = -1, fixedIndex_ = -1;
  // This behaviour's routines in the scheduler, oldest and newest.
  uint32_t firstRoutine_ = UINT32_MAX, lastRoutine_ = UINT32_MAX;
};

}  // namespace engine
