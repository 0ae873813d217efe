#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A picture from a PNG file of the assets. Pixels are read by the drawing backend only;
// the size comes from the file's header so headless layout knows it.
class Sprite {
 public:
  std::string name;
  std::string path;
  int width = 0, height = 0;
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};
  // Nine-slice borders in pixels (left, bottom, right, top): a sliced image keeps them
  // unstretched and stretches the centre. All zero for a picture that is not sliced.
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  } border;
  // Pixels made in memory (a video's frame): RGBA rows from the top, width x height. A drawing
  // backend uploads them again whenever the revision changes. Null for a picture from a file.
  std::shared_ptr<const std::vector<uint8_t>> pixels;
  uint64_t revision = 0;
  Rect rect() const { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }

  // Null, with a log line, when the address or the PNG is bad.
  static std::shared_ptr<Sprite> Load(const std::string& address);
  // The same picture with its nine-slice borders set (they belong to the picture, so
  // every user of the address sees them).
  static std::shared_ptr<Sprite> LoadSliced(const std::string& address, Border border);
  static std::shared_ptr<Sprite> FromFile(const std::string& path);
};

}  // namespace engine
