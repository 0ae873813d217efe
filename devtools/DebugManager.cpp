/*
 * Catches errors from the engine's log and turns each into a window and an entry of the full log,
 * and serves as the entry point to the debug pages and the value-watch window. Awake claims the
 * static i first, and the later hooks of a refused copy do nothing. From then on a log entry runs
 * from the listener set in OnEnable to LogCallback, which feeds displayLog and AppendToFullLog.
 * Page requests leave their type in PageToOpen, where the page scene's controller finds it.
 */
#include "devtools/DebugManager.h"

#include <algorithm>
#include <vector>

#include "app/services/AppAnalytics.h"
#include "devtools/DebugWindow.h"
#include "devtools/ErrorLogger.h"
#include "devtools/PageTest.h"
#include "devtools/controls/Widget_TextBlock.h"
#include "devtools/pages/KitSingleton.h"
#include "devtools/pages/PageController.h"
#include "devtools/widgets/WidgetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/Templates.h"
#include "level/game/LevelServices.h"
#include "platform/settings/SettingsStore.h"

namespace game {

engine::Ref<DebugManager> DebugManager::i;

namespace {
// The error windows open now, oldest first.
std::vector<engine::Ref<engine::GameObject>>& OpenWindows() {
  static std::vector<engine::Ref<engine::GameObject>> windows;
  return windows;
}
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register("DebugManager", [] {
  DebugManager::i = nullptr;
  OpenWindows().clear();
});
}  // namespace

bool DebugManager::IsDebugModeOn() { return platform::Prefs::GetInt("Db_IsEnabled", 0) == 1; }

// Neither branch assigns i: the new component's Awake claims it, so the return reads i again
// instead of keeping the created object.
DebugManager* DebugManager::Create() {
  if (!i) {
    if (engine::Templates::Has(kTemplate))
      engine::Instantiate(kTemplate);
    else
      engine::CreateObject(kTemplate, nullptr)->AddComponent<DebugManager>();
  }
  return i.get();
}

void DebugManager::Awake() {
  // A refused copy leaves before it touches the watch or the page seam, which belong to the live
  // manager; isCopy_ makes OnEnable, Start and OnDestroy skip it as well.
  if (!KitSingleton::Claim(i, this)) {
    isCopy_ = true;
    return;
  }
  fullErrorLog.clear();
  DebugWatch::Use(this);
  // The game scene's level header reaches the pages through its own seam.
  DebugPages::openPage = [](const std::string& name) {
    PageType type = PageType::Find(name);
    if (!type) {
      engine::Debug::LogWarning("DebugManager - no page called " + name);
      return;
    }
    // Reads the static at call time instead of capturing this, so a call without a live manager
    // does nothing.
    if (DebugManager::i) DebugManager::i->OpenPage(type);
  };
}

// Registered while enabled, so a disable and enable never loses the hook.
void DebugManager::OnEnable() {
  // A hook_ of 0 means not registered, so a repeated enable adds no second listener and an error
  // is not handled twice.
  if (isCopy_ || hook_) return;
  engine::Ref<DebugManager> self = this;
  hook_ = engine::Debug::AddMainThreadListener([self](const engine::LogEntry& entry) {
    if (self) self->LogCallback(entry);
  });
}

void DebugManager::OnDisable() {
  if (!hook_) return;
  engine::Debug::RemoveMainThreadListener(hook_);
  hook_ = 0;
}

void DebugManager::OnDestroy() {
  if (isCopy_) return;
  DebugWatch::Release(this);
  // When another manager already holds i, its page seam must stay, so both are cleared just for
  // this object or an empty i.
  if (i.get() == this || !i) {
    i = nullptr;
    DebugPages::openPage = nullptr;
  }
}

void DebugManager::Start() {
  if (!isCopy_) StartCoroutine(TurnOnTrackersLater());
}

engine::Routine DebugManager::TurnOnTrackersLater() {
  // Real time, so a paused or slowed game clock does not hold the trackers back.
  co_await engine::WaitForSecondsRealtime{3};
  PageTest::TurnOnTrackers();
}

game::DebugWindow* DebugManager::DebugWindow() {
  // The Ref reads as null once the window is destroyed, so the next call builds a new one. The
  // result is null when the template fails; Print and Track then drop their row.
  if (!_debugWindow) {
    engine::GameObject* window = engine::Instantiate(debugWindowTemplate);
    if (window) _debugWindow = window->GetComponent<game::DebugWindow>();
    if (!_debugWindow) engine::Debug::LogError("DebugManager - the value-watch window template is missing");
  }
  return _debugWindow.get();
}

void DebugManager::OpenPage(const PageType& pageToOpen) {
  // Set before either path below, because the controller takes the type from here when it builds
  // the page.
  PageToOpen = pageToOpen;
  // One page scene at a time: while it is up, its controller stacks the new page; a second
  // copy of the scene would never register its stack and could not be unloaded for sure.
  if (engine::SceneManager::GetSceneByName(kPageScene)) {
    if (PageController* controller = PageController::Live()) {
      controller->BuildRequestedPage();
      return;
    }
  }
  engine::SceneManager::LoadSceneAsync(kPageScene, engine::LoadSceneMode::Additive);
}

void DebugManager::OpenTestPage() {
  PageType type = PageType::Find("PageTest");
  if (!type) {
    engine::Debug::LogWarning("DebugManager - this build has no testing page");
    return;
  }
  OpenPage(type);
}

void DebugManager::Log(const std::string& message, bool addToLog) {
  // A plain log entry does not pass LogCallback's filter, so the window and the full log entry are
  // made explicitly below, and just when a manager exists.
  engine::Debug::Log("Debug Logger: \n" + message);
  if (!i) return;
  AppAnalytics::LogFirebaseEvent("DebugManager", AppAnalytics::TextParameters{{"message", message}}, true);
  displayLog(message);
  if (addToLog) AppendToFullLog(message + "\n\n");
}

void DebugManager::ShowFullLog() { displayLog(fullErrorLog); }

void DebugManager::Print(const std::string& text) {
  if (game::DebugWindow* window = DebugWindow()) window->PrintToWindow(text);
}

void DebugManager::Track(const std::string& title, std::function<std::string()> value, bool showWaitingAnim) {
  if (game::DebugWindow* window = DebugWindow())
    window->TrackMethodReturn<std::string>(title, std::move(value), showWaitingAnim);
}

void DebugManager::displayLog(const std::string& message) {
  if (!i) return;
  auto& windows = OpenWindows();
  // Closed windows leave null Refs behind and must not count: with eight opened and two closed,
  // six remain and a new one still fits.
  std::erase_if(windows, [](const engine::Ref<engine::GameObject>& w) { return !w; });
  // An error raised every frame would otherwise open a window every frame.
  if (static_cast<int>(windows.size()) >= kMaxOpenWindows) return;
  engine::GameObject* window = engine::Instantiate(errorLogTemplate);
  ErrorLogger* logger = window ? window->GetComponent<ErrorLogger>() : nullptr;
  if (!logger) return;
  logger->Setup(message);
  windows.push_back(window);
}

void DebugManager::LogCallback(const engine::LogEntry& entry) {
  if (entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception) return;
  // Messages with this text are dropped whole, from the windows and from the full log.
  if (entry.message.find("bluetooth_name") != std::string::npos) return;
  // An error raised while a window is made must not open windows without end.
  if (inCallback_) return;
  inCallback_ = true;
  std::string text = entry.message + "\n\n" + entry.stackTrace;
  displayLog(text);
  AppendToFullLog(text + "\n\n");
  inCallback_ = false;
}

// Adds to the log and trims its front once it passes the cap. At 100 bytes over, cut is 100; with
// the next blank line at 140, the text after it starts at 142 and 142 bytes go. With no blank line
// from cut on, or nothing but newlines after it, exactly cut bytes go.
void DebugManager::AppendToFullLog(const std::string& text) {
  fullErrorLog += text;
  if (fullErrorLog.size() <= kMaxFullLogBytes) return;
  // The oldest entries go first, whole where an entry break is found.
  size_t cut = fullErrorLog.size() - kMaxFullLogBytes;
  size_t entryEnd = fullErrorLog.find("\n\n", cut);
  if (entryEnd != std::string::npos) entryEnd = fullErrorLog.find_first_not_of('\n', entryEnd);
  fullErrorLog.erase(0, entryEnd == std::string::npos ? cut : entryEnd);
}

}  // namespace game
