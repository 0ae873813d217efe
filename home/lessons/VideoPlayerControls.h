#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// The lesson player: the picture, play and pause, a tap on the picture to switch between them,
// and the bar of the time watched.
class VideoPlayerControls : public engine::Behaviour {
 public:
  engine::Ref<engine::VideoPlayer> VideoPlayer;
  engine::Ref<engine::Image> videoRawImage;
  engine::Ref<engine::Button> playButton, pauseButton, playPauseScreenButton;
  engine::Ref<engine::Slider> videoBar;
  // The minutes and seconds watched and the clip's length.
  engine::Ref<engine::Text> timeText;
  // The lesson's title over the picture.
  engine::Ref<engine::Text> titleText;
  bool isPlaying = false;
  bool hasClearedVideoTexture = false;

  void PlayVideo(std::shared_ptr<engine::VideoClip> clip);
  void Play();
  void Pause();
  void TogglePlayPause();
  void Stop();

  void Start() override;
  void Update() override;

 private:
  void ShowPlayButton(bool show);
};

}  // namespace game
