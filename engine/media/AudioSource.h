#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/media/AudioClip.h"

namespace engine {

// Plays a clip. Timing runs on the engine's clock, so a silent headless run reports
// is-playing exactly as long as the sound would last.
class AudioSource final : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  float volume() const { return volume_; }
  void SetVolume(float v);

  void Play();
  void PlayDelayed(float seconds);
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return state_ == State::Playing || state_ == State::Delayed; }
  float time() const { return time_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  enum class State { Stopped, Delayed, Playing, Paused };
  void Start_();
  State state_ = State::Stopped;
  State pausedFrom_ = State::Stopped;
  float volume_ = 1;
  float delay_ = 0;
  float time_ = 0;
  int voice_ = -1;
  bool playedMuted_ = false;
  struct Shot {
    std::shared_ptr<AudioClip> clip;
    float left;
    int voice;
  };
  std::vector<Shot> shots_;
};

}  // namespace engine
