#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a clip's file says of itself.
struct VideoInfo {
  int width = 0, height = 0;
  double frameRate = 0;
  double length = 0;  // seconds
  uint64_t frameCount = 0;
};

// One decoded picture: RGBA rows from the top, at its time in the clip.
struct VideoFrame {
  double time = 0;
  std::shared_ptr<const std::vector<uint8_t>> rgba;
};

// Decodes a clip's file ahead on a worker thread, a few frames at a time; the caller picks
// the frame to show by its own clock. The file is refused (with a reason) when it cannot be
// read, holds no video, or is larger or longer than the limits.
class VideoDecoder {
 public:
  struct Limits {
    int maxWidth = 4096, maxHeight = 4096;
    double maxLength = 600;
    int64_t maxFileBytes = int64_t{256} << 20;
  };
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Null, with the reason in `error`, for a file that does not open as a video.
  static std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error);
  static std::unique_ptr<VideoDecoder> Open(const std::string& path, const Limits& limits,
                                            std::string& error);

  const VideoInfo& info() const { return info_; }

  // Decoding restarts at the frame shown at `seconds`.
  void Seek(double seconds);
  // The last frame at or before `seconds`, once the decoder has reached past it (or the end);
  // waits up to `wait` for that. None when no frame that early exists or the wait ran out.
  // Moves forward only: frames before the one returned are dropped.
  std::optional<VideoFrame> FrameAt(double seconds, std::chrono::milliseconds wait);
  // The file broke partway (its reason), after which no more frames come.
  std::optional<std::string> failure() const;

 private:
  struct Impl;
  explicit VideoDecoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  VideoInfo info_;
};

}  // namespace engine
