#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/services/DebugWatch.h"
#include "devtools/pages/PageType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

class DebugWindow;

// The developers' singleton: it keeps the errors of the run in a log and shows each in an
// error window with a report mail, opens the debug pages over the current scene, and owns
// the value-watch window. Once made it lives for the rest of the run; a second copy
// removes itself. While it lives, the game's debug rows go to its value-watch window.
class DebugManager final : public engine::Behaviour, public IDebugWatch {
 public:
  static constexpr const char* kTemplate = "DebugManager";
  static constexpr const char* kPageScene = "MainPageScene";
  // Error windows open at once at most; later errors still go to the full log.
  static constexpr int kMaxOpenWindows = 8;
  // The full log keeps its newest entries up to this size.
  static constexpr size_t kMaxFullLogBytes = 1 << 20;

  static engine::Ref<DebugManager> i;

  // Templates, by name (object templates are registered builders).
  std::string errorLogTemplate = "ErrorLogWindow";
  std::string debugWindowTemplate = "DebugWindow";
  std::string fullErrorLog;
  int LevelsInGame = 2200;
  std::string Vernumber = "0.0.0";
  std::string BotVer = "2.0";
  // The page class that the page scene's controller builds next.
  PageType PageToOpen;

  // The stored flag "Db_IsEnabled" is 1.
  static bool IsDebugModeOn();
  // The debug manager, made from its template when there is none yet.
  static DebugManager* Create();

  // The value-watch window, made from its template on the first call.
  game::DebugWindow* DebugWindow();
  // Loads the page scene over the current one, which then builds a page of that class;
  // while the page scene is up, the new page goes on top of its stack.
  void OpenPage(const PageType& pageToOpen);
  void OpenTestPage();
  void Log(const std::string& message, bool addToLog);
  void ShowFullLog();

  // The game's debug rows, on the value-watch window.
  void Print(const std::string& text) override;
  void Track(const std::string& title, std::function<std::string()> value, bool showWaitingAnim) override;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void displayLog(const std::string& message);
  void LogCallback(const engine::LogEntry& entry);
  void AppendToFullLog(const std::string& text);
  engine::Routine TurnOnTrackersLater();

  engine::Ref<game::DebugWindow> _debugWindow;
  uint64_t hook_ = 0;
  bool inCallback_ = false;
  bool isCopy_ = false;
};

}  // namespace game
