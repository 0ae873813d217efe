#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class RandomStream;

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// A value drawn between two bounds for each particle; a constant when they are equal.
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
  constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Pick(RandomStream& random) const;
};

// Particles born at a rate and in bursts, each flying from the emitter with its own speed,
// direction, size, spin and colour, pulled by gravity and fading over its life. The
// simulation runs on game time and the presentation random stream in Update, headless too,
// so a seeded run has the same particles in the window and in a test; `ParticleImage`
// draws them. Positions are in the object's local canvas units, y up.
class ParticleSystem final : public Behaviour {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    MinMax startLifetime = 5;
    MinMax startSpeed = 5;
    MinMax startSize = 1;
    MinMax startRotation = 0;  // degrees
    Color startColor{1, 1, 1, 1};
    // One of these per particle, picked at random, when not empty (in place of startColor).
    std::vector<Color> startColors;
    Vector2 gravity{0, 0};  // canvas units per second squared
    float drag = 0;         // share of the speed lost per second
    int maxParticles = 1000;
    bool playOnAwake = true;
    // Particles stay where they were born while the object moves on (a trail behind it).
    bool worldSpace = false;
  } main;
  // Where particles are born and where they head: a box around the object's pivot, and a
  // direction (degrees, 90 is up) with a spread of that many degrees around it.
  struct ShapeModule {
    Vector2 box{0, 0};
    float angle = 90;
    float spread = 0;
  } shape;
  // Colour and size multipliers: 1 until `hold` of the life has passed, then running to
  // the end values at death; the spin in degrees per second.
  struct LifetimeModule {
    float hold = 0;
    Color endColor{1, 1, 1, 1};
    float endSize = 1;
    MinMax rotationSpeed = 0;
  } lifetime;
  struct Burst {
    float time;
    int count;
  };
  float rateOverTime = 10;
  std::vector<Burst> bursts;

  struct Particle {
    Vector2 position, velocity;
    float age = 0, lifetime = 1;
    float size = 1, rotation = 0, spin = 0;
    Color color;
    // Colour and size now, after the lifetime multipliers.
    Color CurrentColor(const LifetimeModule& over) const;
    float CurrentSize(const LifetimeModule& over) const;
  };

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Births this many particles at once (up to the max count), playing or not.
  void Emit(int count);
  // Playing from Play until emission ended and the last particle died, or Stop.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool isPaused() const { return paused_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  void Start() override;
  void Update() override;

 private:
  std::vector<ParticleSystem*> Tree(bool withChildren);
  void FollowWorld();
  bool playing_ = false, emitting_ = false, paused_ = false, started_ = false;
  float time_ = 0, delay_ = 0, accumulator_ = 0;
  size_t nextBurst_ = 0;
  bool hasOrigin_ = false;
  Vector3 origin_{};  // the object's world position at the last update (world space)
  std::vector<Particle> particles_;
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
