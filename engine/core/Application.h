#pragma once
#include <string>

namespace engine {

enum class RuntimePlatform { Desktop = 0, Headless = 1, Android = 2, IPhone = 3 };

// Application-wide settings and facts, as the game reads and sets them.
struct Application {
  static inline int targetFrameRate = -1;
  static inline int vSyncCount = 0;
  static inline bool runInBackground = false;
  static inline bool multiTouchEnabled = true;
  static inline std::string version = "1.0.0";
  static inline std::string identifier = "com.vorna.game";
  static inline RuntimePlatform platform = RuntimePlatform::Headless;
  static inline std::string persistentDataPath;
  static inline std::string assetsPath;
  static inline bool isFocused = true;
  static inline bool isPaused = false;
  static inline bool quitRequested = false;
  static void Quit() { quitRequested = true; }
  // Back to the values above (a new engine starts from them).
  static void Reset() {
    targetFrameRate = -1;
    vSyncCount = 0;
    runInBackground = false;
    multiTouchEnabled = true;
    platform = RuntimePlatform::Headless;
    persistentDataPath.clear();
    assetsPath.clear();
    isFocused = true;
    isPaused = false;
    quitRequested = false;
  }
  static bool isMobilePlatform() {
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhone;
  }
};

}  // namespace engine
