/*
 * Drives a video player from three buttons and mirrors its progress into a bar, a time text and
 * the picture. Button taps and outside calls meet in Play and Pause, which keep isPlaying, the
 * player and the visible button in step. Update only reads the player's position and never changes
 * whether it plays.
 */
#include "home/lessons/VideoPlayerControls.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {

// Whole seconds are rounded down and minutes do not roll over into hours: 125.9 gives "2:05" and
// 3725 gives "62:05". Negative times read "0:00".
std::string Clock(double seconds) {
  const int whole = static_cast<int>(std::floor(std::max(0.0, seconds)));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

// Old listeners are dropped first so that one tap runs one action, which matters most for the
// toggle: run twice, it would cancel itself. The handler holds a reference that it checks on each
// tap, so it does nothing once the controls are gone.
void Bind(engine::Button* button, engine::Ref<VideoPlayerControls> self,
          void (VideoPlayerControls::*action)()) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([self, action] {
    if (VideoPlayerControls* controls = self.get()) (controls->*action)();
  });
}

// The button's holder is what shows or hides, as the two share one place.
void ShowHolder(engine::Button* button, bool show) {
  if (!button) return;
  engine::Transform* parent = button->transform().parent();
  (parent ? parent->gameObject() : button->gameObject())->SetActive(show);
}

}  // namespace

void VideoPlayerControls::Start() {
  if (!VideoPlayer) VideoPlayer = gameObject()->GetComponent<engine::VideoPlayer>();
  ShowPlayButton(true);
  engine::Ref<VideoPlayerControls> self(this);
  Bind(playButton.get(), self, &VideoPlayerControls::Play);
  Bind(pauseButton.get(), self, &VideoPlayerControls::Pause);
  Bind(playPauseScreenButton.get(), self, &VideoPlayerControls::TogglePlayPause);
}

void VideoPlayerControls::ShowPlayButton(bool show) {
  ShowHolder(playButton.get(), show);
  ShowHolder(pauseButton.get(), !show);
}

void VideoPlayerControls::PlayVideo(std::shared_ptr<engine::VideoClip> clip) {
  if (engine::VideoPlayer* player = VideoPlayer.get()) player->clip = std::move(clip);
  Play();
}

void VideoPlayerControls::Play() {
  isPlaying = true;
  if (engine::VideoPlayer* player = VideoPlayer.get()) player->Play();
  ShowPlayButton(false);
}

void VideoPlayerControls::Pause() {
  isPlaying = false;
  if (engine::VideoPlayer* player = VideoPlayer.get()) player->Pause();
  ShowPlayButton(true);
}

void VideoPlayerControls::TogglePlayPause() {
  if (isPlaying)
    Pause();
  else
    Play();
}

// Going through Pause brings the play button back. Resetting the flag lets Update clear the target
// again for the next clip.
void VideoPlayerControls::Stop() {
  Pause();
  hasClearedVideoTexture = false;
  if (engine::VideoPlayer* player = VideoPlayer.get()) player->SetTime(0);
}

void VideoPlayerControls::Update() {
  engine::VideoPlayer* player = VideoPlayer.get();
  if (!player) return;
  const int64_t frame = player->frame();
  const uint64_t frames = player->frameCount();
  // The frame count can be 0, which would make the division below fail; the bar then keeps its
  // value. Otherwise frame 150 of 600 sets 0.25, and a negative frame is clamped to 0.
  if (frames > 0) {
    if (engine::Slider* bar = videoBar.get())
      bar->SetValueWithoutNotify(
          std::clamp(static_cast<float>(frame) / static_cast<float>(frames), 0.f, 1.f));
  }
  if (frame >= 1 && !hasClearedVideoTexture) {
    player->ClearTarget();
    hasClearedVideoTexture = true;
  }
  // At frame 0 neither condition holds, so the picture keeps the visibility it had.
  if (engine::Image* picture = videoRawImage.get()) {
    if (frame < 0) picture->gameObject()->SetActive(false);
    if (frame >= 1) picture->gameObject()->SetActive(true);
  }
  if (engine::Text* text = timeText.get())
    text->SetText(Clock(player->time()) + " / " + Clock(player->length()));
}

}  // namespace game
