#pragma once
#include <functional>
#include <string>

#include "app/economy/PlayerData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// The settings screen ("Settings"), laid over the home or the game scene: the sound and
// notification switches, sign-in, sign-out and account deletion, the support mails and the
// privacy page, the about text, and two hidden doors for testers (20 taps on the gear ask for
// a tester code that the web service checks before the test scene opens; 3 taps on the
// credits offer an e-mail sign-in while no device account is stored).
class SettingsSceneCode : public engine::Behaviour {
 public:
  static constexpr int kGearTaps = 20;
  static constexpr int kCreditsTaps = 3;
  static constexpr const char* kDeleteText =
      "You are about to delete your saved progress data from our servers.";
  static constexpr const char* kSignOutTitle = "Sign Out?";
  static constexpr const char* kSignOutMessage =
      "Your progress stays on this device, but it is no longer saved to your account.";
  // The question at a sign-in whose account holds other progress than this device.
  static constexpr const char* kChooseProgressTitle = "Choose Your Progress";
  static constexpr const char* kKeepDevice = "KEEP DEVICE";
  static constexpr const char* kKeepAccount = "KEEP ACCOUNT";
  // Where the web service checks a tester code.
  static constexpr const char* kCodePath = "/app_testing_screen/validate_code.php";

  static engine::Ref<SettingsSceneCode> i;
  // Set by the tutorial's sign-in stage; run once when the screen closes, whichever way.
  static std::function<void()> loginCompleteCallback;

  // Set on the scene object.
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::GameObject> soundCheckmark, notificationCheckmark;
  engine::Ref<engine::Text> aboutText;
  engine::Ref<engine::GameObject> googleSignInButton, appleSignInButton, signOutButton;
  engine::Ref<engine::GameObject> loginObjects, logOutObjects;
  engine::Ref<engine::Text> loginStatus, accountText;
  engine::Ref<engine::GameObject> baseSettings, advancedOptions, deleteAccountConfirm;
  // Shown with the signed-in objects: only an account that is there can be deleted.
  engine::Ref<engine::GameObject> deleteAccountButton;
  engine::Ref<engine::GameObject> spinnerObject;
  engine::Ref<engine::Text> deleteDataTxt;

  int screenTapCount = 0;
  int creditsTapCount = 0;
  bool dataLoadedComplete = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Tap handlers.
  void ToggleAudio();
  void ToggleNotification();
  void TapSignInOutButton();
  void DeleteAccount();
  void TapBackButton();
  void TapEmail();
  void TapEmailSaveDataRemoval();
  void TapPrivacy();
  void TapGear();
  void TapCredits();
  void CheckCode(const std::string& code);
  void tapEmailSignIn(const std::string& email);
  // The scene's buttons between the panels.
  void ShowBaseSettings();
  void ShowAdvancedOptions();
  void ShowDeleteAccountConfirm();

  // Called from the sign-in controller and the notification prompt.
  void CloseSpinner();
  void AccountDeleteSuccessful();
  void UpdateSettingsGui();
  void SignInCallBack(const std::string& result);
  // Shows both progresses and answers true when the player keeps the account's.
  static void AskWhichProgress(const ProgressSummary& device, const ProgressSummary& account,
                               std::function<void(bool keepAccount)> answer);

 private:
  void ToggleSigninButtons();
  void SignOut();
  void ToggleValueChanged(const char* key, bool on);
  void ShowSpinner();
  void AfterSignIn();
  void ShowPanel(engine::GameObject* shown);
  // Runs the tutorial's callback once, then leaves the way the back button's rules say.
  void Leave(bool toHome);
  engine::Routine DataLoaded();
  engine::Routine CheckCodeRoutine(std::string code, bool typed);
  engine::Routine CloseSpinnerNextFrame();

  engine::RoutineHandle dataLoadedHandle_;
  bool leaving_ = false;
};

}  // namespace game
