// The settings screen as the player meets it over the home screen: the switches, the account,
// the support links and the testers' hidden doors.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <variant>

#include "app/economy/DumbPlayerData.h"
#include "app/startup/LoginManager.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "home/settings/SettingsRules.h"
#include "home/settings/SettingsSceneCode.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CredentialStore.h"
#include "platform/backend/Database.h"
#include "platform/device/Notifications.h"
#include "platform/device/UrlOpener.h"
#include "platform/http/WebRequest.h"
#include "tests/home/SideSceneFixture.h"

namespace game {
namespace {

using platform::Prefs;
using testing_support::HomeFixture;
using testing_support::SideSceneFixture;

// Drives the settings screen by taps, typed text and popup answers in a booted app, then checks
// the labels, stored values, opened links and cloud file that result. The Settings fixture boots
// the home screen with a given player and opens the screen from there; a test asserts its opened
// flag before using the screen. SeedAccount runs inside the player's saved callback, ahead of the
// boot, and SignInWithEmail later walks the hidden sign-in. Sign-ins, web answers and scene
// changes arrive later, so tests wait for them before reading results. The rules test needs no
// scene and calls SettingsRules directly.
constexpr const char* kBase = "SettingsDialog/Body/BaseSettings/";

// A file that does not exist reads as an empty string, so a polling search for text in it simply
// finds nothing yet.
std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
const std::string kSound = std::string(kBase) + "SoundRow/SoundToggle";
const std::string kNotifications = std::string(kBase) + "NotificationsRow/NotificationsToggle";
// The gear and the back button hang directly under Body, not under BaseSettings, so they do not
// take the kBase prefix.
const std::string kGear = "SettingsDialog/Body/Gear";
const std::string kBack = "SettingsDialog/Body/BackButton";

// The base class boots the home screen first; the constructor body then prepares what the taps
// will need and opens the screen. A constructor cannot use ASSERT, so the outcome is left in
// opened for the test to check.
struct Settings : SideSceneFixture {
  explicit Settings(HomeFixture::Player player = {12, 500, 5})
      : SideSceneFixture(std::move(player), "Settings", "SettingsCanvas") {
    engine::SceneManager::RegisterScene("Test", [](engine::Scene&) {});
    platform::GoogleSignIn::SetAccount("traveller@example.com");
    // The home check comes first, so a failed boot leaves opened false instead of tapping on a
    // screen that is not there.
    opened = home.ok && Open("SettingsButton");
  }
  std::string Status() const { return TextOf(std::string(kBase) + "LoginStatus"); }
  bool Checked(const std::string& toggle) const { return Visible(toggle + "/Checkmark"); }
  // Waits for the button of the wanted state and for the spinner to go: the sign-out button means
  // signed in, the Google button signed out. Realtime waiting is used because the answer comes
  // from outside the frame loop.
  bool WaitSignedIn(bool signedIn) {
    return home.app().RunUntilRealtime([&] {
      return Visible(std::string(kBase) + (signedIn ? "SignOutButton" : "GoogleSignInButton")) &&
             !Visible("Spinner");
    });
  }
  bool opened = false;
};

// The stored values of one run, written into the next one before it boots.
HomeFixture::Player Restarted(const std::map<std::string, platform::SettingValue>& kept) {
  // The lambda keeps its own copy of the map, so it can run during the next boot whatever has
  // become of the caller's map.
  return {12, 500, 5, [kept] {
            for (const auto& [key, value] : kept) {
              // A variant holds one alternative at a time, so at most one of these three lines
              // writes a key, and it is stored with the type it had.
              if (const int* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
              if (const float* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
              if (const std::string* s = std::get_if<std::string>(&value)) Prefs::SetString(key, *s);
            }
          }};
}

TEST(SettingsRules, AboutTextMailLinksSignInAnswersAndTapCounters) {
  // Both placeholders are filled: x.y.z becomes the version and 20xx the given year, while the
  // fixed 2022 stays.
  EXPECT_EQ(SettingsRules::FillAbout("v x.y.z (c) 2022-20xx", 2026, "1.4.2"), "v 1.4.2 (c) 2022-2026");

  SettingsRules::DeviceFacts f;
  f.appVersion = "1.4.2";
  f.platform = "Linux";
  f.os = "Debian 12";
  f.model = "PC";
  f.type = "Desktop";
  f.width = 540;
  f.height = 960;
  f.dpi = 96;
  f.backendId = "fb-1";
  f.pseudoId = "Not Set";
  f.attributionId = "af+1";
  f.installId = "in-1";
  // The database ID is not set above and reads N/A, while the pseudo ID's "Not Set" is passed
  // through as given.
  EXPECT_EQ(
      SettingsRules::SupportBody(f),
      "Enter your message here:\n\n\nBackend Install ID: fb-1\nUser Pseudo ID: Not Set\nOS Version: Debian "
      "12\n"
      "Device: Linux - PC - Desktop\nResolution: 540 x 960 @96\nAttribution ID: af+1\nDatabase ID: N/A\n\n");
  // The removal mail names the install ID in-1, where the support mail names the backend ID fb-1.
  EXPECT_EQ(
      SettingsRules::RemovalBody(f),
      "Install ID: in-1\nOS Version: Debian 12\n Device: Linux - PC - Desktop\nResolution: 540 x 960 @96\n"
      "Attribution ID: af+1");
  // Blanks read %20 and a plus stays a plus once the mail program decodes it.
  EXPECT_EQ(SettingsRules::MailLink("help@x.org", SettingsRules::SupportSubject(f), "a+b c&d"),
            "mailto:help@x.org?subject=Vorna%203%20%5Bv%201.4.2%5D%20Linux&body=a%2Bb%20c%26d");

  // Two results have fixed titles; a longer error text gets the general title and is itself shown
  // as the message, as checked below. "0" is the result that counts as no failure.
  const std::pair<const char*, const char*> answers[] = {
      {"-1", "Login Failure"}, {"-2", "Login Canceled"}, {"(Error Code 1) x", "Login Error"}};
  EXPECT_FALSE(SettingsRules::SignInFailure("0"));
  for (const auto& [result, title] : answers)
    EXPECT_EQ(SettingsRules::SignInFailure(result)->first, title) << result;
  EXPECT_EQ(SettingsRules::SignInFailure("(Error Code 1) x")->second, "(Error Code 1) x");

  // With a limit of 20, taps 1 to 19 open nothing, tap 20 opens and starts the count over, and tap
  // 40 opens again, leaving two openings and a count of 0.
  int count = 0, openings = 0;
  for (int tap = 1; tap <= 40; ++tap) {
    if (SettingsRules::CountTap(count, 20)) ++openings;
    if (tap == 19) {
      EXPECT_EQ(openings, 0);
    }
    if (tap == 20) {
      EXPECT_EQ(openings, 1);
    }
  }
  EXPECT_EQ(openings, 2);
  EXPECT_EQ(count, 0);
}

TEST(SettingsScene, EachSwitchSaysWhatItIsAndKeepsItAcrossARestart) {
  // Declared outside the block so that the values outlive the first run, which is torn down at the
  // closing brace before the second one boots.
  std::map<std::string, platform::SettingValue> kept;
  {
    Settings s;
    ASSERT_TRUE(s.opened);
    // The settings scene counts as one open popup over the home screen, and leaving it must bring
    // the count back to 0.
    EXPECT_EQ(s.home.home().OpenPopupCount(), 1);
    EXPECT_TRUE(s.Checked(kSound));
    EXPECT_FALSE(s.Checked(kNotifications));
    const std::string about = s.TextOf(std::string(kBase) + "Credits/AboutText");
    EXPECT_NE(about.find("2022-2026"), std::string::npos) << about;
    EXPECT_EQ(about.find("x.y.z"), std::string::npos) << about;

    // Taken before the tap, so the comparison below shows that the switch writes the settings out
    // and does not just change them in memory.
    const int saves = s.home.app().settings().saveCount();
    s.Tap(kSound);
    EXPECT_FALSE(s.Checked(kSound));
    EXPECT_EQ(Prefs::GetInt("Sound", 1), 0);
    EXPECT_GT(s.home.app().settings().saveCount(), saves);

    // Before the player has answered the game's own question, the switch asks it and waits.
    s.Tap(kNotifications);
    EXPECT_EQ(s.PopupTitle(), "Hey There!");
    EXPECT_FALSE(s.Checked(kNotifications));
    s.Answer("Sure!");
    EXPECT_TRUE(s.Checked(kNotifications));
    EXPECT_EQ(Prefs::GetInt("Notifications", 0), 1);
    s.CloseAllPopups();
    // Off again, then on without a question: the reminders are scheduled at once.
    s.Tap(kNotifications);
    EXPECT_FALSE(s.Checked(kNotifications));
    // Switching off also clears the reminders already scheduled, not just the stored flag.
    EXPECT_TRUE(platform::Notifications::Scheduled().empty());
    s.Tap(kNotifications);
    EXPECT_TRUE(s.Checked(kNotifications));
    EXPECT_FALSE(platform::Notifications::Scheduled().empty());
    EXPECT_FALSE(s.PopupTitle() == "Hey There!");

    s.Tap(kBack);
    // The values are copied after the scene has unloaded, so whatever leaving the screen stores is
    // included.
    ASSERT_TRUE(s.home.WaitLoaded("Settings", false));
    EXPECT_EQ(s.home.home().OpenPopupCount(), 0);
    kept = s.home.app().settings().values();
  }
  // The next run shows what the player chose.
  Settings again(Restarted(kept));
  ASSERT_TRUE(again.opened);
  EXPECT_FALSE(again.Checked(kSound));
  EXPECT_TRUE(again.Checked(kNotifications));
}

TEST(SettingsScene, SignInSignOutAndDeletionAskFirstAndChangeWhatTheScreenSays) {
  Settings s;
  ASSERT_TRUE(s.opened);
  EXPECT_EQ(s.Status(), "Save your progress: ");
  EXPECT_FALSE(s.Visible(std::string(kBase) + "AppleSignInButton"));
  s.Tap(std::string(kBase) + "GoogleSignInButton");
  ASSERT_TRUE(s.WaitSignedIn(true));
  EXPECT_EQ(s.Status(), "Your progress is saved");
  EXPECT_EQ(s.TextOf(std::string(kBase) + "LoginObjects/AccountText"), "traveller@example.com");
  // The event carries the level as text; 12 is the level of the fixture's default player.
  EXPECT_EQ(HomeFixture::LastEvent("logged_in")["current_level"], "12");
  EXPECT_FALSE(s.Visible("Spinner"));

  // Signing out asks; "CANCEL" keeps the account.
  s.Tap(std::string(kBase) + "SignOutButton");
  EXPECT_EQ(s.PopupTitle(), SettingsSceneCode::kSignOutTitle);
  s.Answer("CANCEL");
  EXPECT_EQ(s.Status(), "Your progress is saved");
  s.Tap(std::string(kBase) + "SignOutButton");
  s.Answer("SIGN OUT");
  ASSERT_TRUE(s.WaitSignedIn(false));
  EXPECT_EQ(s.Status(), "Save your progress: ");
  // The label and the login manager are checked separately, since a screen that reads signed out
  // could still sit over a live session.
  EXPECT_FALSE(LoginManager::i->isLoggedIn());

  // Deleting: only offered to a signed-in player, asked with what it removes, and the saved
  // progress is gone from the cloud once it says so.
  s.Tap(std::string(kBase) + "MoreButton");
  EXPECT_FALSE(s.Visible("SettingsDialog/Body/AdvancedOptions/DeleteAccountButton"));
  s.Tap("SettingsDialog/Body/AdvancedOptions/DoneButton");
  s.Tap(std::string(kBase) + "GoogleSignInButton");
  ASSERT_TRUE(s.WaitSignedIn(true));
  // The path is built from the signed-in player's ID, so it is taken now, while there is still an
  // account to ask for.
  const std::string node = platform::Database::NodeFile(LoginManager::i->GetUserID());
  // The file has to exist first, or finding it absent after the deletion would prove nothing.
  ASSERT_TRUE(s.home.app().RunUntilRealtime([&] { return std::filesystem::exists(node); }))
      << "the signed-in player's progress is saved to the cloud";
  s.Tap(std::string(kBase) + "MoreButton");
  s.Tap("SettingsDialog/Body/AdvancedOptions/DeleteAccountButton");
  EXPECT_TRUE(s.Visible("SettingsDialog/Body/DeleteAccountConfirm"));
  EXPECT_EQ(s.TextOf("SettingsDialog/Body/DeleteAccountConfirm/DeleteDataText"),
            SettingsSceneCode::kDeleteText);
  s.Tap("SettingsDialog/Body/DeleteAccountConfirm/DeleteButton");
  // The popup is the signal that the deletion has finished; the file and the screen are checked
  // after it.
  ASSERT_TRUE(s.home.app().RunUntilRealtime([&] { return s.PopupTitle() == "Deletion Successful"; }));
  EXPECT_FALSE(std::filesystem::exists(node));
  EXPECT_TRUE(s.Visible(std::string(kBase) + "GoogleSignInButton"));
  EXPECT_EQ(s.Status(), "Save your progress: ");
  EXPECT_FALSE(s.Visible("SettingsDialog/Body/DeleteAccountConfirm"));
  EXPECT_FALSE(s.Visible("Spinner"));
}

TEST(SettingsScene, TheMailLinksAndThePrivacyPageOpenThroughTheLinkOpener) {
  Settings s;
  ASSERT_TRUE(s.opened);
  s.Tap(std::string(kBase) + "SupportButton");
  s.Tap(std::string(kBase) + "PrivacyButton");
  s.Tap(std::string(kBase) + "MoreButton");
  s.Tap("SettingsDialog/Body/AdvancedOptions/RemovalButton");
  // The links are listed in the order of the taps: support, privacy, then removal.
  const std::vector<std::string> opened = platform::UrlOpener::Opened();
  ASSERT_EQ(opened.size(), 3u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // stops right before the version number, which the test leaves open.
  EXPECT_EQ(opened[0].rfind("mailto:support@vorna.example?subject=Vorna%203%20%5Bv%20", 0), 0u) << opened[0];
  // The mail body is percent-encoded: the colon reads %3A and the three line breaks after the
  // greeting read %0A each.
  EXPECT_NE(opened[0].find("&body=Enter%20your%20message%20here%3A%0A%0A%0A"), std::string::npos)
      << opened[0];
  EXPECT_NE(opened[0].find("Database%20ID%3A%20N%2FA"), std::string::npos) << opened[0];
  // Compared with the remote value itself, so a changed link does not break the test.
  EXPECT_EQ(opened[1], AppManager::GetFirebaseRCStrValue("PrivacyLink"));
  EXPECT_NE(opened[2].find("subject=Vorna%20-%20Quillmark%3A%20Save%20Data%20Removal"), std::string::npos)
      << opened[2];
}

// Without a mail program or browser to start, the player is told where to write or read, and
// can copy it.
TEST(SettingsScene, WithNoMailAppOrBrowserTheAddressOrLinkIsShownToCopy) {
  Settings s;
  ASSERT_TRUE(s.opened);
  // A launcher path that does not exist makes each attempt to open a link fail, which leads to the
  // popups below.
  platform::UrlOpener::SetLauncher("/nonexistent/xdg-open");
  s.Tap(std::string(kBase) + "SupportButton");
  EXPECT_EQ(s.PopupTitle(), "Contact Us");
  EXPECT_EQ(s.PopupMessage(), "No mail app could be opened. Write to us at\nsupport@vorna.example");
  s.Answer("COPY");
  // The clipboard gets the bare address, not the whole popup message.
  EXPECT_EQ(platform::Clipboard::GetText(), "support@vorna.example");
  s.CloseAllPopups();

  const std::string link = AppManager::GetFirebaseRCStrValue("PrivacyLink");
  s.Tap(std::string(kBase) + "PrivacyButton");
  EXPECT_EQ(s.PopupTitle(), "Privacy Policy");
  EXPECT_EQ(s.PopupMessage(), "No web browser could be opened. Read our privacy policy at\n" + link);
  s.Answer("COPY");
  EXPECT_EQ(platform::Clipboard::GetText(), link);
  s.CloseAllPopups();

  s.Tap(std::string(kBase) + "MoreButton");
  s.Tap("SettingsDialog/Body/AdvancedOptions/RemovalButton");
  EXPECT_EQ(s.PopupTitle(), "Contact Us");
  s.Answer("OK");
  EXPECT_EQ(s.Popup(), nullptr);
}

TEST(SettingsScene, TheGearsCodeOpensTheTestSceneOnlyWhenTheServiceGrantsIt) {
  std::vector<std::string> asked;
  std::mutex askedMutex;
  bool offline = false;
  platform::WebRequest::SetTransport([&](const platform::HttpRequestOptions& request) {
    platform::HttpResponse response;
    {
      std::lock_guard lock(askedMutex);
      asked.push_back(request.url);
    }
    if (offline) {
      response.result = platform::WebResult::ConnectionError;
      response.error = "refused";
      return response;
    }
    response.result = platform::WebResult::Success;
    response.responseCode = 200;
    // Refusal and grant both come as status 200, and the body tells them apart. The blank in the
    // code arrives as %20, and the closing ampersand keeps a longer code that merely begins the
    // same from matching.
    response.body = request.url.find("code=open%20sesame&") != std::string::npos ? "granted" : "denied";
    return response;
  });
  Settings s;
  ASSERT_TRUE(s.opened);
  // One tap short of the limit must show nothing; the single tap after it opens the question.
  s.TapTimes(kGear, SettingsSceneCode::kGearTaps - 1);
  EXPECT_FALSE(PopupService::popupShowing());
  s.Tap(kGear);
  EXPECT_EQ(s.PopupTitle(), "Tester Code");
  s.Type("guess");
  ASSERT_TRUE(s.home.app().RunUntilRealtime([&] { return s.PopupTitle() == "Invalid Code"; }));
  {
    std::lock_guard lock(askedMutex);
    // One typed code makes one request; the size is asserted because the next line reads the first
    // element.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("/app_testing_screen/validate_code.php?code=guess&app=VQR&appsflyer_id="),
              std::string::npos)
        << asked[0];
  }
  s.CloseAllPopups();
  EXPECT_FALSE(s.Visible("Spinner"));

  // The right code is typed this time, but the service cannot be reached. That must read as a
  // different error from a refusal, keep the player on the screen and store nothing.
  offline = true;
  s.TapTimes(kGear, SettingsSceneCode::kGearTaps);
  s.Type("open sesame");
  ASSERT_TRUE(s.home.app().RunUntilRealtime([&] { return s.PopupTitle() == "Token Error"; }));
  s.CloseAllPopups();
  EXPECT_TRUE(s.home.Loaded("Settings"));
  EXPECT_FALSE(platform::CredentialStore::Get("TestCodeUnlocked"));

  offline = false;
  s.TapTimes(kGear, SettingsSceneCode::kGearTaps);
  s.Type("open sesame");
  ASSERT_TRUE(s.home.boot.RunUntilScene("Test"));
  EXPECT_FALSE(s.home.Loaded("Settings"));
  // What is stored is the code as typed, not the service's answer, so that it can be sent again
  // later.
  EXPECT_EQ(platform::CredentialStore::Get("TestCodeUnlocked").value_or(""), "open sesame");
  EXPECT_FALSE(Prefs::HasKey("TestCodeUnlocked")) << "the code is not kept in the plain settings";

  // A granted code is asked again without the popup.
  ASSERT_TRUE(s.home.app().LoadScene("Settings"));
  s.TapTimes(kGear, SettingsSceneCode::kGearTaps);
  EXPECT_NE(s.PopupTitle(), "Tester Code");
  EXPECT_TRUE(s.home.boot.RunUntilScene("Test"));
  // The transport refers to this test's local variables, so it is taken out before they go.
  platform::WebRequest::ResetTransport();
}

TEST(SettingsScene, TheCreditsOfferAnEmailSignInOnlyWithoutADeviceAccount) {
  {
    // With a "guik" value stored before the boot, the full number of taps opens nothing. The block
    // ends this run before the next one, without that value, boots.
    Settings s({12, 500, 5, [] { Prefs::SetString("guik", "google-id"); }});
    ASSERT_TRUE(s.opened);
    s.TapTimes(std::string(kBase) + "Credits", SettingsSceneCode::kCreditsTaps);
    EXPECT_FALSE(PopupService::popupShowing());
  }
  Settings s;
  ASSERT_TRUE(s.opened);
  s.TapTimes(std::string(kBase) + "Credits", SettingsSceneCode::kCreditsTaps - 1);
  EXPECT_FALSE(PopupService::popupShowing());
  s.Tap(std::string(kBase) + "Credits");
  EXPECT_EQ(s.PopupTitle(), "E-mail Sign-In");
  // Blanks around the typed address do not stop the password question from coming.
  s.Type("  tester@vorna.example ");
  // The tester types the account's own password; the game carries none.
  EXPECT_EQ(s.PopupMessage(), "Please enter the account's password:");
  EXPECT_EQ(s.Popup()->inputField->contentType, engine::InputField::ContentType::Password);
}

// An e-mail account that another phone has saved progress to: made before this device boots.
void SeedAccount(const std::string& email, const std::string& password, int level, int coins) {
  auto wait = [](const auto& task) {
    // The cloud stand-in answers through the main thread's queue.
    for (int n = 0; n < 1000 && !task.IsCompleted(); ++n) {
      engine::MainThread::Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
  };
  platform::Auth& auth = platform::Auth::DefaultInstance();
  auto signIn = auth.SignInWithEmailAndPasswordAsync(email, password);
  wait(signIn);
  DumbPlayerData node;
  // Dated a day back, so the account's progress is older than what this device saves during the
  // test.
  node.Timestamp = engine::Clock::UtcNow().AddDays(-1).Ticks();
  node.NextHeartDuration = 1800;
  node.CurrentLevel = level;
  node.NumCoins = coins;
  node.NumHearts = 5;
  auto write = platform::Database::DefaultInstance()
                   .RootReference()
                   .Child("users")
                   .Child(signIn.Result().UserId)
                   .SetRawJsonValueAsync(node.ToJson());
  wait(write);
  auth.SignOut();
}

// The testers' e-mail sign-in, as typed.
void SignInWithEmail(Settings& s, const std::string& email, const std::string& password) {
  s.TapTimes(std::string(kBase) + "Credits", SettingsSceneCode::kCreditsTaps);
  ASSERT_EQ(s.PopupTitle(), "E-mail Sign-In");
  s.Type(email);
  ASSERT_EQ(s.PopupMessage(), "Please enter the account's password:");
  s.Type(password);
}

// Level 40 with 977 coins here, an account at level 3 with 7: the player sees both and picks;
// keeping this device is the first choice, and nothing changes before the tap.
TEST(SettingsScene, SigningInOntoAnAccountWithOtherProgressShowsBothAndKeepsTheChosenOne) {
  // Each choice gets its own boot and a newly seeded account, because the first answer changes
  // both the device and the cloud.
  for (const bool keepAccount : {false, true}) {
    SCOPED_TRACE(keepAccount ? "account kept" : "device kept");
    Settings s({40, 977, 5, [] { SeedAccount("pat@vorna.example", "pass-1234", 3, 7); }});
    ASSERT_TRUE(s.opened);
    ASSERT_TRUE(s.home.boot.Shows("977"));
    SignInWithEmail(s, "pat@vorna.example", "pass-1234");
    ASSERT_TRUE(s.home.app().RunUntilRealtime(
        [&] { return s.PopupTitle() == SettingsSceneCode::kChooseProgressTitle; }));
    const std::string message = s.PopupMessage();
    EXPECT_NE(message.find("This device: Level 40, 977 coins"), std::string::npos) << message;
    EXPECT_NE(message.find("Your account: Level 3, 7 coins"), std::string::npos) << message;
    PopupCode* popup = s.Popup();
    // Checked before the labels are read, since a missing popup or button text would crash the run
    // instead of failing the test.
    ASSERT_TRUE(popup && popup->button1Text && popup->button2Text);
    EXPECT_EQ(popup->button1Text->text(), SettingsSceneCode::kKeepDevice);  // the more advanced
    EXPECT_EQ(popup->button2Text->text(), SettingsSceneCode::kKeepAccount);
    // Unanswered, nothing is replaced and the screen stays.
    s.home.app().RunFor(2.f);
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 40);
    EXPECT_EQ(Prefs::GetInt("NumCoins"), 977);
    const std::string node = platform::Database::NodeFile(LoginManager::i->GetUserID());
    // The cloud must be as untouched as the device while the question is open. The comma in the
    // search text keeps level 3 from matching 30 or 35.
    EXPECT_NE(ReadText(node).find(R"("CurrentLevel":3,)"), std::string::npos);
    // The back key must not be a way round the question: after it, the settings scene is still
    // loaded.
    engine::Input::QueueKeyDown(engine::KeyCode::Escape);
    s.home.app().RunFrames(3);
    EXPECT_TRUE(s.home.Loaded("Settings"));

    s.Answer(keepAccount ? SettingsSceneCode::kKeepAccount : SettingsSceneCode::kKeepDevice);
    const int level = keepAccount ? 3 : 40;
    const int coins = keepAccount ? 7 : 977;
    // With the device kept, this waits until 40 has replaced 3 in the cloud file. With the account
    // kept the file already says 3, so the stored values below are what show that the device took
    // it over.
    ASSERT_TRUE(s.home.app().RunUntilRealtime([&] {
      return ReadText(node).find(R"("CurrentLevel":)" + std::to_string(level) + ",") != std::string::npos;
    }));
    EXPECT_NE(ReadText(node).find(R"("NumCoins":)" + std::to_string(coins) + ","), std::string::npos);
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), level);
    EXPECT_EQ(Prefs::GetInt("NumCoins"), coins);
    EXPECT_EQ(s.Status(), "Your progress is saved");
    s.Tap(kBack);
    // Waits for the home screen's code as well as for the settings to go, because the coin number
    // is read from the home screen next.
    ASSERT_TRUE(s.home.app().RunUntil([&] { return !s.home.Loaded("Settings") && HomeSceneCode::i; }, 5.f));
    s.home.app().RunFrames(5);
    EXPECT_TRUE(s.home.boot.Shows(std::to_string(coins)));
  }
}

// A refused address or password says so, not that the connection failed.
TEST(SettingsScene, AWrongEmailOrPasswordSaysWhatFailed) {
  const struct {
    const char* email;
    const char* password;
    const char* message;
  } cases[] = {{"pat@vorna.example", "not-the-password", LoginManager::kWrongPassword},
               {"pat-at-vorna.example", "pass-1234", LoginManager::kBadEmail}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email);
    // The account exists with another password, so the first case fails on the password alone; the
    // second fails on an address without an at sign.
    Settings s({12, 500, 5, [] { SeedAccount("pat@vorna.example", "pass-1234", 12, 500); }});
    ASSERT_TRUE(s.opened);
    SignInWithEmail(s, c.email, c.password);
    ASSERT_TRUE(s.home.app().RunUntilRealtime([&] { return s.PopupTitle() == "Login Error"; }));
    EXPECT_EQ(s.PopupMessage(), c.message);
    EXPECT_EQ(s.PopupMessage().find("internet"), std::string::npos);
    s.Answer("OK");
    EXPECT_FALSE(LoginManager::i->isLoggedIn());
    EXPECT_EQ(s.Status(), "Save your progress: ");
    EXPECT_FALSE(s.Visible("Spinner"));
  }
}

TEST(SettingsScene, EveryWayOutRunsTheTutorialsCallbackOnce) {
  int called = 0;
  Settings s;
  ASSERT_TRUE(s.opened);
  // The callback is static and is spent by the first exit: the second visit below leaves without
  // raising the count, and it must be set again for the back key.
  SettingsSceneCode::loginCompleteCallback = [&] { ++called; };
  s.Tap(kBack);
  ASSERT_TRUE(s.home.WaitLoaded("Settings", false));
  EXPECT_EQ(called, 1);
  ASSERT_TRUE(s.Open("SettingsButton"));
  s.Tap(kBack);
  ASSERT_TRUE(s.home.WaitLoaded("Settings", false));
  EXPECT_EQ(called, 1);

  // The back key leaves the same way, over the home screen, which stays.
  ASSERT_TRUE(s.Open("SettingsButton"));
  SettingsSceneCode::loginCompleteCallback = [&] { ++called; };
  engine::Input::QueueKeyDown(engine::KeyCode::Escape);
  s.home.app().RunFrames(2);
  ASSERT_TRUE(s.home.WaitLoaded("Settings", false));
  EXPECT_EQ(called, 2);
  EXPECT_TRUE(s.home.Loaded("Home"));
  EXPECT_EQ(s.home.home().OpenPopupCount(), 0);
}

}  // namespace
}  // namespace game
