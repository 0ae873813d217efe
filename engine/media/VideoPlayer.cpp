#include "engine/media/VideoPlayer.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

std::shared_ptr<VideoClip> VideoClip::Create(const std::string& name, float length, float frameRate) {
  auto c = std::make_shared<VideoClip>();
  c->name = name;
  c->length = length;
  c->frameRate = frameRate;
  return c;
}

void VideoPlayer::Awake() {
  if (playOnAwake && clip) Play();
}

// Preparing completes on the next frame, as a real decoder would report it.
void VideoPlayer::Prepare() {
  if (!clip || prepared_) return;
  pendingPrepared_ = true;
}

void VideoPlayer::Play() {
  if (!clip) return;
  if (!prepared_) {
    prepared_ = true;
    prepareCompleted.Invoke(this);
  }
  pendingPrepared_ = false;
  playing_ = true;
  paused_ = false;
  ShowPlaceholder();
}

void VideoPlayer::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  paused_ = false;
  prepared_ = false;
  pendingPrepared_ = false;
  time_ = 0;
}

void VideoPlayer::SetTime(double t) { time_ = std::clamp(t, 0.0, length()); }

int64_t VideoPlayer::frame() const {
  if (!clip || (!playing_ && !paused_ && time_ == 0)) return -1;
  return static_cast<int64_t>(std::floor(time_ * clip->frameRate));
}

uint64_t VideoPlayer::frameCount() const {
  return clip ? static_cast<uint64_t>(std::llround(clip->length * clip->frameRate)) : 0;
}

void VideoPlayer::ShowPlaceholder() {
  if (Image* img = targetImage.get()) img->SetColor(placeholderColor);
}

void VideoPlayer::ClearTarget() {
  if (Image* img = targetImage.get()) img->SetColor(Color::black());
}

void VideoPlayer::OnApplicationPause(bool paused) {
  if (paused) Pause();
}

void VideoPlayer::Update() {
  if (pendingPrepared_) {
    pendingPrepared_ = false;
    prepared_ = true;
    prepareCompleted.Invoke(this);
  }
  if (!playing_ || !clip) return;
  time_ += Time::unscaledDeltaTime;
  if (time_ >= clip->length) {
    if (isLooping && clip->length > 0)
      time_ = std::fmod(time_, static_cast<double>(clip->length));
    else {
      time_ = clip->length;
      playing_ = false;
    }
    loopPointReached.Invoke(this);
  }
}

}  // namespace engine
