#pragma once
#include <functional>
#include <string>

namespace game {

// The developers' value-watch window as the code under the developer tools reaches it.
class IDebugWatch {
 public:
  virtual ~IDebugWatch() = default;
  // A row of fixed text.
  virtual void Print(const std::string& text) = 0;
  // The row of that title, "title: value", refreshed every second from the getter.
  virtual void Track(const std::string& title, std::function<std::string()> value, bool showWaitingAnim) = 0;
};

// The debug rows of the player data, the economy and the calendar: they go to the window the
// developer tools put here (their debug manager, while it lives), and only while the stored switch
// "pageTest_DailyDebugPopups" is on. Without a window they go nowhere.
class DebugWatch {
 public:
  static constexpr const char* kSwitch = "pageTest_DailyDebugPopups";

  static bool On();
  static void Print(const std::string& text);
  static void Track(const std::string& title, std::function<std::string()> value, bool showWaitingAnim);

  // The window in use (not owned); Release forgets it only if it is still the one in use.
  static void Use(IDebugWatch* window);
  static void Release(const IDebugWatch* window);
};

}  // namespace game
