/*
 * Builds the settings screen's object tree in code and wires its buttons to the controller
 * component. Register hands Build to the scene manager and installs the tutorial's way of opening
 * the screen; Build then creates the canvas, the controller and the dialog, and three helpers fill
 * the dialog's body with the base, advanced and delete-confirm panels. The helpers store the
 * objects that change later in the controller's public fields, so the controller reaches them
 * there and not by name. Of the three panels only the base one is left active; the controller
 * switches between them.
 */
#include "home/settings/SettingsScene.h"

#include <functional>
#include <string>
#include <utility>

#include "app/startup/SceneLoader.h"
#include "app/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Canvas.h"
#include "home/settings/SettingsSceneCode.h"
#include "level/tutorial/SignInScreen.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;
using Screen = SettingsSceneCode;

// Every tap goes to the screen's controller, if it is still there.
void OnTap(engine::Button* button, engine::Ref<Screen> screen, void (Screen::*action)()) {
  // The Ref is resolved at each tap and not here, so the listener may outlive the controller. The
  // member pointer lets this one helper serve every handler without arguments.
  button->onClick.AddPersistentListener([screen, action] {
    if (Screen* s = screen.get()) (s->*action)();
  });
}

// A row with its name at the left and a check box at the right; returns the check mark.
engine::GameObject* SwitchRow(const std::string& name, engine::GameObject* parent, float y,
                              const std::string& label, engine::Ref<Screen> screen,
                              void (Screen::*action)()) {
  // The parts take the same coordinates as the row itself, not offsets from it, so they all share
  // y. Around their centres the label covers x 140 to 660 and the toggle 800 to 920, which keeps
  // the two apart.
  engine::GameObject* row = Kit::Rect(name + "Row", parent, {540, y}, {860, 150});
  Kit::Panel("Back", row, {540, y}, {860, 150}, Kit::PanelKind::Track);
  Kit::Label("Label", row, {400, y}, 520, Role::Heading, label, UiStyle::kOnDark,
             engine::TextAnchor::MiddleLeft);
  engine::Image* well = Kit::Panel(name + "Toggle", row, {860, y}, {120, 120}, Kit::PanelKind::Pill);
  // The pill is the button's target graphic, so it has to accept raycasts for taps to land on it.
  well->raycastTarget = true;
  engine::GameObject* box = well->gameObject();
  auto* toggle = box->AddComponent<engine::Button>();
  toggle->targetGraphic = well;
  OnTap(toggle, screen, action);
  // Returned instead of stored, so that each caller can keep it in the field of its own setting;
  // Start then shows or hides it from the saved value.
  return Kit::Picture("Checkmark", box, {860, y}, {96, 96}, "check", UiStyle::kGreen)->gameObject();
}

// The raw pointer is used only while building, to fill the controller's fields; the handlers,
// which run later, get the Ref.
void BuildBase(engine::GameObject* body, Screen* code, engine::Ref<Screen> ref) {
  engine::GameObject* base = Kit::Rect("BaseSettings", body, {540, 960}, {980, 1500});
  code->baseSettings = base;
  code->soundCheckmark = SwitchRow("Sound", base, 1520, "Sound", ref, &Screen::ToggleAudio);
  code->notificationCheckmark =
      SwitchRow("Notifications", base, 1350, "Notifications", ref, &Screen::ToggleNotification);

  Kit::Panel("AccountPanel", base, {540, 1080}, {860, 320}, Kit::PanelKind::Track);
  code->loginStatus = Kit::Label("LoginStatus", base, {540, 1185}, 800, Role::Body, "", UiStyle::kOnDark);
  // This group and LogOutObjects lie on the same spot. ToggleSigninButtons shows one and hides the
  // other, so their texts don't overlap.
  engine::GameObject* signedIn = Kit::Rect("LoginObjects", base, {540, 1120}, {800, 60});
  code->accountText =
      Kit::Label("AccountText", signedIn, {540, 1120}, 800, Role::Caption, "", UiStyle::kOnDarkSoft);
  code->loginObjects = signedIn;
  engine::GameObject* signedOut = Kit::Rect("LogOutObjects", base, {540, 1120}, {800, 60});
  Kit::Label("Hint", signedOut, {540, 1120}, 800, Role::Caption, "Keep your trip on every device.",
             UiStyle::kOnDarkSoft);
  code->logOutObjects = signedOut;
  // The three account buttons share one place and one handler. The handler looks at the login
  // state, not at which button was tapped, so a new button here needs no handler of its own.
  engine::Button* google = Kit::MakeButton("GoogleSignInButton", base, {540, 1010}, {600, 120},
                                           Kit::ButtonKind::Primary, "SIGN IN");
  OnTap(google, ref, &Screen::TapSignInOutButton);
  code->googleSignInButton = google->gameObject();
  engine::Button* apple = Kit::MakeButton("AppleSignInButton", base, {540, 1010}, {600, 120},
                                          Kit::ButtonKind::Primary, "SIGN IN WITH APPLE");
  OnTap(apple, ref, &Screen::TapSignInOutButton);
  code->appleSignInButton = apple->gameObject();
  engine::Button* signOut =
      Kit::MakeButton("SignOutButton", base, {540, 1010}, {600, 120}, Kit::ButtonKind::Secondary, "SIGN OUT");
  OnTap(signOut, ref, &Screen::TapSignInOutButton);
  code->signOutButton = signOut->gameObject();

  OnTap(Kit::MakeButton("SupportButton", base, {330, 830}, {400, 120}, Kit::ButtonKind::Secondary, "SUPPORT"),
        ref, &Screen::TapEmail);
  OnTap(Kit::MakeButton("PrivacyButton", base, {750, 830}, {400, 120}, Kit::ButtonKind::Secondary, "PRIVACY"),
        ref, &Screen::TapPrivacy);
  OnTap(
      Kit::MakeButton("MoreButton", base, {540, 680}, {600, 120}, Kit::ButtonKind::Secondary, "MORE OPTIONS"),
      ref, &Screen::ShowAdvancedOptions);

  // The credits take taps too (three of them are a tester's door).
  engine::GameObject* credits = Kit::Rect("Credits", base, {540, 400}, {860, 200});
  // A bare rect has nothing for a tap to hit. The fully clear image gives the credits a tappable
  // area without covering the panel behind them.
  auto* hit = credits->AddComponent<engine::Image>();
  hit->SetColor(UiStyle::kClear);
  auto* creditsButton = credits->AddComponent<engine::Button>();
  OnTap(creditsButton, ref, &Screen::TapCredits);
  code->aboutText = Kit::Label(
      "AboutText", credits, {540, 400}, 860, Role::Caption,
      "Vorna Quillmark  v x.y.z\n\xC2\xA9 2022-20xx Quillmark Games\nMade for travellers who love words",
      UiStyle::kInkSoft, engine::TextAnchor::MiddleCenter, 3);
}

void BuildAdvanced(engine::GameObject* body, Screen* code, engine::Ref<Screen> ref) {
  engine::GameObject* advanced = Kit::Rect("AdvancedOptions", body, {540, 960}, {980, 1500});
  code->advancedOptions = advanced;
  Kit::Label("Title", advanced, {540, 1500}, 860, Role::Heading, "More options");
  Kit::Label("Removal", advanced, {540, 1360}, 820, Role::Body,
             "Ask us by mail to remove the data saved for this device.", UiStyle::kInkSoft,
             engine::TextAnchor::MiddleCenter, 2);
  OnTap(Kit::MakeButton("RemovalButton", advanced, {540, 1220}, {720, 120}, Kit::ButtonKind::Secondary,
                        "REQUEST REMOVAL"),
        ref, &Screen::TapEmailSaveDataRemoval);
  engine::Button* remove = Kit::MakeButton("DeleteAccountButton", advanced, {540, 1020}, {720, 120},
                                           Kit::ButtonKind::Danger, "DELETE ACCOUNT");
  // Opens the confirm panel only; the deletion itself starts from that panel's DELETE button.
  OnTap(remove, ref, &Screen::ShowDeleteAccountConfirm);
  code->deleteAccountButton = remove->gameObject();
  OnTap(Kit::MakeButton("DoneButton", advanced, {540, 700}, {600, 120}, Kit::ButtonKind::Primary, "DONE"),
        ref, &Screen::ShowBaseSettings);
  // Hidden until ShowPanel picks it, since all three panels cover the same area of the dialog.
  advanced->SetActive(false);
}

void BuildDeleteConfirm(engine::GameObject* body, Screen* code, engine::Ref<Screen> ref) {
  engine::GameObject* confirm = Kit::Rect("DeleteAccountConfirm", body, {540, 960}, {980, 1500});
  code->deleteAccountConfirm = confirm;
  Kit::Label("Title", confirm, {540, 1500}, 860, Role::Heading, "Delete account?");
  // Left empty here because the wording belongs to the controller, as kDeleteText.
  code->deleteDataTxt = Kit::Label("DeleteDataText", confirm, {540, 1320}, 820, Role::Body, "", UiStyle::kInk,
                                   engine::TextAnchor::MiddleCenter, 3);
  // This tap deletes without a further question, so this panel is the one confirmation step.
  // CANCEL goes to the base panel, not back to the advanced one.
  OnTap(Kit::MakeButton("DeleteButton", confirm, {540, 1080}, {600, 120}, Kit::ButtonKind::Danger, "DELETE"),
        ref, &Screen::DeleteAccount);
  OnTap(
      Kit::MakeButton("CancelButton", confirm, {540, 920}, {600, 120}, Kit::ButtonKind::Secondary, "CANCEL"),
      ref, &Screen::ShowBaseSettings);
  confirm->SetActive(false);
}

void Build(engine::Scene&) {
  engine::GameObject* canvas = engine::CreateObject("SettingsCanvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  auto* code = canvas->AddComponent<Screen>();
  engine::Ref<Screen> ref(code);
  Kit::DialogParts dialog = Kit::Dialog("SettingsDialog", canvas, {540, 960}, {980, 1640}, "SETTINGS");

  // The back button is stored because the spinner disables it and TapBackButton reads that state;
  // the gear needs no field.
  engine::Button* back =
      Kit::IconButton("BackButton", dialog.body, {960, 1700}, 110, Kit::ButtonKind::Danger, "close", "");
  OnTap(back, ref, &Screen::TapBackButton);
  code->backButton = back;
  engine::Button* gear =
      Kit::IconButton("Gear", dialog.body, {120, 1700}, 110, Kit::ButtonKind::Secondary, "gear", "");
  OnTap(gear, ref, &Screen::TapGear);

  BuildBase(dialog.body, code, ref);
  BuildAdvanced(dialog.body, code, ref);
  BuildDeleteConfirm(dialog.body, code, ref);

  // The busy spinner over the whole screen takes every tap while it shows.
  engine::Image* spinner = Kit::FullScreen("Spinner", canvas, UiStyle::kDim);
  engine::GameObject* wheel =
      Kit::Picture("Wheel", spinner->gameObject(), {540, 960}, {200, 200}, "spinner")->gameObject();
  // One full turn ends at the angle where it began, so the endless repeat (-1) shows no jump.
  engine::Tweens::RotateAroundZ(wheel, -360, 1.2f).SetLoopCount(-1);
  code->spinnerObject = spinner->gameObject();
  spinner->gameObject()->SetActive(false);
}

// The tutorial's sign-in: the screen over the game scene, and the stage's way back.
class OverGame final : public ISignInScreen {
 public:
  // The callback goes into a static because the controller does not exist until the scene is
  // built, and it is set before the load so that it is there from the start. TapBackButton takes
  // it out and runs it.
  void OpenOverGame(std::function<void()> back) override {
    SettingsSceneCode::loginCompleteCallback = std::move(back);
    SceneLoader::LoadScene(SettingsScene::kName, true);
  }
};

// Lives as long as the program, since Register gives its address away.
OverGame overGame;

}  // namespace

// Builds nothing yet: Build runs when the scene is loaded, so this must come before the first load
// of kName.
void SettingsScene::Register() {
  engine::SceneManager::RegisterScene(kName, Build);
  SignInScreen::Set(&overGame);
}

}  // namespace game
