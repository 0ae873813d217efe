/*
 * Plays one main clip and any number of overlapping one-shots. The source keeps its own clock:
 * Update advances time and state by the frame's real duration, so playback ends on time even with
 * no backend. The backend's voices only follow that state, and a voice of -1 means there is none
 * to control.
 */
#include "engine/media/AudioSource.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::SetVolume(float v) {
  volume_ = Mathf::Clamp01(v);
  if (voice_ >= 0 && AudioOutput::backend()) AudioOutput::backend()->SetVolume(voice_, mute ? 0 : volume_);
}

void AudioSource::Start_() {
  state_ = State::Playing;
  time_ = 0;
  playedMuted_ = mute;
  // A muted clip still gets a voice, at volume 0, so unmuting midway is heard from the right
  // place.
  if (auto* b = AudioOutput::backend(); b && clip) voice_ = b->Play(*clip, mute ? 0 : volume_, loop);
}

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  Start_();
}

void AudioSource::PlayDelayed(float seconds) {
  Stop();
  if (!clip) return;
  if (seconds <= 0) return Start_();
  state_ = State::Delayed;
  delay_ = seconds;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  int voice = -1;
  // A muted one-shot gets no voice and stays silent even if mute is lifted, but it is still
  // tracked for its length.
  if (auto* b = AudioOutput::backend(); b && !mute) voice = b->Play(*oneShot, volume_ * volumeScale, false);
  shots_.push_back({oneShot, oneShot->length, voice});
}

void AudioSource::Stop() {
  if (voice_ >= 0 && AudioOutput::backend()) AudioOutput::backend()->Stop(voice_);
  voice_ = -1;
  state_ = State::Stopped;
  time_ = 0;
  for (auto& s : shots_)
    if (s.voice >= 0 && AudioOutput::backend()) AudioOutput::backend()->Stop(s.voice);
  shots_.clear();
}

void AudioSource::Pause() {
  if (state_ != State::Playing && state_ != State::Delayed) return;
  // Remembered so that UnPause resumes a waiting delay as a delay, with the time it had left.
  pausedFrom_ = state_;
  state_ = State::Paused;
  if (voice_ >= 0 && AudioOutput::backend()) AudioOutput::backend()->Pause(voice_, true);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = pausedFrom_;
  if (voice_ >= 0 && AudioOutput::backend()) AudioOutput::backend()->Pause(voice_, false);
}

// Sound runs in real time, unaffected by the game's time scale.
void AudioSource::Update() {
  float dt = Time::unscaledDeltaTime;
  for (auto& s : shots_) s.left -= dt;
  std::erase_if(shots_, [](const Shot& s) { return s.left <= 0; });
  if (state_ == State::Delayed) {
    delay_ -= dt;
    if (delay_ <= 0) {
      // The overshoot counts as played time: 0.25 s of delay left and a frame of 0.375 s start the
      // clip at 0.125 s.
      float over = -delay_;
      Start_();
      time_ = over;
    }
    return;
  }
  if (state_ != State::Playing || !clip) return;
  if (mute != playedMuted_ && voice_ >= 0 && AudioOutput::backend())
    AudioOutput::backend()->SetVolume(voice_, mute ? 0 : volume_);
  playedMuted_ = mute;
  time_ += dt;
  if (time_ >= clip->length) {
    if (loop && clip->length > 0)
      time_ = std::fmod(time_, clip->length);
    else {
      voice_ = -1;  // the mixer ends the sound by itself
      state_ = State::Stopped;
      time_ = 0;
    }
  }
}

}  // namespace engine
