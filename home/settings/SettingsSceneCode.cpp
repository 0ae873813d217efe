/*
 * Runs the settings screen: its tap handlers change saved settings, start a sign-in, sign-out or
 * deletion, open links and switch panels. Slow work raises the spinner, and a callback or routine
 * lowers it; the callbacks hold a Ref, so an answer that comes after the screen is gone is
 * dropped. A sign-in's answer goes through SignInCallBack to AfterSignIn, which reconnects the
 * player data. That data's hook sets dataLoadedComplete, and DataLoaded then carries the restored
 * level into the settings and the home screen. TapBackButton closes the screen for both the button
 * and the device's back key.
 */
#include "home/settings/SettingsSceneCode.h"

#include <memory>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/extensions/StringExtensions.h"
#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "app/services/AppAnalytics.h"
#include "app/services/AppLocations.h"
#include "app/services/AppNotifications.h"
#include "app/startup/AppManager.h"
#include "app/startup/HomeServices.h"
#include "app/startup/LoginManager.h"
#include "app/startup/SceneLoader.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/input/Input.h"
#include "home/hub/HomeSceneCode.h"
#include "home/settings/SettingsRules.h"
#include "level/game/GameManager.h"
#include "platform/backend/CredentialStore.h"
#include "platform/device/Attribution.h"
#include "platform/device/NativeBridge.h"
#include "platform/device/UrlOpener.h"
#include "platform/http/ServiceConfig.h"
#include "platform/http/Url.h"
#include "platform/http/WebRequest.h"
#include "platform/settings/SettingsStore.h"

namespace game {

using engine::Debug;
using platform::Prefs;

engine::Ref<SettingsSceneCode> SettingsSceneCode::i;
std::function<void()> SettingsSceneCode::loginCompleteCallback;

namespace {

constexpr double kCodeCheckSeconds = 15;
// The tester code the web service granted: kept with the credentials, not in the plain settings.
constexpr const char* kTestCodeKey = "TestCodeUnlocked";
// The longest address or link that is accepted: the checks use "greater than", so exactly 300
// characters still pass.
constexpr std::size_t kMaxShownLink = 300;

// After a true answer LoginManager::i is known to exist, which is why callers use it then without
// a check of their own.
bool SignedIn() { return LoginManager::i && LoginManager::i->isLoggedIn(); }

bool ActiveSceneIs(const char* name) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene && scene->name == name;
}

// A field that was not set or whose object is gone is skipped, so callers can refresh the whole
// screen without checking each one.
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

// Null while there is no player manager; callers must check and choose their own fallback, such as
// level 1 in AfterSignIn.
PlayerData* Data() { return PlayerManager::instance ? &PlayerManager::instance->Data() : nullptr; }

// Read afresh for each mail, so the ids match the current sign-in. The backend and database ids
// are empty when their manager or account is absent.
SettingsRules::DeviceFacts Facts() {
  using platform::DeviceInfo;
  SettingsRules::DeviceFacts f;
  f.appVersion = DeviceInfo::AppVersion();
  f.platform = DeviceInfo::PlatformName();
  f.os = DeviceInfo::OperatingSystem();
  f.model = DeviceInfo::DeviceModel();
  f.type = DeviceInfo::DeviceType();
  f.width = DeviceInfo::ScreenWidth();
  f.height = DeviceInfo::ScreenHeight();
  f.dpi = DeviceInfo::ScreenDpi();
  f.backendId = AppManager::i ? AppManager::i->fireBaseID : std::string();
  f.pseudoId = Prefs::GetString("user_pseudo_id", "Not Set");
  f.attributionId = platform::Attribution::GetAttributionId();
  f.databaseId = SignedIn() ? LoginManager::i->GetUserID() : std::string();
  f.installId = Prefs::GetString("INSTALL_ID", "");
  return f;
}

// Where no mail program or browser starts, the player still gets the address to copy.
void ShowToCopy(const std::string& title, const std::string& message, const std::string& copied) {
  // Button 0 is the first label, COPY; any other answer just closes. The text is captured by value
  // because the answer comes after this function has returned.
  PopupService::ShowPopup(title, message, "COPY", "OK", [copied](int button) {
    if (button != 0) return;
    platform::Clipboard::SetText(copied);
    PopupService::ShowPopupWithTimeout("Copied!", 2);
  });
}

void OpenMail(const std::string& subject, const std::string& body) {
  const std::string address = platform::ServiceConfig::Text("/support/mail");
  // An overlong address is treated like a missing one, as it would also be shown in a popup.
  if (address.empty() || address.size() > kMaxShownLink) {
    Debug::LogWarning("Settings - no support address is configured");
    AppManager::ShowPopup("Contact Us", "Support can't be reached from this version of the game.");
    return;
  }
  // True means that a mail program took the link and nothing is left to do; otherwise the address
  // is offered for copying.
  if (platform::UrlOpener::Open(SettingsRules::MailLink(address, subject, body))) return;
  ShowToCopy("Contact Us", "No mail app could be opened. Write to us at\n" + address, address);
}

}  // namespace

void SettingsSceneCode::Awake() {
  i = this;
  ToggleSigninButtons();
  SetText(deleteDataTxt, kDeleteText);
  engine::Ref<SettingsSceneCode> self(this);
  // This hook and the next outlive this call and are cleared in OnDestroy. They capture a Ref, not
  // this, so a late call finds no screen and does nothing.
  AppNotifications::updateSettingsGui = [self] {
    if (SettingsSceneCode* screen = self.get()) screen->UpdateSettingsGui();
  };
  // Only raises the flag. The work is done by DataLoaded, which waits for it, so the hook may fire
  // before or after that wait begins.
  PlayerData::Hooks().SignInDataLoaded = [self] {
    if (SettingsSceneCode* screen = self.get()) screen->dataLoadedComplete = true;
  };
  // Kept after this screen closes: a player who leaves while the account is read is still asked.
  PlayerData::Hooks().ChooseProgress = [](const ProgressSummary& device, const ProgressSummary& account,
                                          std::function<void(bool)> answer) {
    AskWhichProgress(device, account, std::move(answer));
  };
}

void SettingsSceneCode::Start() {
  // With nothing saved, notifications count as off and sound as on. The toggles read with the same
  // defaults; a different one there would make the first tap disagree with the check mark.
  SetActive(notificationCheckmark, Prefs::GetInt("Notifications", 0) == 1);
  SetActive(soundCheckmark, Prefs::GetInt("Sound", 1) == 1);
  // The label's own text is the template, so this works once: after the fill the markers are gone.
  if (engine::Text* about = aboutText.get())
    about->SetText(SettingsRules::FillAbout(about->text(), engine::Clock::Now().Year(),
                                            platform::DeviceInfo::AppVersion()));
}

void SettingsSceneCode::Update() {
  // The device's back key leaves as the back button does, so a tutorial waiting on this
  // screen always hears of it and a level under it is not abandoned.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) TapBackButton();
}

void SettingsSceneCode::OnDestroy() {
  // Cleared when it points here or at nothing live; a newer screen that has already taken over i
  // keeps it.
  if (i.get() == this || !i) i.reset();
  AppNotifications::updateSettingsGui = nullptr;
  PlayerData::Hooks().SignInDataLoaded = nullptr;
}

// The value is written before a running game is told to set its audio, and saved last. With no
// game the middle step is skipped.
void SettingsSceneCode::ToggleValueChanged(const char* key, bool on) {
  Prefs::SetInt(key, on ? 1 : 0);
  if (GameManager* game = GameManager::instance.get()) game->SetTimelineAudio();
  Prefs::Save();
}

void SettingsSceneCode::ToggleAudio() {
  // Unset reads as 1, so the first tap gives false and stores 0; the next reads 0, gives true and
  // stores 1.
  const bool on = Prefs::GetInt("Sound", 1) != 1;
  SetActive(soundCheckmark, on);
  ToggleValueChanged("Sound", on);
}

// Three cases: on turns off and clears the notifications; off with the prompt never shown asks
// through the prompt and changes nothing here; off after the prompt turns on directly.
void SettingsSceneCode::ToggleNotification() {
  if (Prefs::GetInt("Notifications", 0) == 1) {
    ToggleValueChanged("Notifications", false);
    SetActive(notificationCheckmark, false);
    AppNotifications::ClearAllNotifications();
    return;
  }
  if (Prefs::GetInt("NotificationsPromptShown", 0) != 1) {
    // The prompt's answer sets both keys and the check mark.
    AppNotifications::AuthorizeNotifications();
    return;
  }
  Prefs::SetInt("Notifications", 1);
  // Saved at once, as the other switches are: a choice made just before the app is killed stays.
  Prefs::Save();
  SetActive(notificationCheckmark, true);
  AppNotifications::InitNotifications(false);
}

void SettingsSceneCode::UpdateSettingsGui() {
  SetActive(notificationCheckmark, Prefs::GetInt("Notifications", 0) == 1);
}

// Redraws the account area from the login state alone, so it can be called after any change to
// that state and repeated without harm.
void SettingsSceneCode::ToggleSigninButtons() {
  const bool signedIn = SignedIn();
  SetText(loginStatus, signedIn ? "Your progress is saved" : "Save your progress: ");
  // The name is asked for only when signed in, because SignedIn is what proves that
  // LoginManager::i exists.
  SetText(accountText, signedIn ? LoginManager::i->GetDisplayName() : std::string());
  SetActive(loginObjects, signedIn);
  SetActive(deleteAccountButton, signedIn);
  SetActive(signOutButton, signedIn);
  SetActive(logOutObjects, !signedIn);
  SetActive(googleSignInButton, !signedIn);
  // Sign in with Apple does not run on this platform.
  SetActive(appleSignInButton, false);
  if (signedIn) {
    // This runs at Awake and again after a sign-in. Stopping the earlier wait first keeps two
    // DataLoaded routines from applying the same data twice.
    StopCoroutine(dataLoadedHandle_);
    dataLoadedHandle_ = StartCoroutine(DataLoaded());
  }
}

// Disabling the button blocks the device's back key too, because TapBackButton checks the same
// state. Each path that shows the spinner must therefore lower it or leave the scene.
void SettingsSceneCode::ShowSpinner() {
  SetActive(spinnerObject, true);
  if (engine::Button* back = backButton.get()) back->SetInteractable(false);
}

void SettingsSceneCode::CloseSpinner() {
  SetActive(spinnerObject, false);
  if (engine::Button* back = backButton.get()) back->SetInteractable(true);
}

void SettingsSceneCode::TapSignInOutButton() {
  LoginManager* login = LoginManager::i.get();
  if (!login) {
    AppManager::ShowPopup("Login Error", "Login unavailable at this time.");
    return;
  }
  engine::Ref<SettingsSceneCode> self(this);
  if (SignedIn()) {
    // The player confirms first: a signed-out device no longer saves to the account.
    PopupService::ShowPopup(kSignOutTitle, kSignOutMessage, "SIGN OUT", "CANCEL", [self](int button) {
      if (SettingsSceneCode* screen = self.get(); screen && button == 0) screen->SignOut();
    });
    return;
  }
  // Raised before the request, so that an answer given at once still finds it up and lowers it.
  ShowSpinner();
  login->SignInWithDevice([self](const std::string& result) {
    if (SettingsSceneCode* screen = self.get()) screen->SignInCallBack(result);
  });
}

void SettingsSceneCode::SignOut() {
  LoginManager* login = LoginManager::i.get();
  if (!login) return;
  ShowSpinner();
  engine::Ref<SettingsSceneCode> self(this);
  // The callback only lowers the spinner; the reconnect and the button refresh below do not wait
  // for it.
  login->SignOut([self] {
    if (SettingsSceneCode* screen = self.get()) screen->CloseSpinner();
  });
  // The player's data stops following the signed-out account.
  if (AppManager* app = AppManager::i.get()) app->ConnectPlayerData();
  ToggleSigninButtons();
}

void SettingsSceneCode::SignInCallBack(const std::string& result) {
  Debug::Log("Settings - SignInCallBack - " + result);
  // On a failure the popup shows the returned title and message, the spinner goes and the account
  // area stays as it was. The answer "0" gives no failure and goes on below.
  if (const auto failure = SettingsRules::SignInFailure(result)) {
    AppManager::ShowPopup(failure->first, failure->second);
    CloseSpinner();
    return;
  }
  engine::Ref<SettingsSceneCode> self(this);
  // AfterSignIn changes scene objects and starts routines, so it is queued for the main thread
  // instead of run inside the answer. The screen is looked up again there, as it may have closed
  // by then.
  engine::MainThread::Enqueue([self] {
    if (SettingsSceneCode* screen = self.get()) screen->AfterSignIn();
  });
}

void SettingsSceneCode::AfterSignIn() {
  // Done first, as it starts the DataLoaded wait that the reconnect below will end.
  ToggleSigninButtons();
  if (SignedIn()) {
    AppManager::SetFirebaseUserProperty("login_id", LoginManager::i->GetUniqueID());
    const PlayerData* data = Data();
    AppAnalytics::LogFirebaseEvent(
        "logged_in",
        AppAnalytics::TextParameters{{"current_level", std::to_string(data ? data->CurrentLevel() : 1)}},
        true);
  }
  // The new player data reads the account's cloud node; its copy sets dataLoadedComplete.
  if (AppManager* app = AppManager::i.get()) app->ConnectPlayerData(true);
  // The spinner goes on the next frame and does not wait for the account's data; DataLoaded
  // handles that on its own.
  StartCoroutine(CloseSpinnerNextFrame());
}

engine::Routine SettingsSceneCode::CloseSpinnerNextFrame() {
  co_await engine::NextFrame{};
  CloseSpinner();
}

engine::Routine SettingsSceneCode::DataLoaded() {
  // There is no time limit: until the data hook has fired, nothing below runs and the saved level
  // and background stay untouched.
  co_await engine::WaitUntil{[this] { return dataLoadedComplete; }};
  const int level = PlayerData::GetIntByName("CurrentLevel", 1);
  // Levels before the restored one count as claimed: level 12 stores 11, and the default level 1
  // stores 0.
  Prefs::SetInt("LastProgressRewardClaimed", level - 1);
  const std::string background = AppLocations::GetBackgroundID(level);
  // Without a background for this level the home screen is not touched, but the claimed level
  // above is still saved.
  if (!background.empty()) {
    Prefs::SetString("displayedChanged", background);
    // The home screen under this one shows the restored progress: its location and its bar.
    if (ActiveSceneIs("Home") && HomeSceneCode::i) {
      HomeSceneCode::i->UpdateBgAfterLogin(background);
      HomeSceneCode::i->UpdateSlider("SettingsSceneCode - DataLoaded");
      HomeSceneCode::i->UpdateGUI(true);
    }
  }
  Prefs::Save();
}

void SettingsSceneCode::DeleteAccount() {
  LoginManager* login = LoginManager::i.get();
  if (!login) {
    AppManager::ShowPopup("Login Error", "Login unavailable at this time.");
    return;
  }
  ShowSpinner();
  engine::Ref<SettingsSceneCode> self(this);
  login->DeleteAccount([self](bool deleted) {
    SettingsSceneCode* screen = self.get();
    if (!screen) return;
    // A failed deletion leaves the confirm panel open, so the player can try again or cancel.
    if (deleted)
      screen->AccountDeleteSuccessful();
    else
      screen->CloseSpinner();
  });
}

void SettingsSceneCode::AccountDeleteSuccessful() {
  CloseSpinner();
  if (AppManager* app = AppManager::i.get()) app->ConnectPlayerData();
  // Leaves the confirm panel, which has no account to delete any more; the refresh after it hides
  // the delete button as well.
  ShowBaseSettings();
  ToggleSigninButtons();
}

// Hides each panel that is not the given one, so two are never open together. Passing null would
// hide all three.
void SettingsSceneCode::ShowPanel(engine::GameObject* shown) {
  for (engine::GameObject* panel : {baseSettings.get(), advancedOptions.get(), deleteAccountConfirm.get()})
    if (panel) panel->SetActive(panel == shown);
}

void SettingsSceneCode::ShowBaseSettings() { ShowPanel(baseSettings.get()); }
void SettingsSceneCode::ShowAdvancedOptions() { ShowPanel(advancedOptions.get()); }
void SettingsSceneCode::ShowDeleteAccountConfirm() { ShowPanel(deleteAccountConfirm.get()); }

// Static, so that the question can still be asked when no settings screen exists.
void SettingsSceneCode::AskWhichProgress(const ProgressSummary& device, const ProgressSummary& account,
                                         std::function<void(bool keepAccount)> answer) {
  // Level 12 with 1 coin gives "This device: Level 12, 1 coin"; 0 or 2 coins take the plural.
  auto line = [](const char* whose, const ProgressSummary& p) {
    return std::string(whose) + ": Level " + std::to_string(p.level) + ", " + std::to_string(p.coins) +
           (p.coins == 1 ? " coin" : " coins");
  };
  const std::string message = "Your account and this device hold different progress.\n\n" +
                              line("This device", device) + "\n" + line("Your account", account) +
                              "\n\nWhich one do you want to keep? The other is replaced.";
  // The more advanced progress is the first, highlighted choice.
  const bool accountFirst = ProgressSummary::Compare(account, device) > 0;
  // The answer must not depend on the order of the buttons. With the account first, button 0 gives
  // true == true, keep the account, and button 1 gives false. With the device first, button 0
  // gives true == false, keep the device, and button 1 gives false == false, keep the account. A
  // tie puts the device first.
  PopupService::ShowPopup(
      kChooseProgressTitle, message, accountFirst ? kKeepAccount : kKeepDevice,
      accountFirst ? kKeepDevice : kKeepAccount,
      [answer = std::move(answer), accountFirst](int button) { answer((button == 0) == accountFirst); });
}

void SettingsSceneCode::TapBackButton() {
  // A second tap or key press while the scene is still closing must not load or unload again.
  if (leaving_) return;
  // The account's progress is not settled until the player has chosen.
  if (const PlayerData* data = Data(); data && data->ChoosingProgress()) return;
  // A disabled button means the spinner is up, so the key press is ignored until the work has
  // ended.
  if (engine::Button* back = backButton.get(); back && !back->interactable()) return;
  // Set only after the refusals above; set earlier, one refused press would lock the player in.
  leaving_ = true;
  // Whichever way the screen closes, a waiting tutorial hears of it once.
  if (auto callback = std::exchange(loginCompleteCallback, nullptr)) callback();
  // The count includes this scene, so 1 means there is none underneath to return to.
  const bool alone = engine::SceneManager::LoadedSceneNames().size() <= 1;
  // A signed-in player at level 8 or above goes to the home scene even from a game; at level 7 or
  // below this scene is just unloaded and the one under it continues.
  if ((SignedIn() && PlayerData::GetIntByName("CurrentLevel", 1) > 7) || alone) {
    SceneLoader::LoadScene("Home");
    return;
  }
  if (ActiveSceneIs("Home")) HomeServices::TogglePopupStatusBool(false);
  engine::SceneManager::UnloadSceneAsync("Settings");
}

void SettingsSceneCode::TapEmail() {
  // Gathered once, so the subject and the body carry the same facts.
  const SettingsRules::DeviceFacts facts = Facts();
  OpenMail(SettingsRules::SupportSubject(facts), SettingsRules::SupportBody(facts));
}

void SettingsSceneCode::TapEmailSaveDataRemoval() {
  const SettingsRules::DeviceFacts facts = Facts();
  OpenMail(SettingsRules::RemovalSubject(facts), SettingsRules::RemovalBody(facts));
}

void SettingsSceneCode::TapPrivacy() {
  // The mailto test stands on its own because OpenMail sends such links through the same opener,
  // while this button is for web pages.
  const std::string link = AppManager::GetFirebaseRCStrValue("PrivacyLink");
  // A remote value: shown to the player only when it is a plain web link of a sane length.
  if (link.size() > kMaxShownLink || !platform::UrlOpener::IsAllowed(link) || link.rfind("mailto:", 0) == 0) {
    platform::UrlOpener::Open(link);  // logs the refusal
    AppManager::ShowPopup("Privacy Policy",
                          "The privacy policy can't be shown right now. Please try again later.");
    return;
  }
  if (platform::UrlOpener::Open(link)) return;
  ShowToCopy("Privacy Policy", "No web browser could be opened. Read our privacy policy at\n" + link, link);
}

void SettingsSceneCode::TapGear() {
  // Taps 1 to 19 end here and the 20th goes on, with the count back at 0. The count belongs to
  // this screen object, so reopening the screen starts it afresh.
  if (!SettingsRules::CountTap(screenTapCount, kGearTaps)) return;
  // A stored code skips the input popup but not the check: the service is asked again each time.
  if (const auto stored = platform::CredentialStore::Get(kTestCodeKey); stored && !stored->empty()) {
    ShowSpinner();
    StartCoroutine(CheckCodeRoutine(*stored, false));
    return;
  }
  engine::Ref<SettingsSceneCode> self(this);
  PopupService::GetInput("Tester Code", "Please enter your tester code:", [self](const std::string& code) {
    if (SettingsSceneCode* screen = self.get()) screen->CheckCode(code);
  });
}

void SettingsSceneCode::CheckCode(const std::string& code) {
  ShowSpinner();
  StartCoroutine(CheckCodeRoutine(StringExtensions::Trim(code), true));
}

// The code is taken by value because the routine outlives the caller's string. The typed flag
// tells a newly entered code from one already stored.
engine::Routine SettingsSceneCode::CheckCodeRoutine(std::string code, bool typed) {
  // Both values are escaped, so a character such as "&" inside a code stays part of it: "a&b" is
  // sent as "a%26b".
  const std::string query = "?code=" + platform::Url::Escape(code) + "&app=VQR&appsflyer_id=" +
                            platform::Url::Escape(platform::Attribution::GetAttributionId());
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(
      platform::WebRequest::HostUrl("webService", kCodePath + query), kCodeCheckSeconds);
  // The condition may hold a plain pointer because the shared pointer above stays in the routine
  // until it ends.
  const platform::WebRequest* pending = request.get();
  co_await engine::WaitUntil{[pending] { return pending->isDone(); }};
  if (request->result() != platform::WebResult::Success) {
    Debug::LogWarning(std::string("Settings - the code check failed: ") +
                      platform::ToString(request->result()));
    CloseSpinner();
    AppManager::ShowPopup("Token Error",
                          "We encountered an error checking your code. Please try again or contact support.");
    co_return;
  }
  // The whole reply must equal this word; even an added line break would count as a refusal.
  if (request->text() == "granted") {
    if (typed) platform::CredentialStore::Set(kTestCodeKey, code);
    Debug::Log("Settings - tester code granted");
    // The spinner stays up on this path, since the test scene takes over from here.
    SceneLoader::LoadScene("Test");
    co_return;
  }
  CloseSpinner();
  AppManager::ShowPopup("Invalid Code", "Please input a different code or try again later.");
}

void SettingsSceneCode::TapCredits() {
  if (!SettingsRules::CountTap(creditsTapCount, kCreditsTaps)) return;
  // Text under either key ends this, and the taps already counted are used up: three new ones are
  // needed for the next try.
  if (!Prefs::GetString("auik", "").empty() || !Prefs::GetString("guik", "").empty()) return;
  engine::Ref<SettingsSceneCode> self(this);
  PopupCode* popup = PopupService::GetInput(
      "E-mail Sign-In", "Please enter the account's e-mail address:", [self](const std::string& email) {
        if (SettingsSceneCode* screen = self.get()) screen->tapEmailSignIn(email);
      });
  // The input kind can only be set once the popup exists, and the check covers a call that
  // returned none.
  if (popup && popup->inputField)
    popup->inputField->contentType = engine::InputField::ContentType::EmailAddress;
}

// First of two steps: the trimmed address is carried by value into the password popup's answer. An
// empty address ends the sign-in without a message.
void SettingsSceneCode::tapEmailSignIn(const std::string& email) {
  const std::string address = StringExtensions::Trim(email);
  if (address.empty()) return;
  // The tester types the account's own password: the game carries no password of its own.
  engine::Ref<SettingsSceneCode> self(this);
  PopupCode* popup = PopupService::GetInput(
      "E-mail Sign-In", "Please enter the account's password:", [self, address](const std::string& password) {
        SettingsSceneCode* screen = self.get();
        LoginManager* login = LoginManager::i.get();
        if (!screen) return;
        if (!login) {
          // Any answer other than "0" is shown as a failure, so this text takes the same path as a
          // refused sign-in.
          screen->SignInCallBack("Login unavailable at this time.");
          return;
        }
        screen->ShowSpinner();
        login->SignInWithEmail(address, password, [self](const std::string& result) {
          if (SettingsSceneCode* again = self.get()) again->SignInCallBack(result);
        });
      });
  if (popup && popup->inputField) popup->inputField->contentType = engine::InputField::ContentType::Password;
}

namespace {
// These statics outlive the scene, so they are put back through the engine's reset list. The
// constant exists only so that the registration runs at program start.
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register("SettingsSceneCode", [] {
  SettingsSceneCode::i.reset();
  SettingsSceneCode::loginCompleteCallback = nullptr;
});
}  // namespace

}  // namespace game
