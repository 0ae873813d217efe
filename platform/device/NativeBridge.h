#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// What the phone's native plug-in and platform bridge give the game, on this machine.
class NativeBridge {
 public:
  // Answers on the main thread with "appSetId=" + a per-copy id kept in the data folder.
  static void RequestAppSetId(std::function<void(const std::string& message)> answer);
  // "en_US" style, from the environment's locale.
  static std::string Locale();
  static void HapticPulse();
  static int HapticPulses();
  static void ShowToast(const std::string& text);
  static std::vector<std::string> Toasts();
  static void PlatformLog(const std::string& tag, const std::string& message);
  static void Reset();
};

struct MemoryStats {
  int64_t reservedBytes = 0;   // the process's address space
  int64_t allocatedBytes = 0;  // resident memory
  int64_t unusedReservedBytes = 0;
  int64_t systemBytes = 0;
};

// Device and app facts for the settings and developer screens.
class DeviceInfo {
 public:
  static std::string AppVersion();
  static std::string PlatformName();
  static std::string OperatingSystem();
  static std::string DeviceModel();
  static std::string DeviceType();
  static int ScreenWidth();
  static int ScreenHeight();
  static float ScreenDpi();
  // The window or offscreen renderer reports its size here.
  static void SetScreen(int width, int height, float dpi);
  static MemoryStats Memory();
};

}  // namespace platform
