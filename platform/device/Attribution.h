#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// The four conversion callbacks of the attribution SDK.
struct AttributionCallbacks {
  std::function<void(const std::string& conversionJson)> onConversionDataSuccess;
  std::function<void(const std::string& error)> onConversionDataFail;
  std::function<void(const std::string& attributionJson)> onAppOpenAttribution;
  std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

struct AttributionEvent {
  std::string name;
  std::map<std::string, std::string> values;
};

// Install attribution on this machine: every install is organic. Events are recorded in
// memory and as JSON lines in the data folder ("attribution.jsonl"). The developer key is
// configuration and is never logged.
class Attribution {
 public:
  static void InitSdk(const std::string& devKey, const std::string& appId, AttributionCallbacks callbacks);
  // Delivers the conversion data on the main thread: {"af_status":"Organic","is_first_launch":...}.
  static void StartSdk();
  static bool IsStarted();
  static void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
  // A per-copy id kept in the data folder, the phone SDK's form ("<ms>-<digits>").
  static std::string GetAttributionId();
  static void Log(const std::string& message);
  static std::vector<AttributionEvent> Recorded();
  static void Reset();
};

// The social-network SDK on this machine: initialises at once, nobody is signed in,
// and the game is never hidden by it (tests may simulate that).
class Social {
 public:
  static void Init(std::function<void()> onInitComplete,
                   std::function<void(bool isGameShown)> onVisibilityChanged);
  static bool IsInitialized();
  static bool IsLoggedIn();
  static void ActivateApp();
  static int Activations();
  static void SimulateVisibility(bool isGameShown);
  static void Reset();
};

}  // namespace platform
