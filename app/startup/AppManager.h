#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records/BackgroundImageData.h"
#include "app/records/DailyChallengeEndData.h"
#include "app/records/StarterPackInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "platform/backend/Analytics.h"

namespace engine {
class GameObject;
}

namespace game {

class LoadingSceneCode;
class PlayerData;

// The application controller: one lives for the whole run, made in the first scene. Its boot
// sets up the backend, the player's data and remote configuration, records a first run and a
// first install, and hands over to "Game" (current level below 8) or "Home". It also owns the
// pause and resume: the time away is recorded at a pause and its hearts are credited once.
class AppManager : public engine::Behaviour {
 public:
  // Limits of the boot's waits that have none of their own; each goes on as the boot does after it.
  static constexpr float kFetchTimeoutSeconds = 15.f;
  static constexpr float kAuthSetupLimitSeconds = 10.f;
  static constexpr float kDependencyCheckLimitSeconds = 10.f;
  static constexpr float kVendorIdLimitSeconds = 5.f;
  static constexpr float kTokenLimitSeconds = 5.f;
  static constexpr float kResumeSyncLimitSeconds = 1.5f;

  static engine::Ref<AppManager> i;
  static bool appIsPaused;
  static bool isTestData;
  static int levelCount;
  static bool quittingDaily;
  // The version text as the first-run record keeps it: "1.2.3" -> "001002003".
  static std::string InitialVersionText(const std::string& version);

  // Set on the scene object.
  engine::Ref<LoadingSceneCode> loadingSceneCode;
  engine::Ref<engine::GameObject> titleObject;
  // The developer debug manager's template, made at creation when the stored flag "Db_IsEnabled"
  // is set (and by the test scene's testing-page button); registered by the developer tools.
  std::string debugManagerTemplate = "DebugManager";
  bool missionsEnabled = true;
  std::string appValuesJson;
  std::string backgroundImageJson;
  std::string remoteConfigDefaultsJson;

  int awakeCount = 1;
  bool appStarted = false;
  std::shared_ptr<PlayerData> playerData;
  bool firebaseRemoteConfigFetched = false;
  bool firebaseReady = false;
  BackgroundImageList backgroundList;
  std::optional<StarterPackInfo> starterPackInfo;
  std::string fireBaseID;
  engine::DateTime AppStartTime;
  engine::DateTime FirebaseFetchStartTime;

  // Pause and resume.
  bool storePurchaseInProgress = false;
  bool waitForSyncToComplete = false;
  engine::Ref<engine::GameObject> resumeSpinnerInstance;
  bool isResuming = false;
  int updatesPulled = 0;
  bool heartsWereRestoredOnStartup = false;
  bool alreadyFiguringHearts = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  // The scene the boot ends in, by the player's current level.
  static std::string FirstSceneFor(int currentLevel);
  // The location sentence of the chapter a level belongs to ("" when the list has none).
  std::string GetBackgroundID(int level) const;
  std::string GetLocationInSentence(const std::string& backgroundId) const;

  // Analytics and remote configuration as the game reaches them.
  static void LogFirebaseEvent(const std::string& name,
                               const std::vector<platform::AnalyticsParameter>& parameters = {});
  static void SetFirebaseUserProperty(const std::string& name, const std::optional<std::string>& value);
  static std::string GetFirebaseRCStrValue(const std::string& key);
  // A modal alert with an OK button (the log carries it too).
  static void ShowPopup(const std::string& title, const std::string& message);
  // Loads a scene by name, replacing the current one.
  static void LoadScene(const std::string& name);

  // The resume, for the player data store and the home screen.
  void CheckIfNeedToProcessResume();
  void CancelTimeoutToSync();
  void ReloadHomeSceneFromResume();
  // A cloud change came in while the resume may wait for it.
  void CloudChangeArrived();
  engine::Routine FigureBackgroundHearts();
  void InitFB();
  // A new PlayerData for whoever is signed in now (it reads a signed-in account's cloud node),
  // handed to the economy. After a sign-in the account's progress is read as a sign-in's
  // (the player chooses when it differs from the device's), otherwise as a start's.
  void ConnectPlayerData(bool atSignIn = false);

 private:
  engine::Routine DoAwake();
  void InitFirebase();
  engine::Routine FirebaseCheckThenLoadTitleScene();
  void FetchDataAsync();
  engine::Routine TimeoutRemoteDownload();
  void FetchComplete();
  void LoadHomeScene();
  engine::Routine PauseBeforeLoading();
  engine::Routine CheckForZodezazShieldUnlocked();
  void SetProgress(float value);
  // Waits until the condition holds or the limit of unscaled seconds passes.
  static engine::WaitUntil WaitAtMost(std::function<bool()> condition, float limitSeconds);
  bool HasLoadingScreen() const;

  void AppPausing();
  void AppResuming();
  void ProcessAppResuming();
  engine::Routine AppResumingWaitForSyncing();
  engine::Routine AppResumeTimeout();
  void RemoveResumeOverlay(float delay);
  void CheckEventStatus();

  engine::RoutineHandle timeoutHandle_;
  engine::RoutineHandle syncWaitHandle_;
  engine::RoutineHandle resumeTimeoutHandle_;
  bool dependencyCheckFailed_ = false;
  bool dependencyCheckDone_ = false;
  bool tokenAnswered_ = false;
  bool loadStarted_ = false;
};

}  // namespace game
