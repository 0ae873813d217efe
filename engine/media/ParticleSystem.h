#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// Emission timing: particles are born at a rate for the duration (or forever when looping)
// and live for their lifetime. Nothing is drawn; the timing is what the game waits on.
class ParticleSystem final : public Behaviour {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor{1, 1, 1, 1};
    int maxParticles = 1000;
    bool playOnAwake = true;
  } main;
  struct Burst {
    float time;
    int count;
  };
  float rateOverTime = 10;
  std::vector<Burst> bursts;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Playing from Play until emission ended and the last particle died, or Stop.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool isPaused() const { return paused_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  void Start() override;
  void Update() override;

 private:
  std::vector<ParticleSystem*> Tree(bool withChildren);
  void Emit(int n);
  bool playing_ = false, emitting_ = false, paused_ = false, started_ = false;
  float time_ = 0, delay_ = 0, accumulator_ = 0;
  size_t nextBurst_ = 0;
  std::vector<float> particles_;  // remaining life of each particle
};

// The drawing settings the game sets on a particle system: sorting and material colours.
class ParticleSystemRenderer final : public Component {
 public:
  int sortingOrder = 0;
  std::map<std::string, Color> materialColors;
  void SetColor(const std::string& property, Color c) { materialColors[property] = c; }
  Color GetColor(const std::string& property) const {
    auto it = materialColors.find(property);
    return it == materialColors.end() ? Color::black() : it->second;
  }
};

}  // namespace engine
