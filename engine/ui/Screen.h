#pragma once

namespace engine {

// The drawable area in pixels; the window updates it, headless runs keep the reference size.
struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
  static inline float dpi = 326;
};

}  // namespace engine
