// Sign-in: Google and e-mail through the backend stand-in, tokens kept out of the plain settings.
#include <gtest/gtest.h>

#include "app/extensions/PlayerPrefsExtension.h"
#include "app/services/AppAnalytics.h"
#include "app/startup/GoogleSignInDemo.h"
#include "app/startup/LoginManager.h"
#include "engine/core/GameObject.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CredentialStore.h"
#include "tests/app/BootFixture.h"

namespace game {
namespace {

using platform::CredentialStore;
using platform::Prefs;

// The sign-in controller alone in a scene, as the first scene holds it.
struct SignIn {
  // The body can already use `app`, since members are constructed before it runs. The scene is
  // registered before LoadScene asks for it by name, and the Google account is set before a test
  // can start a sign-in.
  SignIn() {
    engine::SceneManager::RegisterScene("SignIn", [](engine::Scene&) {
      engine::CreateObject("LoginManager", nullptr)->AddComponent<LoginManager>();
    });
    // As after the boot: user properties reach the analytics service.
    AppAnalytics::firebaseReady = true;
    // Fatal gtest assertions cannot be used in a constructor, so the outcome is kept in `ok` and
    // each test asserts it first. It is false when the scene did not load or no controller put
    // itself in LoginManager::i.
    ok = app.LoadScene("SignIn") && LoginManager::i;
    platform::GoogleSignIn::SetAccount("traveller@example.com");
  }
  // Starts a Google sign-in; the answers arrive in `results`.
  void Google() {
    // Each answer is appended instead of overwriting the last, so a callback that fires twice
    // shows up as an extra element. The lambda holds `this`, so the fixture must outlive the
    // sign-in.
    LoginManager::i->SignInWithDevice([this](const std::string& r) { results.push_back(r); });
  }
  // Counts all answers since the fixture was built, not new ones: a second sign-in has to wait for
  // 2.
  bool WaitFor(size_t answers) {
    return app.RunUntilRealtime([&] { return results.size() >= answers; });
  }
  vtest::TestApp app;
  std::vector<std::string> results;
  bool ok = false;
};

// Takes the token from the credential store after a successful sign-in, which answers "0", then
// looks for that same text in the plain settings, the log and the login's own LogInfo.
TEST(LoginManager, AGoogleSignInKeepsItsTokenInTheCredentialStoreOnly) {
  SignIn s;
  ASSERT_TRUE(s.ok);
  EXPECT_TRUE(LoginManager::i->AuthSetup);
  EXPECT_FALSE(LoginManager::i->isLoggedIn());
  s.Google();
  ASSERT_TRUE(s.WaitFor(1));
  EXPECT_EQ(s.results, std::vector<std::string>{"0"});
  EXPECT_TRUE(LoginManager::i->isLoggedIn());
  EXPECT_EQ(LoginManager::i->GetDisplayName(), "traveller@example.com");
  // A missing token becomes an empty string and stops the test here. An empty string is found at
  // position 0 of any text, so the searches below would otherwise fail for the wrong reason.
  const std::string token = CredentialStore::Get("tknG").value_or("");
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(LoginManager::i->GetToken(), token);
  EXPECT_FALSE(Prefs::HasKey("tknG")) << "no token in the plain settings";
  // Checked on its own because the comparison below would also hold if both sides were empty.
  EXPECT_FALSE(Prefs::GetString("guik", "").empty());
  EXPECT_EQ(platform::Analytics::UserProperty("login_id"), Prefs::GetString("guik", ""));
  for (const auto& [type, line] : s.app.logs()) EXPECT_EQ(line.find(token), std::string::npos) << line;
  EXPECT_EQ(LoginManager::i->androidLogin->LogInfo.find(token), std::string::npos);
  // Only the part up to the @ is searched for, so an address printed without its domain is caught
  // too.
  EXPECT_EQ(LoginManager::i->androidLogin->LogInfo.find("traveller@"), std::string::npos);
}

TEST(LoginManager, GoogleSignInFailuresAnswerTheirTexts) {
  const std::pair<platform::GoogleSignIn::Outcome, const char*> cases[] = {
      {platform::GoogleSignIn::Outcome::Cancel, "-2"},
      {platform::GoogleSignIn::Outcome::Fail, "(Error Code 1) Check your internet and try again."}};
  // A new fixture per case starts with empty results, so comparing with a one-element list also
  // proves that the failure answered just once.
  for (const auto& [outcome, text] : cases) {
    SignIn s;
    ASSERT_TRUE(s.ok);
    platform::GoogleSignIn::SetNextOutcome(outcome);
    s.Google();
    ASSERT_TRUE(s.WaitFor(1));
    EXPECT_EQ(s.results, std::vector<std::string>{text});
    EXPECT_FALSE(LoginManager::i->isLoggedIn());
    // A failure has to end the running state as well, or the next attempt would be refused as
    // busy.
    EXPECT_FALSE(LoginManager::i->SignInRunning());
  }
}

// Each sign-in answers its own caller once; one asked while another runs is refused at once.
TEST(LoginManager, ASecondSignInWhileOneRunsIsRefused) {
  SignIn s;
  ASSERT_TRUE(s.ok);
  s.Google();
  std::vector<std::string> second;
  // No frame runs between the two calls, so the Google sign-in is still open here. The refusal
  // must arrive inside this call, because it is compared before any frame runs.
  LoginManager::i->SignInWithEmail("other@example.com", "pass-1234",
                                   [&](const std::string& r) { second.push_back(r); });
  EXPECT_EQ(second, std::vector<std::string>{LoginManager::kSignInBusy});
  ASSERT_TRUE(s.WaitFor(1));
  // Extra frames give a wrongly repeated or late answer time to arrive before the counts are
  // checked.
  s.app.RunFrames(5);
  EXPECT_EQ(s.results, std::vector<std::string>{"0"});
  EXPECT_EQ(second.size(), 1u);
  EXPECT_EQ(LoginManager::i->GetDisplayName(), "traveller@example.com");
  // Once it has answered, the next sign-in runs.
  s.Google();
  // The first answer is still in the list, so the second sign-in is done when there are two.
  EXPECT_TRUE(s.WaitFor(2));
  EXPECT_EQ(s.results.back(), "0");
}

// Signs in by e-mail, plants a Google id beside it so that both kinds of key exist, then signs out
// and looks for leftovers.
TEST(LoginManager, SigningOutClearsEverySignInKey) {
  SignIn s;
  ASSERT_TRUE(s.ok);
  std::string result;
  LoginManager::i->SignInWithEmail("mail@example.com", "pass-1234",
                                   [&](const std::string& r) { result = r; });
  // An empty result means no answer yet; success is the non-empty text "0".
  ASSERT_TRUE(s.app.RunUntilRealtime([&] { return !result.empty(); }));
  ASSERT_EQ(result, "0");
  EXPECT_TRUE(LoginManager::i->isLoggedIn());
  EXPECT_EQ(LoginManager::i->GetUniqueID(), LoginManager::i->GetUserID());
  // Written by hand, since the e-mail sign-in alone would not show which id GetUniqueID prefers
  // when both are stored.
  Prefs::SetString("guik", "google-id");
  EXPECT_EQ(LoginManager::i->GetUniqueID(), Prefs::GetString("euik", "")) << "the e-mail id comes first";
  bool called = false;
  LoginManager::i->SignOut([&] { called = true; });
  // No frame has run since SignOut, so the callback must have been called before it returned.
  EXPECT_TRUE(called);
  EXPECT_FALSE(LoginManager::i->isLoggedIn());
  EXPECT_FALSE(LoginManager::i->HasLoggedInBefore());
  EXPECT_EQ(LoginManager::i->GetUniqueID(), "");
  // Each key is looked up in both stores, so the loop need not know which of them a key belongs
  // to.
  for (const char* key : LoginManager::kSignInKeys) {
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_FALSE(CredentialStore::Get(key)) << key;
  }
  EXPECT_EQ(platform::Analytics::UserProperty("login_id"), "not_logged_in");
}

// Sets up each half of the signed-in state without the other, going around LoginManager both
// times.
TEST(LoginManager, SignedInNeedsBothAStoredTokenAndACurrentUser) {
  SignIn s;
  ASSERT_TRUE(s.ok);
  CredentialStore::Set("tknG", "stale-token");
  EXPECT_FALSE(LoginManager::i->isLoggedIn()) << "a token without a user";
  // Without this the stale token would meet the user signed in below, and both conditions would
  // hold.
  CredentialStore::Erase("tknG");
  bool done = false;
  // Signing in at the backend directly gives a current user while LoginManager stores no token.
  // The continuation runs on the main thread, so `done` needs no locking.
  platform::Auth::DefaultInstance()
      .SignInWithEmailAndPasswordAsync("bare@example.com", "pass-1234")
      .ContinueWithOnMainThread([&](const engine::Task<platform::AuthUser>&) { done = true; });
  ASSERT_TRUE(s.app.RunUntilRealtime([&] { return done; }));
  EXPECT_TRUE(platform::Auth::DefaultInstance().CurrentUser());
  EXPECT_FALSE(LoginManager::i->isLoggedIn()) << "a user without a token";
}

TEST(LoginManager, DeletingWithNobodySignedInShowsTheErrorPopup) {
  SignIn s;
  ASSERT_TRUE(s.ok);
  LoginManager::i->DeleteAccount();
  ASSERT_TRUE(s.app.RunUntilRealtime([&] { return s.app.HasLog("Popup - Delete Progress Error"); }));
  EXPECT_TRUE(s.app.HasLog("An error was encountered removing your progress data."));
  EXPECT_FALSE(s.app.HasLog("Deletion Successful"));
  // The player sees it as an alert.
  auto shown = [] {
    // Goes through every loaded scene, so the check does not depend on which one the popup is
    // placed in.
    for (const std::string& name : engine::SceneManager::LoadedSceneNames())
      if (engine::Scene* scene = engine::SceneManager::GetSceneByName(name))
        for (engine::GameObject* root : scene->GetRootGameObjects())
          for (engine::Text* text : root->GetComponentsInChildren<engine::Text>())
            if (text->text() == "Delete Progress Error") return true;
    return false;
  };
  // The text may appear later than the log line, so it is polled while frames run instead of being
  // checked once.
  EXPECT_TRUE(s.app.RunUntil(shown, 2.f));
}

TEST(LoginManager, DeletingASignedInAccountSignsOutAndSaysSo) {
  SignIn s;
  ASSERT_TRUE(s.ok);
  s.Google();
  ASSERT_TRUE(s.WaitFor(1));
  LoginManager::i->DeleteAccount();
  // Waiting for the popup's log line puts the checks below after the deletion has reported its
  // end.
  ASSERT_TRUE(s.app.RunUntilRealtime([&] { return s.app.HasLog("Popup - Deletion Successful"); }));
  EXPECT_FALSE(LoginManager::i->isLoggedIn());
  EXPECT_FALSE(CredentialStore::Get("tknG"));
}

TEST(LoginManager, ASecondControllerRemovesItself) {
  SignIn s;
  ASSERT_TRUE(s.ok);
  // Refs turn false once their object is destroyed, which lets the test ask about the copy after
  // it has removed itself.
  engine::Ref<LoginManager> first = LoginManager::i;
  engine::Ref<engine::GameObject> copy(engine::CreateObject("LoginManager", nullptr));
  copy->AddComponent<LoginManager>();
  // No frame runs in between, so the copy must be gone by the time AddComponent returns, and its
  // removal must leave LoginManager::i set.
  EXPECT_FALSE(copy);
  EXPECT_TRUE(first);
  EXPECT_TRUE(LoginManager::i);
  int setups = 0;
  // The comparison adds 1 for each matching line; the single one expected comes from the first
  // controller.
  for (const auto& [type, line] : s.app.logs()) setups += line == "SetupLogin - Android";
  EXPECT_EQ(setups, 1) << "the copy sets nothing up";
}

}  // namespace
}  // namespace game
