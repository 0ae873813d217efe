/*
 * Stores the items of a timeline and plays them against a clock. Activations and curves depend
 * only on the current time, so Evaluate can apply them at will, while signals fire once the clock
 * passes them. For that, lastTime_ marks how far signals have fired, and FireSignals covers the
 * span from there to time_. Signal actions may call back into the director, so the code after them
 * checks its state again.
 */
#include "engine/media/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

float TimelineAsset::Curve::Evaluate(double t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The checks above leave t strictly between the first and last key. Keys (0, 10) and (2, 20) at
  // t 0.5 give f 0.25 and the value 12.5.
  for (size_t i = 1; i < keys.size(); ++i)
    if (t < keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      double span = b.time - a.time;
      float f = span > 0 ? static_cast<float>((t - a.time) / span) : 1.f;
      return a.value + (b.value - a.value) * f;
    }
  return keys.back().value;
}

TimelineAsset& TimelineAsset::AddSignal(double t, std::function<void()> action) {
  signals.push_back({t, std::move(action)});
  // Stable, so signals set for the same time fire in the order they were added.
  std::stable_sort(signals.begin(), signals.end(),
                   [](const Signal& a, const Signal& b) { return a.time < b.time; });
  return *this;
}
TimelineAsset& TimelineAsset::AddActivation(GameObject* target, double start, double end) {
  activations.push_back({target, start, end});
  return *this;
}
TimelineAsset& TimelineAsset::AddCurve(std::function<void(float)> apply, std::vector<Key> keys) {
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  curves.push_back({std::move(apply), std::move(keys)});
  return *this;
}
double TimelineAsset::Length() const {
  // A set duration wins even when some items end later.
  if (duration > 0) return duration;
  double end = 0;
  for (auto& s : signals) end = std::max(end, s.time);
  for (auto& a : activations) end = std::max(end, a.end);
  for (auto& c : curves)
    if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
  return end;
}

void PlayableDirector::Awake() {
  if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
  playableAsset = std::move(asset);
  Play();
}

void PlayableDirector::Play() {
  if (!playableAsset) return;
  if (!playing_) {
    playing_ = true;
    lastTime_ = time_ == 0 ? -1 : time_;  // signals at 0 fire on starting from the beginning
    played.Invoke(this);
  }
  Evaluate();
  FireSignals(lastTime_, time_);
  lastTime_ = time_;
}

void PlayableDirector::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused.Invoke(this);
}

// Unlike Play, raises no event and applies nothing at once. The mark is set to the current time,
// so a signal exactly there does not fire.
void PlayableDirector::Resume() {
  if (playing_ || !playableAsset) return;
  playing_ = true;
  lastTime_ = time_;
}

void PlayableDirector::Stop() {
  bool was = playing_;
  playing_ = false;
  time_ = 0;
  lastTime_ = 0;
  if (was) stopped.Invoke(this);
}

void PlayableDirector::Evaluate() {
  if (!playableAsset) return;
  // A copy: an action may replace the asset.
  auto asset = playableAsset;
  for (auto& a : asset->activations)
    if (GameObject* g = a.target.get()) {
      bool on = time_ >= a.start && time_ < a.end;
      // Touches the object only on a change, as this runs on each playing frame.
      if (g->activeSelf() != on) g->SetActive(on);
    }
  for (auto& c : asset->curves)
    if (c.apply) c.apply(c.Evaluate(time_));
}

// Signals in (from, to], in time order.
void PlayableDirector::FireSignals(double from, double to) {
  auto asset = playableAsset;
  if (!asset) return;
  for (auto& s : asset->signals) {
    if (s.time > from && s.time <= to && s.action) {
      s.action();
      if (!playing_ || playableAsset != asset) return;  // the action stopped or replaced the timeline
    }
  }
}

void PlayableDirector::Update() {
  if (!playing_ || !playableAsset) return;
  double dt =
      timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime : Time::deltaTime;
  double len = duration();
  double from = lastTime_;
  time_ += dt;
  if (time_ >= len) {
    switch (extrapolationMode) {
      case DirectorWrapMode::Loop: {
        // The tail is fired before wrapping. With length 4, a step from 3.9 to 4.2 fires (3.9, 4],
        // then time becomes 0.2 and the code below fires (-1, 0.2], which takes in signals at 0.
        FireSignals(from, len);
        if (!playing_) return;
        time_ = len > 0 ? std::fmod(time_, len) : 0;
        from = -1;
        break;
      }
      case DirectorWrapMode::Hold:
        // The director stays in the playing state, held at the end, and later updates find an
        // empty signal span.
        time_ = len;
        break;
      case DirectorWrapMode::None: {
        time_ = len;
        // Applies the end state first: ranges are half-open, so an object whose range ends at len
        // is hidden here. Stop then rewinds to 0, unless an action has already stopped the
        // director.
        Evaluate();
        FireSignals(from, len);
        if (playing_) Stop();
        return;
      }
    }
  }
  Evaluate();
  FireSignals(from, time_);
  // Read after the actions ran, so a Stop or SetTime made by one of them is kept.
  lastTime_ = time_;
}

}  // namespace engine
