#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;

// A timeline built in code: signals that call operations at set times, ranges during which
// objects are shown, and curves that drive a value.
class TimelineAsset {
 public:
  struct Signal {
    double time;
    std::function<void()> action;
  };
  struct Activation {
    Ref<GameObject> target;
    double start, end;  // shown in [start, end)
  };
  struct Key {
    double time;
    float value;
  };
  struct Curve {
    std::function<void(float)> apply;
    std::vector<Key> keys;  // sorted by time; linear between keys, held outside
    float Evaluate(double t) const;
  };
  std::string name;
  double duration = 0;  // 0: the end of the last item
  std::vector<Signal> signals;
  std::vector<Activation> activations;
  std::vector<Curve> curves;

  TimelineAsset& AddSignal(double time, std::function<void()> action);
  TimelineAsset& AddActivation(GameObject* target, double start, double end);
  TimelineAsset& AddCurve(std::function<void(float)> apply, std::vector<Key> keys);
  double Length() const;
};

enum class PlayState { Paused = 0, Playing = 1 };
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode { GameTime = 1, UnscaledGameTime = 2 };

// Plays a timeline on the game clock.
class PlayableDirector final : public Behaviour {
 public:
  std::shared_ptr<TimelineAsset> playableAsset;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  bool playOnAwake = false;
  UIEvent<PlayableDirector*> played, paused, stopped;

  void Play();
  void Play(std::shared_ptr<TimelineAsset> asset);
  void Pause();
  void Resume();
  void Stop();
  // Applies activations and curves at the current time (signals do not fire).
  void Evaluate();
  double time() const { return time_; }
  void SetTime(double t) {
    time_ = t;
    lastTime_ = t;
  }
  double duration() const { return playableAsset ? playableAsset->Length() : 0; }
  PlayState state() const { return playing_ ? PlayState::Playing : PlayState::Paused; }
  bool isPlaying() const { return playing_; }

  void Awake() override;
  void Update() override;

 private:
  void FireSignals(double from, double to);
  bool playing_ = false;
  double time_ = 0;
  double lastTime_ = 0;
};

}  // namespace engine
