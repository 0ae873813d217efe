#pragma once
#include <optional>
#include <string>

#include "platform/device/Png.h"

namespace platform {

// JPEG decode (libjpeg), to RGBA. Like the PNG decoder it checks the byte size and the
// picture's dimensions before it allocates the pixels, and it gives up on a file that keeps
// adding scans, so a hostile file exhausts neither memory nor time.
class Jpeg {
 public:
  static std::optional<Image> Decode(const std::string& bytes, int maxWidth = 4096, int maxHeight = 4096,
                                     std::string* error = nullptr);
  static bool LooksLikeJpeg(const std::string& bytes);
  static constexpr size_t kMaxBytes = Png::kMaxBytes;
  static constexpr int kMaxScans = 100;
};

}  // namespace platform
