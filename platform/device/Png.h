#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first
};

// PNG decode and encode (libpng). Decoding checks the byte size and the picture's
// dimensions before it allocates anything, so a hostile file cannot exhaust memory.
class Png {
 public:
  static std::optional<Image> Decode(const std::string& bytes, int maxWidth = 4096, int maxHeight = 4096,
                                     std::string* error = nullptr);
  static std::optional<std::string> Encode(const Image& image);
  static constexpr size_t kMaxBytes = 16 * 1024 * 1024;
};

}  // namespace platform
