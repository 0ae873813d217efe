/*
 * Runs the app's start-up and its pause-and-resume cycle from one controller that outlives scene
 * loads. Awake claims the static instance and installs the player-data hooks; Start then runs
 * coroutines that check the backend, connect the player data, fetch remote configuration and end
 * in LoadHomeScene. The boot's waits on outside answers are bounded, so it moves on when one stays
 * silent. Pausing stores the time and the heart countdown in the preferences; resuming waits for a
 * cloud sync when the player is signed in. Cloud changes come in through the hooks, and
 * waitForSyncToComplete ties these paths together.
 */
#include "app/startup/AppManager.h"

#include <cmath>
#include <sstream>

#include "app/economy/AwayHearts.h"
#include "app/economy/MissionManager.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/extensions/PlayerPrefsExtension.h"
#include "app/popups/PopupService.h"
#include "app/popups/PopupTemplates.h"
#include "app/records/ConfigJson.h"
#include "app/services/AppAnalytics.h"
#include "app/services/AppNotifications.h"
#include "app/startup/BootServices.h"
#include "app/startup/HomeServices.h"
#include "app/startup/LoadingSceneCode.h"
#include "app/startup/LoginManager.h"
#include "app/startup/ResumeSpinner.h"
#include "app/startup/SceneLoader.h"
#include "app/store/StoreSpinnerDetector.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "platform/assets/Assets.h"
#include "platform/backend/Auth.h"
#include "platform/backend/Installations.h"
#include "platform/backend/RemoteConfig.h"
#include "platform/device/Attribution.h"
#include "platform/device/NativeBridge.h"
#include "platform/http/ServiceConfig.h"
#include "platform/settings/SettingsStore.h"

namespace game {

using engine::Debug;
using platform::Prefs;

// The controller in charge, set by the first one to pass the check in Awake. The reference reads
// null once its object is destroyed, so users test it first.
engine::Ref<AppManager> AppManager::i;
bool AppManager::appIsPaused = false;
bool AppManager::isTestData = false;
int AppManager::levelCount = 0;
bool AppManager::quittingDaily = false;

namespace {

// Start of the time away, in UTC; FigureBackgroundHearts moves it up to the present once it has
// counted the absence.
constexpr const char* kLostFocusAt = "LostFocusAt";
// Seconds left until the next heart at the pause. The key's presence, whatever its value, marks
// time away that is still to be credited.
constexpr const char* kLostFocusWith = "LostFocusWith";
// The latest wall-clock time (UTC) the game has seen: a clock set back and then put right must
// not count as time away.
constexpr const char* kLatestTimeSeen = "LatestTimeSeen";

engine::DateTime LatestTimeSeen() {
  return PlayerPrefsExtension::GetDateTime(kLatestTimeSeen, engine::DateTime::MinValue());
}

void NoteTimeSeen(const engine::DateTime& now) {
  // The stored time only moves forward: after 10:00 has been noted, a clock set back to 09:00
  // changes nothing.
  if (now.Ticks() > LatestTimeSeen().Ticks()) PlayerPrefsExtension::SetDateTime(kLatestTimeSeen, now);
}
constexpr const char* kNotSet = "NOTSET";
constexpr size_t kDefaultsMaxBytes = 256 * 1024;

// The resume overlay ("SpinnerCanvas") above every scene; it survives scene loads.
engine::GameObject* CreateResumeOverlay() {
  PopupTemplates::Register();
  engine::GameObject* overlay = engine::Instantiate(PopupService::kSpinnerCanvas);
  if (overlay) engine::DontDestroyOnLoad(overlay);
  return overlay;
}

bool ActiveSceneIs(const char* name) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene && scene->name == name;
}

}  // namespace

// Pads each of the first three dot-separated parts to three characters, so "1.4.12" becomes
// "001004012". Missing parts add nothing ("2.5" gives "002005"), a longer part stays whole, and a
// fourth part is ignored.
std::string AppManager::InitialVersionText(const std::string& version) {
  std::string out;
  std::stringstream parts(version);
  std::string part;
  for (int n = 0; n < 3 && std::getline(parts, part, '.'); ++n)
    out += std::string(part.size() < 3 ? 3 - part.size() : 0, '0') + part;
  return out;
}

// Level 7 is the last to open straight in the game; level 8 is the first to open at home.
std::string AppManager::FirstSceneFor(int currentLevel) { return currentLevel < 8 ? "Game" : "Home"; }

// ---- Creation and the first frame ------------------------------------------------------

void AppManager::Awake() {
  AppStartTime = engine::Clock::UtcNow();
  if (Prefs::GetInt("Db_IsEnabled", 0) == 1) {
    if (engine::Templates::Has(debugManagerTemplate))
      engine::Instantiate(debugManagerTemplate);
    else
      Debug::Log("AppManager - developer mode is on; this build has no debug manager");
  }
  AppAnalytics::AppsFlyerInit();
  InitFB();
  isTestData = Prefs::GetInt("isTestMode", 0) == 1;
  AppAnalytics::isTestData = isTestData;
  engine::Application::multiTouchEnabled = false;
  // A JSON text already in the field wins over the "Locations" asset. A missing asset or
  // unreadable record ends as an empty list, for which GetBackgroundID returns an empty id.
  if (backgroundImageJson.empty()) backgroundImageJson = platform::Assets::LoadText("Locations").value_or("");
  backgroundList = ReadConfigRecord<BackgroundImageList>(backgroundImageJson, "the location list")
                       .value_or(BackgroundImageList{});
  // The steps above also run for a second controller; those below, which claim the instance and
  // the hooks, belong to the first alone.
  if (i && i.get() != this) {
    ++awakeCount;
    Debug::Log("AppManager - a second controller (awake count " + std::to_string(awakeCount) +
               ") removes itself");
    // Gone for everyone at once (its refs read null); its object goes at the end of the frame.
    engine::Destroy(gameObject());
    return;
  }
  i = this;
  engine::DontDestroyOnLoad(gameObject());
  engine::Application::targetFrameRate = 60;
  engine::Application::runInBackground = true;
  Prefs::Save();
  // The controller credits the time away and hands the economy its player data.
  PlayerManager::bootProvidesPlayerData = true;
  PlayerDataHooks& hooks = PlayerData::Hooks();
  // The hooks outlive this call and may be invoked when the controller is gone, so they hold a Ref
  // and check it instead of using a bare pointer.
  engine::Ref<AppManager> self(this);
  // Reading the flag clears it, so one restoration is reported to a single caller.
  hooks.ConsumeHeartsRestoredOnStartup = [self] {
    AppManager* app = self.get();
    if (!app || !app->heartsWereRestoredOnStartup) return false;
    app->heartsWereRestoredOnStartup = false;
    return true;
  };
  hooks.SetUserProperty = [](const std::string& name, const std::string& value) {
    SetFirebaseUserProperty(name, value);
  };
  // The change hooks form one protocol: ChangeArrived counts a change in, and either
  // CheckIfNeedToProcessResume, when nothing was restored, or DataRestored counts it out again.
  hooks.ChangeArrived = [self] {
    if (AppManager* app = self.get()) app->CloudChangeArrived();
  };
  hooks.CancelTimeoutToSync = [self] {
    if (AppManager* app = self.get()) app->CancelTimeoutToSync();
  };
  hooks.CheckIfNeedToProcessResume = [self] {
    AppManager* app = self.get();
    if (!app) return;
    // A change that restored nothing is applied all the same.
    if (app->updatesPulled > 0) --app->updatesPulled;
    app->CheckIfNeedToProcessResume();
  };
  hooks.DataRestored = [self] {
    if (AppManager* app = self.get()) app->ReloadHomeSceneFromResume();
  };
}

void AppManager::Start() {
  if (i.get() != this) return;
  Debug::Log(std::string("AppManager - appStarted = ") + (appStarted ? "True" : "False"));
  if (appStarted) return;
  appStarted = true;
  StartCoroutine(DoAwake());
}

void AppManager::OnDestroy() {
  // A duplicate returns here and leaves the live controller's hooks in place. A null instance goes
  // on to the clean-up, since the reference can already read null while its own object is being
  // destroyed.
  if (i.get() != this && i) return;
  i.reset();
  PlayerManager::bootProvidesPlayerData = false;
  PlayerData::Hooks() = {};
}

engine::Routine AppManager::DoAwake() {
  Debug::Log("AppManager DoAwake");
  co_await engine::WaitForEndOfFrame{};
  if (titleObject) titleObject->SetActive(true);
  co_await engine::WaitForSeconds{0.1f};
  InitFirebase();
  if (HasLoadingScreen()) {
    SetProgress(0.45f);
    co_await engine::WaitForFixedUpdate{};
  }
}

void AppManager::InitFirebase() {
  Debug::Log("Firebase - InitFirebase()");
  platform::BackendApp::Initialize();
  platform::BackendApp::SetLogLevel(platform::BackendLogLevel::Error);
  StartCoroutine(FirebaseCheckThenLoadTitleScene());
}

bool AppManager::HasLoadingScreen() const { return static_cast<bool>(loadingSceneCode); }

void AppManager::SetProgress(float value) {
  if (LoadingSceneCode* loading = loadingSceneCode.get()) loading->SetProgress(value);
}

// Ends when the condition holds or the limit has passed, and does not tell which, so the boot
// tests the condition again afterwards. The deadline is in unscaled time, which a time scale of
// zero, as InitFB's callback can set, does not stop.
engine::WaitUntil AppManager::WaitAtMost(std::function<bool()> condition, float limitSeconds) {
  const float until = engine::Time::unscaledTime + limitSeconds;
  std::function<bool()> check = [condition, until] {
    return condition() || engine::Time::unscaledTime >= until;
  };
  return engine::WaitUntil{std::move(check)};
}

// ---- The boot --------------------------------------------------------------------------

engine::Routine AppManager::FirebaseCheckThenLoadTitleScene() {
  Debug::Log("Firebase - FirebaseCheckThenLoadTitleScene() - Start");
  // The sign-in controller comes first because the reinstall check and ConnectPlayerData below
  // both ask it about the player.
  co_await WaitAtMost([] { return LoginManager::i && LoginManager::i->AuthSetup; }, kAuthSetupLimitSeconds);
  if (!LoginManager::i || !LoginManager::i->AuthSetup)
    Debug::LogWarning("Firebase - the sign-in controller was not set up within " +
                      std::to_string(static_cast<int>(kAuthSetupLimitSeconds)) + " s; going on signed out");

  engine::Ref<AppManager> self(this);
  BootServices::Current().CheckDependencies().ContinueWithOnMainThread(
      [self](const engine::Task<platform::DependencyStatus>& task) {
        AppManager* app = self.get();
        if (!app) return;
        Debug::Log("Firebase - CheckAndFixDependenciesAsync");
        if (!task.IsCompletedSuccessfully()) {
          app->dependencyCheckFailed_ = true;
          Debug::LogError(task.IsCanceled() ? "Firebase - Canceled" : "Firebase - Faulted" + task.Error());
        } else if (task.Result() != platform::DependencyStatus::Available) {
          Debug::LogError(std::string("Firebase - Could not resolve all Firebase dependencies: ") +
                          platform::ToString(task.Result()));
        }
        app->dependencyCheckDone_ = true;
      });
  co_await WaitAtMost([self] { return !self || self->dependencyCheckDone_; }, kDependencyCheckLimitSeconds);
  if (!dependencyCheckDone_) {
    Debug::LogError("Firebase - the dependency check did not answer within " +
                    std::to_string(static_cast<int>(kDependencyCheckLimitSeconds)) + " s");
    // Silence counts as failure and skips the backend block. An answer that comes later cannot
    // reverse this, as the callback only ever sets the failure flag to true.
    dependencyCheckFailed_ = true;
    dependencyCheckDone_ = true;
  }

  if (HasLoadingScreen()) {
    SetProgress(0.65f);
    co_await engine::WaitForFixedUpdate{};
    SetProgress(0.7f);
    co_await engine::WaitForFixedUpdate{};
    SetProgress(0.75f);
    co_await engine::WaitForFixedUpdate{};
  }

  if (!dependencyCheckFailed_) {
    // Events are gated on the AppAnalytics flag, so both flags are raised before the first user
    // property is set below.
    firebaseReady = true;
    AppAnalytics::firebaseReady = true;
    Debug::Log("Firebase - Ready");
    platform::Analytics::GetAnalyticsInstanceIdAsync().ContinueWithOnMainThread([](const engine::Task<
                                                                                    std::string>& task) {
      if (task.IsCanceled()) {
        Debug::Log("Firebase: Get Pseudo id canceled.");
      } else if (!task.IsCompletedSuccessfully()) {
        Debug::Log("Firebase: Get Pseudo id: Encounted an error fetching app instance ID " + task.Error());
      } else {
        Prefs::SetString("user_pseudo_id", task.Result());
        Debug::Log(
            "SendAdditionalInfoToMaker - GetAnalyticsInstanceIdAsync - App instance ID (user_pseudo_id): " +
            task.Result());
      }
    });
    // INSTALL_DATE is stored further down on a first start, so a signed-in user without it is left
    // over from an earlier installation. The sign-out has to precede ConnectPlayerData, which
    // reads the sign-in state.
    if (!Prefs::HasKey("INSTALL_DATE") && platform::Auth::DefaultInstance().CurrentUser()) {
      Debug::Log("Detecting user info still on reinstall, signing out");
      if (LoginManager* login = LoginManager::i.get())
        login->SignOut();
      else
        platform::Auth::DefaultInstance().SignOut();
    }
    AppAnalytics::FirebaseSetProperties();
    ConnectPlayerData();
    // Runs once per installation: AB_Test is stored at the end of the block and closes it for
    // later starts. Both custom_first_open properties and AB_Test share the same time in
    // milliseconds.
    if (!Prefs::HasKey("AB_Test") && !Prefs::HasKey("INSTALL_DATE")) {
      const std::string initialVersion = InitialVersionText(engine::Application::version);
      Debug::Log("initial_version = " + initialVersion);
      SetFirebaseUserProperty("initial_version", initialVersion);
      playerData->SetInitialVersion(initialVersion);
      const std::string firstOpen = std::to_string(engine::Clock::UnixMilliseconds());
      SetFirebaseUserProperty("custom_first_open_a", firstOpen);
      SetFirebaseUserProperty("custom_first_open_b", firstOpen);
      SetFirebaseUserProperty("test_routing_value", std::nullopt);
      Prefs::SetString("AB_Test", firstOpen);
      Prefs::Save();
    }
    co_await engine::WaitForSecondsRealtime{0.25f};
    if (remoteConfigDefaultsJson.empty())
      remoteConfigDefaultsJson = platform::Assets::LoadText("RemoteConfigDefaults").value_or("");
    std::string why;
    // Text that cannot be parsed or is not an object gives way to an empty object, so the chain
    // still reaches FetchDataAsync, which starts from the completion of SetDefaultsFromJsonAsync.
    auto defaults = engine::ParseJson(remoteConfigDefaultsJson, &why, {kDefaultsMaxBytes, 16});
    if (!defaults || !defaults->is_object()) {
      Debug::LogError("Firebase - the remote-configuration defaults are not one JSON object (" + why + ")");
      defaults = engine::Json::object();
    }
    platform::RemoteConfig::SetDefaultsFromJsonAsync(*defaults).ContinueWithOnMainThread(
        [self](const engine::Task<>&) {
          Debug::Log("Firebase - Defaults set");
          if (AppManager* app = self.get()) app->FetchDataAsync();
        });
    platform::Installations::GetIdAsync().ContinueWithOnMainThread(
        [self](const engine::Task<std::string>& task) {
          if (AppManager* app = self.get(); app && task.IsCompletedSuccessfully())
            app->fireBaseID = task.Result();
        });
  } else {
    Debug::Log("Firebase - the backend is unavailable; the boot goes on with the built-in defaults");
  }

  if (HasLoadingScreen()) {
    SetProgress(0.8f);
    co_await engine::WaitForFixedUpdate{};
    SetProgress(0.85f);
    co_await engine::WaitForFixedUpdate{};
    Debug::Log("Firebase - loadingSceneCode");
    SetProgress(0.9f);
    co_await engine::WaitForFixedUpdate{};
  } else {
    // The boot still ends in a playable scene.
    Debug::Log("Firebase - No loadingSceneCode");
  }

  // A failed backend starts no fetch: the same limit as the fetch's own then lets the defaults serve.
  co_await WaitAtMost([self] { return !self || self->firebaseRemoteConfigFetched; }, kFetchTimeoutSeconds);
  if (!firebaseRemoteConfigFetched) {
    Debug::LogWarning("Firebase - no remote configuration within " +
                      std::to_string(static_cast<int>(kFetchTimeoutSeconds)) + " s; the defaults serve");
    // Raising the flag here makes a late FetchComplete or activation callback return early, so no
    // load is reported after the boot has moved on.
    firebaseRemoteConfigFetched = true;
  }

  Debug::Log("SHOULD MOVE FORWARD!!!");
  co_await WaitAtMost([] { return Prefs::GetString("vendor_id", kNotSet) != kNotSet; },
                      kVendorIdLimitSeconds);
  if (Prefs::GetString("vendor_id", kNotSet) == kNotSet)
    Debug::LogWarning("AppManager - no vendor id within " +
                      std::to_string(static_cast<int>(kVendorIdLimitSeconds)) + " s; going on without it");

  if (!playerData) ConnectPlayerData();
  // This comes after the two tests above that take a missing INSTALL_DATE for a first start;
  // storing it earlier would hide the first start from them.
  if (!Prefs::HasKey("INSTALL_DATE")) {
    SetFirebaseUserProperty("isCustomer", "false");
    if (PlayerManager* economy = PlayerManager::instance.get())
      economy->FreshInstallSetup();
    else
      Prefs::SetInt("INSTALL_DATE", engine::Clock::Now().ToYyyyMMddInt());
    Prefs::Save();
  }
  // Read after the configuration wait so that a fetched offer can take effect; a value already set
  // is kept.
  if (!starterPackInfo)
    starterPackInfo =
        ReadConfigRecord<StarterPackInfo>(GetFirebaseRCStrValue("starter_pack"), "the starter pack");
  if (MissionManager* missions = MissionManager::i.get()) {
    if (!missions->missionsList) missions->Init();
    missions->SetEnabled(true);
  }

  BootServices::Current().InstallationToken(true).ContinueWithOnMainThread(
      [self](const engine::Task<std::string>& task) {
        if (!task.IsCompletedSuccessfully() || task.Result().empty())
          Debug::LogError("COULDN'T GET TOKEN");
        else
          Debug::Log("AppManager - installation token received");
        if (AppManager* app = self.get()) app->tokenAnswered_ = true;
      });
  // A failed answer also raises tokenAnswered_, so the full limit is spent only when no answer
  // comes at all.
  co_await WaitAtMost([self] { return !self || self->tokenAnswered_; }, kTokenLimitSeconds);
  if (!tokenAnswered_) Debug::LogError("COULDN'T GET TOKEN");
  LoadHomeScene();
}

// Builds a new PlayerData for the sign-in state of this moment and hands it to the economy. Any
// sign-out must therefore be finished before the call.
void AppManager::ConnectPlayerData(bool atSignIn) {
  const bool signedIn = LoginManager::i && LoginManager::i->isLoggedIn();
  playerData = std::make_shared<PlayerData>(signedIn, atSignIn ? CloudSource::SignIn : CloudSource::Start);
  if (PlayerManager* economy = PlayerManager::instance.get()) economy->UsePlayerData(playerData);
}

// Starts the fetch and a timeout side by side; both end in FetchComplete, and the boot goes on
// after whichever settles first.
void AppManager::FetchDataAsync() {
  Debug::Log("Firebase - Fetching data...");
  FirebaseFetchStartTime = engine::Clock::UtcNow();
  timeoutHandle_ = StartCoroutine(TimeoutRemoteDownload());
  engine::Ref<AppManager> self(this);
  BootServices::Current()
      .FetchRemote(engine::TimeSpan::FromHours(6))
      .ContinueWithOnMainThread([self](const engine::Task<>& task) {
        const bool ok = task.IsCompletedSuccessfully();
        Debug::Log(std::string("Firebase - remote fetch ended: ") + (ok ? "Success" : "Failure"));
        if (ok) {
          // Stored for good, before FetchComplete tests it: in a later run whose fetch fails, the
          // flag still leads to activating what was fetched before.
          Prefs::SetInt("HasRemoteSettings", 1);
          Prefs::Save();
        }
        if (AppManager* app = self.get()) app->FetchComplete();
      });
}

engine::Routine AppManager::TimeoutRemoteDownload() {
  Debug::Log("STARTING TIMEOUT");
  co_await engine::WaitForSeconds{kFetchTimeoutSeconds};
  FetchComplete();
  Debug::Log("TIMEOUT SHOULD TRIGGER");
}

// Can be entered twice, by the fetch and by the timeout, until the fetched flag is raised. The
// flag rises directly when no fetch has ever succeeded, since there is nothing to activate, and
// otherwise in the activation callback.
void AppManager::FetchComplete() {
  if (firebaseRemoteConfigFetched) return;
  if (timeoutHandle_) StopCoroutine(timeoutHandle_);
  Debug::Log("Firebase - Fetch Complete");
  Debug::Log("Firebase - i.fireBaseID: " + fireBaseID);
  platform::CrashReports::SetUserId(fireBaseID);
  if (Prefs::GetInt("HasRemoteSettings", 0) != 1) {
    firebaseRemoteConfigFetched = true;
    return;
  }
  engine::Ref<AppManager> self(this);
  BootServices::Current().ActivateRemote().ContinueWithOnMainThread([self](const engine::Task<bool>& task) {
    AppManager* app = self.get();
    // A second activation or the boot's own time limit may have settled the matter already; this
    // keeps the event from being logged twice.
    if (!app || app->firebaseRemoteConfigFetched) return;
    const double seconds = (engine::Clock::UtcNow() - app->FirebaseFetchStartTime).TotalSeconds();
    const platform::ConfigInfo info = platform::RemoteConfig::Info();
    app->firebaseRemoteConfigFetched = true;
    if (!task.IsCompletedSuccessfully()) {
      // The earlier values and the defaults serve; nothing reports a load that did not happen.
      Debug::LogError(task.IsCanceled() ? "FETCH IS CANCELLED" : "FETCH IS FAULTED");
      return;
    }
    Debug::Log("AppManager: Remote data loaded and ready (last fetch time " +
               info.FetchTime.ToString("MM/dd/yyyy hh:mm:ss tt") +
               ";  Our fetch time = " + std::to_string(seconds) + "s).");
    // Rounded to milliseconds: 1.23456 s becomes 1234.56, then 1235, and is sent as 1.235.
    LogFirebaseEvent("remoteConfigLoaded", {{"seconds", std::round(seconds * 1000.0) / 1000.0}});
    SetFirebaseUserProperty("split_test_name", std::nullopt);
    Debug::Log("Firebase Remote Config fetched = true");
  });
}

void AppManager::LoadHomeScene() {
  if (loadStarted_) return;
  loadStarted_ = true;
  if (!playerData) ConnectPlayerData();
  // A player who switched the reminders on gets the coming week's at every start; nothing
  // otherwise.
  AppNotifications::InitNotifications(false);
  engine::Application::vSyncCount = 0;
  SetProgress(1.f);
  Debug::Log("PROCCESS HEART !!!!!");
  StartCoroutine(FigureBackgroundHearts());
  StartCoroutine(CheckForZodezazShieldUnlocked());
  StartCoroutine(PauseBeforeLoading());
}

engine::Routine AppManager::PauseBeforeLoading() {
  co_await engine::WaitForSeconds{1.f};
  const int level = playerData ? playerData->CurrentLevel() : Prefs::GetInt("CurrentLevel", 1);
  LoadScene(FirstSceneFor(level));
}

engine::Routine AppManager::CheckForZodezazShieldUnlocked() {
  engine::Ref<AppManager> self(this);
  co_await engine::WaitUntil{[self] { return !self || self->playerData; }};
  // Records once whether the player had already reached level 18 when this first ran: level 17
  // stores 0, level 18 stores 1. An existing key is left as it is.
  if (!Prefs::HasKey("ZodezazUnlocked18")) {
    Prefs::SetInt("ZodezazUnlocked18", playerData->CurrentLevel() >= 18 ? 1 : 0);
    Prefs::Save();
  }
}

// ---- Services the rest of the game reaches through the controller ----------------------

void AppManager::InitFB() {
  Debug::Log(std::string("FB - initialised = ") + (platform::Social::IsInitialized() ? "True" : "False"));
  if (platform::Social::IsInitialized()) {
    platform::Social::ActivateApp();
    return;
  }
  platform::Social::Init([] { platform::Social::ActivateApp(); },
                         [](bool shown) { engine::Time::timeScale = shown ? 1.f : 0.f; });
}

void AppManager::LogFirebaseEvent(const std::string& name,
                                  const std::vector<platform::AnalyticsParameter>& parameters) {
  std::vector<platform::AnalyticsParameter> list = parameters;
  AppAnalytics::LogFirebaseEvent(name, list, false);
}

void AppManager::SetFirebaseUserProperty(const std::string& name, const std::optional<std::string>& value) {
  AppAnalytics::SetFirebaseUserProperty(name, value);
}

std::string AppManager::GetFirebaseRCStrValue(const std::string& key) {
  return AppAnalytics::GetFirebaseRCStrValue(key);
}

void AppManager::ShowPopup(const std::string& title, const std::string& message) {
  Debug::Log("Popup - " + title + ": " + message);
  PopupService::ShowPopup(title, message);
}

void AppManager::LoadScene(const std::string& name) {
  Debug::Log("AppManager - loading scene " + name);
  SceneLoader::LoadScene(name);
}

// Takes the first entry whose MinLevel the level reaches, so the list must run from high to low.
// With minimums 20, 10 and 1, level 12 gets the second entry; a level below all of them gets the
// last.
std::string AppManager::GetBackgroundID(int level) const {
  const auto& list = backgroundList.BackgroundList;
  for (const BackgroundImageData& location : list)
    if (level >= location.MinLevel) return location.BackgroundID;
  return list.empty() ? std::string() : list.back().BackgroundID;
}

std::string AppManager::GetLocationInSentence(const std::string& backgroundId) const {
  for (const BackgroundImageData& location : backgroundList.BackgroundList)
    if (location.BackgroundID == backgroundId) return location.GetLocationInSentence();
  return {};
}

// ---- Pause and resume ------------------------------------------------------------------

void AppManager::OnApplicationFocus(bool focused) {
  // A platform may report focus and pause for the same departure. The test against appIsPaused
  // lets the first event through to AppPausing and drops the other, in either order.
  Debug::Log(std::string("Lifecycle - focus ") + (focused ? "True" : "False"));
  if (!focused && !appIsPaused)
    AppPausing();
  else if (focused && appIsPaused)
    AppResuming();
}

void AppManager::OnApplicationPause(bool paused) {
  Debug::Log(std::string("Lifecycle - pause ") + (paused ? "True" : "False"));
  if (paused && !appIsPaused)
    AppPausing();
  else if (!paused && appIsPaused)
    AppResuming();
}

void AppManager::OnApplicationQuit() { Debug::Log("Lifecycle - OnApplicationQuit"); }

void AppManager::AppPausing() {
  // On these two screens the resume waits for the cloud sync. The flag is set on leaving so that
  // it already holds when AppResuming starts its coroutines.
  if (ActiveSceneIs("Home") || ActiveSceneIs("Calendar")) waitForSyncToComplete = true;
  // Left in the middle of a checkout: the resume skips its live-event check once.
  if (StoreSpinnerDetector::isActiveObject) storePurchaseInProgress = true;
  if (ActiveSceneIs("Home")) HomeServices::isValidForChecking = true;
  Debug::Log("Lifecycle - AppPausing");
  if (!appIsPaused) AppNotifications::SetupTicketNotifications();
  appIsPaused = true;
  if (PlayerManager* economy = PlayerManager::instance.get()) {
    // Stopped before NextHeartInSeconds is read below, so the countdown does not run on after its
    // value is stored.
    economy->PauseHeartTimer();
    // UTC: a daylight-saving change or a time-zone move while away changes nothing.
    const engine::DateTime now = engine::Clock::UtcNow();
    NoteTimeSeen(now);
    PlayerPrefsExtension::SetDateTime(kLostFocusAt, now);
    Prefs::SetInt(kLostFocusWith, economy->NextHeartInSeconds());
  }
  // Written out now, because a suspended app may be ended without another callback.
  Prefs::Save();
}

// Finishes at once for a signed-out player. A signed-in one gets the overlay and two coroutines,
// one waiting for the sync and one limiting that wait. appIsPaused stays true meanwhile, so a
// second focus or pause event can bring control back here.
void AppManager::AppResuming() {
  Debug::Log("Lifecycle - AppResuming");
  isResuming = true;
  if (!LoginManager::i || !LoginManager::i->isLoggedIn()) {
    // Nothing to wait for: the resume is complete here, and no later check completes it again.
    waitForSyncToComplete = false;
    ProcessAppResuming();
    return;
  }
  if (!resumeSpinnerInstance) resumeSpinnerInstance = CreateResumeOverlay();
  if (ResumeSpinner* spinner =
          resumeSpinnerInstance ? resumeSpinnerInstance->GetComponent<ResumeSpinner>() : nullptr)
    spinner->ToggleImageAlpha(HomeServices::SpinnerShows());
  // A repeated resume event restarts both waits instead of adding a second pair, so
  // ProcessAppResuming is not run by two waiting coroutines.
  if (syncWaitHandle_) StopCoroutine(syncWaitHandle_);
  if (resumeTimeoutHandle_) StopCoroutine(resumeTimeoutHandle_);
  syncWaitHandle_ = StartCoroutine(AppResumingWaitForSyncing());
  resumeTimeoutHandle_ = StartCoroutine(AppResumeTimeout());
  StartCoroutine(FigureBackgroundHearts());
}

engine::Routine AppManager::AppResumingWaitForSyncing() {
  engine::Ref<AppManager> self(this);
  co_await engine::WaitUntil{[self] { return !self || !self->waitForSyncToComplete; }};
  syncWaitHandle_ = {};
  ProcessAppResuming();
}

// Clears the flag that AppResumingWaitForSyncing polls, so the resume goes ahead without the sync
// and ProcessAppResuming runs from there.
engine::Routine AppManager::AppResumeTimeout() {
  co_await engine::WaitForSeconds{kResumeSyncLimitSeconds};
  resumeTimeoutHandle_ = {};
  waitForSyncToComplete = false;
  RemoveResumeOverlay(0);
}

// The reference is cleared at once even if the object lives on for the delay, so a new resume
// builds its own overlay rather than using one about to vanish.
void AppManager::RemoveResumeOverlay(float delay) {
  if (engine::GameObject* overlay = resumeSpinnerInstance.get()) {
    if (delay > 0)
      engine::Destroy(overlay, delay);
    else
      engine::Destroy(overlay);
  }
  resumeSpinnerInstance = {};
}

void AppManager::ProcessAppResuming() {
  const bool signedIn = LoginManager::i && LoginManager::i->isLoggedIn();
  // Anywhere but home the overlay goes now. At home it goes only for a signed-out player with no
  // sync to wait for; for a signed-in one it outlasts this call.
  if ((resumeSpinnerInstance && !signedIn && !waitForSyncToComplete) || !ActiveSceneIs("Home"))
    RemoveResumeOverlay(0);
  if (!ActiveSceneIs("Home")) HomeServices::isValidForChecking = false;
  Debug::Log("Lifecycle - ProcessAppResuming");
  appIsPaused = false;
  InitFB();
  StartCoroutine(FigureBackgroundHearts());
  if (storePurchaseInProgress) {
    storePurchaseInProgress = false;
    HomeServices::isValidForChecking = false;
  } else {
    CheckEventStatus();
  }
}

void AppManager::CheckEventStatus() {
  if (!ActiveSceneIs("Home")) return;
  if (IHomeScreen* home = HomeServices::Current()) home->CheckCurrentEventStatus();
}

void AppManager::CheckIfNeedToProcessResume() {
  // The sync wait may already have ended by timeout or reload; leaving here keeps the resume from
  // being completed a second time.
  if (!waitForSyncToComplete) return;
  waitForSyncToComplete = false;
  ProcessAppResuming();
}

void AppManager::CloudChangeArrived() {
  ++updatesPulled;
  CancelTimeoutToSync();
}

void AppManager::CancelTimeoutToSync() {
  if (syncWaitHandle_) StopCoroutine(syncWaitHandle_);
  if (resumeTimeoutHandle_) StopCoroutine(resumeTimeoutHandle_);
  syncWaitHandle_ = {};
  resumeTimeoutHandle_ = {};
}

void AppManager::ReloadHomeSceneFromResume() {
  // Of several changes pulled, only the last to be restored goes on: from 3 the count falls to 2
  // and 1, which return, then 0. A call with none counted gives -1, goes on as well, and the next
  // line sets the count back to 0.
  if (--updatesPulled > 0) return;
  updatesPulled = 0;
  const bool storeOpen = engine::SceneManager::GetSceneByName("Store") != nullptr;
  // The scene is rebuilt only while a resume is still waiting, and not over an open store. The
  // flag has to be tested before it is cleared below.
  if (waitForSyncToComplete && !storeOpen) {
    if (ActiveSceneIs("Home")) {
      IHomeScreen* home = HomeServices::Current();
      if (home && home->IsWaitingForExtraCoinsSequenceToEnd())
        isResuming = false;
      else
        LoadScene("Home");
    } else if (ActiveSceneIs("Calendar")) {
      LoadScene("Calendar");
    }
  }
  RemoveResumeOverlay(0.5f);
  // Clearing the flag also releases FigureBackgroundHearts, which for a signed-in player waits on
  // it before adding hearts.
  waitForSyncToComplete = false;
  storePurchaseInProgress = false;
  appIsPaused = false;
  HomeServices::isValidForChecking = false;
}

// Credits hearts for the time away, at start-up and on resume. For a signed-in player it first
// waits for the sync, so that the credit is worked out after the cloud data has had its chance to
// arrive.
engine::Routine AppManager::FigureBackgroundHearts() {
  if (alreadyFiguringHearts) {
    Debug::Log("FigureBackgroundHearts: called while hearts are already being figured. Still waiting?");
    co_return;
  }
  alreadyFiguringHearts = true;
  const bool signedOut = !LoginManager::i || !LoginManager::i->isLoggedIn();
  engine::Ref<AppManager> self(this);
  co_await engine::WaitUntil{[self] { return !self || self->playerData; }};
  co_await engine::WaitUntil{
      [self, signedOut] { return !self || signedOut || !self->waitForSyncToComplete; }};
  const engine::DateTime now = engine::Clock::UtcNow();
  // "LostFocusWith" marks an absence not yet credited: each is credited once.
  const bool away = Prefs::HasKey(kLostFocusWith);
  // Away since the later of the pause and the latest time seen: a close taken with the clock
  // set back counts from the real time before it.
  const engine::DateTime lostFocusAt = PlayerPrefsExtension::GetDateTime(kLostFocusAt, now);
  // Read before NoteTimeSeen below moves it to the present, which would leave no time away. If the
  // latest time seen is 10:00, the pause was stored as 09:00 and it is now 10:05, the absence
  // counts as 300 seconds and not 3900.
  const engine::DateTime seen = LatestTimeSeen();
  const int elapsed =
      AwayHearts::ElapsedSeconds(seen.Ticks() > lostFocusAt.Ticks() ? seen : lostFocusAt, now);
  const int left = Prefs::GetInt(kLostFocusWith, 0);
  NoteTimeSeen(now);
  PlayerPrefsExtension::SetDateTime(kLostFocusAt, now);
  // The mark is removed and saved before any heart is granted, so a second call finds no absence
  // to credit.
  Prefs::DeleteKey(kLostFocusWith);
  Prefs::Save();
  alreadyFiguringHearts = false;
  PlayerManager* economy = PlayerManager::instance.get();
  if (!away || elapsed <= 0) {
    // Nothing credited; a stopped heart timer runs on with what it had left.
    if (economy && economy->GetHearts() < PlayerManager::MaxFreeHearts)
      economy->AdjustHearts(0, true, away && left > 0 ? left : 0);
    co_return;
  }
  const AwayHearts credit = AwayHearts::Compute(elapsed, left, playerData->NextHeartDuration());
  if (credit.restored) heartsWereRestoredOnStartup = true;
  Debug::Log("Lifecycle - numHearts = " + std::to_string(credit.hearts) +
             ", nextHeartSecOverride = " + std::to_string(credit.nextHeartSeconds));
  if (economy) economy->AdjustHearts(credit.hearts, true, credit.nextHeartSeconds);
}

namespace {
// Registers, during static initialisation, a reset that returns the shared state to its starting
// values, including the economy's flag that Awake raised.
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register("AppManager", [] {
  AppManager::i.reset();
  AppManager::appIsPaused = false;
  AppManager::isTestData = false;
  AppManager::levelCount = 0;
  AppManager::quittingDaily = false;
  PlayerManager::bootProvidesPlayerData = false;
});
}  // namespace

}  // namespace game
