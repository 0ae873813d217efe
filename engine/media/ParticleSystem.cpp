#include "engine/media/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystem::Tree(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Start() {
  if (main.playOnAwake && !started_) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Tree(withChildren)) {
    p->started_ = true;
    if (p->paused_) {
      p->paused_ = false;
      continue;
    }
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

void ParticleSystem::Emit(int n) {
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < main.maxParticles; ++i)
    particles_.push_back(main.startLifetime);
}

void ParticleSystem::Update() {
  if (paused_) return;
  float dt = Time::deltaTime;
  for (float& life : particles_) life -= dt;
  std::erase_if(particles_, [](float life) { return life <= 0; });
  if (!playing_) return;
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return;
    dt = -delay_;
  }
  if (emitting_) {
    float before = time_;
    time_ += dt;
    float end = main.loop ? time_ : std::min(time_, main.duration);
    for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end; ++nextBurst_)
      Emit(bursts[nextBurst_].count);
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
