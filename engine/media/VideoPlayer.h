#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A video's record: we draw no frames, so a clip is its name, length and frame rate.
struct VideoClip {
  std::string name;
  float length = 0;
  float frameRate = 30;
  static std::shared_ptr<VideoClip> Create(const std::string& name, float length, float frameRate = 30);
};

// Plays a clip on the clock and shows a placeholder frame on its target image.
class VideoPlayer final : public Behaviour {
 public:
  std::shared_ptr<VideoClip> clip;
  bool isLooping = false;
  bool playOnAwake = false;
  Ref<Image> targetImage;
  Color placeholderColor{0.16f, 0.18f, 0.22f, 1};
  UIEvent<VideoPlayer*> loopPointReached;
  UIEvent<VideoPlayer*> prepareCompleted;

  void Prepare();
  bool isPrepared() const { return prepared_; }
  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return !playing_ && prepared_ && paused_; }
  double time() const { return time_; }
  void SetTime(double t);
  int64_t frame() const;
  uint64_t frameCount() const;
  double length() const { return clip ? clip->length : 0; }
  // Paints the target black (no picture).
  void ClearTarget();

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDisable() override { Stop(); }

 private:
  void ShowPlaceholder();
  bool prepared_ = false, playing_ = false, paused_ = false, pendingPrepared_ = false;
  double time_ = 0;
};

}  // namespace engine
