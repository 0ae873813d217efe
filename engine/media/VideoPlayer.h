#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class VideoDecoder;

// A video's record: its name, its file when there is one, and its length and frame rate
// (the file's own once it has been opened).
struct VideoClip {
  std::string name;
  std::string path;
  float length = 0;
  float frameRate = 30;
  int width = 0, height = 0;
  // A clip without a file: it plays as its poster for its length.
  static std::shared_ptr<VideoClip> Create(const std::string& name, float length, float frameRate = 30);
  // The clip file of a name (letters, digits, '_', '-', '.'; no "..") found by the asset
  // locator. A bad name or a missing file gives a clip without a file, with a log line.
  static std::shared_ptr<VideoClip> Load(const std::string& name, float length = 0, float frameRate = 30);
  static bool IsValidName(const std::string& name);
};

// Plays a clip on the engine's clock into its target image: the file is decoded ahead on a
// worker thread, and every frame the picture due at the player's time is shown. Without a
// playable file the target keeps its own picture (the poster), and a flat one takes the
// placeholder colour.
class VideoPlayer final : public Behaviour {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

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
  // Clears the picture shown to opaque black until the next frame is drawn into it.
  void ClearTarget();
  // The picture shown on the target: the current frame's RGBA rows, or null while the
  // target shows its poster.
  std::shared_ptr<const std::vector<uint8_t>> shownPixels() const;
  // Whether the clip's file is open and decoding.
  bool hasVideo() const { return decoder_ != nullptr; }

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDisable() override { Stop(); }

 private:
  void Open();
  void Close();
  void ShowPlaceholder();
  void ShowFrame();
  void RestorePoster();
  bool prepared_ = false, playing_ = false, paused_ = false, pendingPrepared_ = false;
  double time_ = 0;
  std::unique_ptr<VideoDecoder> decoder_;
  std::shared_ptr<VideoClip> opened_;
  // The frames' picture, and what the target showed before it.
  std::shared_ptr<Sprite> picture_;
  Ref<Image> showingOn_;
  std::shared_ptr<Sprite> posterSprite_;
  Color posterColor_;
  std::shared_ptr<const std::vector<uint8_t>> shown_;
  bool toldFailure_ = false;
};

}  // namespace engine
