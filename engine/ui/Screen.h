#pragma once

namespace engine {

// The drawable area in pixels; the window updates it, headless runs keep the reference size.
struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
  static inline float dpi = 326;
  static constexpr int kReferenceWidth = 1080, kReferenceHeight = 1920;
  static void Reset() {
    width = kReferenceWidth;
    height = kReferenceHeight;
    dpi = 326;
  }
};

}  // namespace engine
