/*
 * Simulates particles and the clock that gives birth to them. Update moves and ages the living,
 * removes the dead, then advances the emission time and calls Emit for due bursts and for the
 * steady rate. Play, Stop and Pause mainly set flags and clocks that the next Update acts on.
 * Colour and size over life are not stored but worked out from a particle's age when asked for.
 */
#include "engine/media/ParticleSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

float MinMax::Pick(RandomStream& random) const { return min == max ? min : random.Range(min, max); }

namespace {
// 0 until `hold` of the life has passed, then up to 1 at death.
float LifeShare(float age, float lifetime, float hold) {
  // A lifetime of 0 counts as fully aged. The cap on hold keeps the divisor above 0. With hold
  // 0.5, age 3 of 4 gives t 0.75 and a share of 0.5.
  const float t = lifetime > 0 ? std::clamp(age / lifetime, 0.f, 1.f) : 1.f;
  const float h = std::clamp(hold, 0.f, 0.999f);
  return t <= h ? 0.f : (t - h) / (1.f - h);
}
}  // namespace

Color ParticleSystem::Particle::CurrentColor(const LifetimeModule& over) const {
  const Color mul = Color::Lerp(Color{1, 1, 1, 1}, over.endColor, LifeShare(age, lifetime, over.hold));
  return {color.r * mul.r, color.g * mul.g, color.b * mul.b, color.a * mul.a};
}

float ParticleSystem::Particle::CurrentSize(const LifetimeModule& over) const {
  return size * (1.f + (over.endSize - 1.f) * LifeShare(age, lifetime, over.hold));
}

std::vector<ParticleSystem*> ParticleSystem::Tree(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Start() {
  // Play and Stop both set started_, so an explicit call made before Start is not overridden here.
  if (main.playOnAwake && !started_) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Tree(withChildren)) {
    p->started_ = true;
    // A paused system goes on where it was: its time, delay and burst position stay untouched.
    if (p->paused_) {
      p->paused_ = false;
      continue;
    }
    // A system whose emission has ended restarts its clock even while its last particles still
    // fly.
    if (p->playing_ && p->emitting_) continue;
    p->playing_ = true;
    p->emitting_ = true;
    p->time_ = 0;
    p->delay_ = p->main.startDelay;
    p->accumulator_ = 0;
    p->nextBurst_ = 0;
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* p : Tree(withChildren)) {
    p->started_ = true;
    p->playing_ = false;
    p->emitting_ = false;
    p->paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Tree(withChildren)) p->particles_.clear();
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Tree(withChildren))
    if (p->playing_) p->paused_ = true;
}

void ParticleSystem::Emit(int count) {
  RandomStream& random = Random::Presentation();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
    Particle p;
    p.lifetime = std::max(0.001f, main.startLifetime.Pick(random));
    p.position = {random.Range(-0.5f, 0.5f) * shape.box.x, random.Range(-0.5f, 0.5f) * shape.box.y};
    // Angle 90 with spread 30 gives directions from 75 to 105 degrees.
    const float degrees = shape.angle + random.Range(-0.5f, 0.5f) * shape.spread;
    const float speed = main.startSpeed.Pick(random);
    p.velocity = {std::cos(degrees * Mathf::Deg2Rad) * speed, std::sin(degrees * Mathf::Deg2Rad) * speed};
    p.size = std::max(0.f, main.startSize.Pick(random));
    p.rotation = main.startRotation.Pick(random);
    p.spin = lifetime.rotationSpeed.Pick(random);
    p.color = main.startColors.empty() ? main.startColor
                                       : main.startColors[static_cast<size_t>(
                                             random.Range(0, static_cast<int>(main.startColors.size())))];
    particles_.push_back(p);
  }
}

void ParticleSystem::FollowWorld() {
  const Vector3 now = transform().position();
  if (hasOrigin_ && !particles_.empty()) {
    // Where the last update's origin lies now, in the object's own units.
    const Vector3 shift = transform().InverseTransformPoint(origin_);
    // Positions are local, so the object's own move would carry them along. Adding the old origin
    // as seen from the new place cancels it: a move of 10 to the right, unscaled and unrotated,
    // shifts them by -10.
    for (Particle& p : particles_) p.position += Vector2{shift.x, shift.y};
  }
  origin_ = now;
  hasOrigin_ = true;
}

void ParticleSystem::Update() {
  // Runs before the pause check, so paused particles also stay put while the object moves.
  if (main.worldSpace) FollowWorld();
  if (paused_) return;
  float dt = Time::deltaTime;
  // Clamped at 0, since a long frame with strong drag would otherwise turn the velocity round.
  const float keep = std::clamp(1.f - main.drag * dt, 0.f, 1.f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + main.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // After a plain Stop the remaining particles still fly and age out above; only emission ends.
  if (!playing_) return;
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return;
    // The overshoot of the delay is emission time: delay 0.1 and a step of 0.25 leave 0.15.
    dt = -delay_;
  }
  if (emitting_) {
    float before = time_;
    time_ += dt;
    float end = main.loop ? time_ : std::min(time_, main.duration);
    // Relies on bursts being sorted by time, as the loop halts at the first one not yet due.
    for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end; ++nextBurst_)
      Emit(bursts[nextBurst_].count);
    // The fraction is carried over: rate 10 with steps of 0.016 adds 0.16 a frame, so the seventh
    // frame reaches 1.12, emits one and keeps 0.12.
    accumulator_ += rateOverTime * std::max(0.f, end - before);
    int n = static_cast<int>(accumulator_);
    accumulator_ -= static_cast<float>(n);
    Emit(n);
    if (main.loop && main.duration > 0 && time_ >= main.duration) {
      time_ = std::fmod(time_, main.duration);
      nextBurst_ = 0;
    } else if (!main.loop && time_ >= main.duration) {
      emitting_ = false;
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
