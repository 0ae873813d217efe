#pragma once
#include <cstdint>

namespace engine {

// Frame time, set by the engine at each step. Game time is scaled by timeScale.
struct Time {
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline double timeAsDouble = 0;
  static inline float time = 0;
  static inline float unscaledTime = 0;
  static inline float timeScale = 1;
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0;
  static inline int64_t frameCount = 0;
  static inline float realtimeSinceStartup = 0;
  static inline float timeSinceLevelLoad = 0;
  static inline bool inFixedTimeStep = false;
  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeAsDouble = 0;
    time = unscaledTime = fixedTime = realtimeSinceStartup = timeSinceLevelLoad = 0;
    timeScale = 1;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};

}  // namespace engine
