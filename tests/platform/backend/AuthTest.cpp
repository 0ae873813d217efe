/*
 * Exercises sign-in by Google token and by email, restart, sign-out and deletion, against real
 * files under the fixture's root_. Identity lives in each copy's data folder while the accounts
 * live in the shared cloud folder, so changing the data folder and calling Reset plays a second
 * copy or a new run inside one process. Auth::DefaultInstance() is shared state: a test that
 * changes files or folders beneath it must call Reset before asking for the current user again.
 */
#include "platform/backend/Auth.h"

#include <sys/stat.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "platform/backend/CredentialStore.h"
#include "platform/backend/Database.h"
#include "platform/backend/FileIo.h"
#include "tests/platform/backend/BackendFixture.h"

namespace {
using platform::Auth;
using platform::GoogleAuthProvider;
using platform::GoogleSignIn;

class AuthTest : public BackendFixture {
 protected:
  Auth& auth() { return Auth::DefaultInstance(); }
  // Another copy of the game on this machine: its own data folder, the same cloud.
  void SwitchCopy(const std::string& name) {
    // Reset comes after the folder change, so the user held in memory is dropped and the next
    // lookup uses the new folder. The cloud folder stays as it was. The name "vorna" leads back to
    // the fixture's own data folder.
    platform::BackendApp::SetDataDirectory((root_ / name).string());
    auth().Reset();
  }
  std::string SignInWithGoogle() {
    auto google = Await(GoogleSignIn::SignIn());
    EXPECT_TRUE(google.IsCompletedSuccessfully());
    auto user = Await(
        auth().SignInWithCredentialAsync(GoogleAuthProvider::GetCredential(google.Result().IdToken, "")));
    EXPECT_TRUE(user.IsCompletedSuccessfully()) << user.Error();
    return user.Result().UserId;
  }
};

TEST_F(AuthTest, GoogleSignInGivesTheSameUserToEveryCopyOnTheMachine) {
  GoogleSignIn::SetAccount("traveller@example.com");
  std::string uid = SignInWithGoogle();
  ASSERT_FALSE(uid.empty());
  auto current = auth().CurrentUser();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->Email, "traveller@example.com");
  EXPECT_EQ(current->ProviderId, "google.com");

  SwitchCopy("second");
  EXPECT_FALSE(auth().CurrentUser());
  EXPECT_EQ(SignInWithGoogle(), uid);

  GoogleSignIn::SetAccount("someone.else@example.com");
  EXPECT_NE(SignInWithGoogle(), uid);
}

TEST_F(AuthTest, TheSignedInUserSurvivesARestartAndSignOutEndsIt) {
  std::string uid = SignInWithGoogle();
  auth().Reset();  // a new run
  ASSERT_TRUE(auth().CurrentUser());
  EXPECT_EQ(auth().CurrentUser()->UserId, uid);
  // Signing out has to end the stored session as well as the one in memory; otherwise the Reset
  // that follows would bring the user back.
  auth().SignOut();
  EXPECT_FALSE(auth().CurrentUser());
  auth().Reset();
  EXPECT_FALSE(auth().CurrentUser());
}

TEST_F(AuthTest, GoogleSignInOutcomesAreReported) {
  GoogleSignIn::SetNextOutcome(GoogleSignIn::Outcome::Cancel);
  EXPECT_TRUE(Await(GoogleSignIn::SignIn()).IsCanceled());
  GoogleSignIn::SetNextOutcome(GoogleSignIn::Outcome::Fail);
  EXPECT_TRUE(Await(GoogleSignIn::SignIn()).IsFaulted());
  // No outcome is set here, so success shows that a set outcome covers one sign-in and is then
  // used up.
  EXPECT_TRUE(Await(GoogleSignIn::SignIn()).IsCompletedSuccessfully());
}

TEST_F(AuthTest, ForgedExpiredAndForeignCredentialsAreRefused) {
  auto google = Await(GoogleSignIn::SignIn()).Result();
  std::string forged = google.IdToken;
  // Swaps one character for a different one, 'A' to 'B' and anything else to 'A', so the token
  // surely changes while its length stays the same.
  forged[forged.size() / 3] = forged[forged.size() / 3] == 'A' ? 'B' : 'A';
  EXPECT_TRUE(
      Await(auth().SignInWithCredentialAsync(GoogleAuthProvider::GetCredential(forged, ""))).IsFaulted());
  EXPECT_TRUE(Await(auth().SignInWithCredentialAsync(GoogleAuthProvider::GetCredential("", ""))).IsFaulted());

  // Two hours ahead, the untouched token must fail by age alone. The clock source is shared, and
  // the check uses EXPECT rather than ASSERT, so the system clock is put back even when the check
  // fails.
  auto clock =
      std::make_shared<engine::FakeClockSource>(engine::Clock::UtcNow().Add(engine::TimeSpan::FromHours(2)));
  engine::Clock::SetSource(clock);
  EXPECT_TRUE(Await(auth().SignInWithCredentialAsync(GoogleAuthProvider::GetCredential(google.IdToken, "")))
                  .IsFaulted());
  engine::Clock::SetSource(std::make_shared<engine::SystemClockSource>());

  auto apple = Await(auth().SignInWithCredentialAsync(
      platform::OAuthProvider::GetCredential("apple.com", "tok", "nonce", "code")));
  EXPECT_TRUE(apple.IsFaulted());
  EXPECT_NE(apple.Error().find("not supported"), std::string::npos);
  EXPECT_FALSE(auth().CurrentUser());
}

TEST_F(AuthTest, EmailSignInChecksThePasswordOfAKnownAddress) {
  auto first = Await(auth().SignInWithEmailAndPasswordAsync("  Pat@Example.com ", "s3cret-pass"));
  ASSERT_TRUE(first.IsCompletedSuccessfully()) << first.Error();
  EXPECT_EQ(first.Result().Email, "pat@example.com");
  auth().SignOut();

  SwitchCopy("second");
  EXPECT_TRUE(Await(auth().SignInWithEmailAndPasswordAsync("pat@example.com", "wrong")).IsFaulted());
  EXPECT_FALSE(auth().CurrentUser());
  auto again = Await(auth().SignInWithEmailAndPasswordAsync("pat@example.com", "s3cret-pass"));
  ASSERT_TRUE(again.IsCompletedSuccessfully());
  EXPECT_EQ(again.Result().UserId, first.Result().UserId);

  for (const char* bad : {"", "no-at-sign", "@example.com", "pat@"}) {
    EXPECT_TRUE(Await(auth().SignInWithEmailAndPasswordAsync(bad, "x")).IsFaulted()) << bad;
  }
  EXPECT_TRUE(Await(auth().SignInWithEmailAndPasswordAsync("pat@example.com", "")).IsFaulted());
}

TEST_F(AuthTest, SecretsStayInFilesOnlyTheUserCanRead) {
  auto google = Await(GoogleSignIn::SignIn()).Result();
  Await(auth().SignInWithCredentialAsync(GoogleAuthProvider::GetCredential(google.IdToken, "")));
  Await(platform::Auth::DefaultInstance().SignInWithEmailAndPasswordAsync("pat@example.com", "s3cret-pass"));

  struct stat st {};
  ASSERT_EQ(::stat(platform::CredentialStore::Path().c_str(), &st), 0);
  // The mask 0777 drops the file-type bits from st_mode; 0600 is read and write for the owner and
  // nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((cloudDir_ + "/accounts.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The player's own data too: who is signed in, and the cloud node.
  ASSERT_EQ(::stat((dataDir_ + "/identity.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string uid = auth().CurrentUser()->UserId;
  auto node = platform::Database::DefaultInstance().RootReference().Child("users").Child(uid);
  ASSERT_TRUE(Await(node.SetRawJsonValueAsync(R"({"NumCoins":3})")).IsCompletedSuccessfully());
  ASSERT_EQ(::stat(platform::Database::NodeFile(uid).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
    if (!entry.is_regular_file()) continue;
    auto text = platform::FileIo::Read(entry.path().string()).value_or("");
    EXPECT_EQ(text.find("s3cret-pass"), std::string::npos) << entry.path();
    // The session value may stand in credentials.json alone. Get is dereferenced, so a session
    // must still be stored at this point.
    if (entry.path().filename() != "credentials.json") {
      EXPECT_EQ(text.find(*platform::CredentialStore::Get("authSession")), std::string::npos) << entry.path();
    }
  }
  for (const auto& line : logs_) {
    EXPECT_EQ(line.find(google.IdToken), std::string::npos);
    EXPECT_EQ(line.find("s3cret-pass"), std::string::npos);
  }
}

TEST_F(AuthTest, DeletingTheUserRemovesTheAccountAndItsCloudNode) {
  EXPECT_TRUE(Await(auth().DeleteUserAsync()).IsFaulted());  // nobody signed in

  std::string uid = SignInWithGoogle();
  auto node = platform::Database::DefaultInstance().RootReference().Child("users").Child(uid);
  ASSERT_TRUE(Await(node.SetRawJsonValueAsync(R"({"CurrentLevel":9})")).IsCompletedSuccessfully());
  ASSERT_TRUE(std::filesystem::exists(platform::Database::NodeFile(uid)));

  SwitchCopy("second");
  SignInWithGoogle();
  // Goes back to the first copy, whose session is read again from its folder, so the deletion runs
  // while the second copy still holds a session of its own.
  SwitchCopy("vorna");
  ASSERT_TRUE(auth().CurrentUser());
  ASSERT_TRUE(Await(auth().DeleteUserAsync()).IsCompletedSuccessfully());
  EXPECT_FALSE(auth().CurrentUser());
  EXPECT_FALSE(std::filesystem::exists(platform::Database::NodeFile(uid)));

  // The other copy's session ended with the account.
  SwitchCopy("second");
  EXPECT_FALSE(auth().CurrentUser());
}

// A hand-edited identity and account file name a user "../../escape": deleting the account
// removes nothing outside the cloud folder.
TEST_F(AuthTest, ATamperedUserIdDeletesNothingOutsideTheCloudFolder) {
  std::string uid = SignInWithGoogle();
  const std::string escape = "../../escape";
  // The path users/../../escape.json climbs out of both users and the cloud folder and normalizes
  // to escape.json in root_. The users folder is created below because the unnormalized path
  // resolves only while that folder exists.
  const std::string victim =
      (std::filesystem::path(cloudDir_) / "users" / (escape + ".json")).lexically_normal();
  std::filesystem::create_directories(cloudDir_ + "/users");
  { std::ofstream(victim) << "keep me"; }
  auto identity = nlohmann::json::parse(*platform::FileIo::Read(dataDir_ + "/identity.json"));
  identity["uid"] = escape;
  platform::FileIo::WriteAtomic(dataDir_ + "/identity.json", identity.dump());
  auto accounts = nlohmann::json::parse(*platform::FileIo::Read(cloudDir_ + "/accounts.json"));
  // Copies the account under the altered id so that both files agree on it; the refusal then comes
  // from the form of the id, not from an account that can't be found.
  accounts[escape] = accounts[uid];
  platform::FileIo::WriteAtomic(cloudDir_ + "/accounts.json", accounts.dump());
  auth().Reset();

  EXPECT_FALSE(auth().CurrentUser());
  EXPECT_TRUE(LogsContain("invalid user id"));
  Await(auth().DeleteUserAsync());
  EXPECT_TRUE(std::filesystem::exists(victim));
}

}  // namespace
