#pragma once
#include <memory>
#include <string>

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
  Rect rect() const { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }

  // Null, with a log line, when the address or the PNG is bad.
  static std::shared_ptr<Sprite> Load(const std::string& address);
  static std::shared_ptr<Sprite> FromFile(const std::string& path);
};

}  // namespace engine
