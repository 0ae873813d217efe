/*
 * Keeps one sign-in controller across scenes and runs the changes of account through it. Awake
 * settles which copy stays, and Setup attaches the backend client and the Google component. Google
 * and e-mail sign-ins pass through BeginSignIn, which lets one run at a time and wraps the
 * callback so that the answer ends the run. Their keys are split between the credential store and
 * the settings, and SignOut clears both. Deletion is a chain of asynchronous steps, which look up
 * the controller again before using it.
 */
#include "app/startup/LoginManager.h"

#include "app/extensions/PlayerPrefsExtension.h"
#include "app/startup/AppManager.h"
#include "app/startup/GoogleSignInDemo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CredentialStore.h"
#include "platform/backend/Database.h"
#include "platform/settings/SettingsStore.h"

namespace game {

using engine::Debug;
using platform::CredentialStore;
using platform::Prefs;

engine::Ref<LoginManager> LoginManager::i;

// SignOut walks this table, so a key that a sign-in newly stores belongs here too. The header
// declares the size as well; with fewer than 6 entries the rest would be null pointers.
const char* const LoginManager::kSignInKeys[6] = {
    PlayerPrefKeys::LOGIN_TOKEN_GOOGLE, PlayerPrefKeys::GOOGLE_USER_ID_KEY, PlayerPrefKeys::LOGIN_TOKEN_EMAIL,
    PlayerPrefKeys::EMAIL_USER_ID_KEY,  PlayerPrefKeys::APPLE_USER_ID_KEY,  "nonce"};

void LoginManager::Awake() {
  // A second copy removes its whole object and returns before Setup. The test in OnDestroy then
  // keeps that copy from clearing the reference to the one that stays.
  if (i && i.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  i = this;
  engine::DontDestroyOnLoad(gameObject());
  Setup();
}

void LoginManager::OnDestroy() {
  if (i.get() == this || !i) i.reset();
}

void LoginManager::Setup() {
  Auth = &platform::Auth::DefaultInstance();
  Debug::Log("SetupLogin - Android");
  GoogleSignInDemo* google = gameObject()->AddComponent<GoogleSignInDemo>();
  androidLogin = google;
  google->Setup(this);
  Debug::Log("SetupLogin - After login");
  AuthSetup = true;
}

std::string LoginManager::GetToken() const {
  // The e-mail token wins when both are stored; GetUniqueID has the same preference.
  std::string email = CredentialStore::Get(PlayerPrefKeys::LOGIN_TOKEN_EMAIL).value_or("");
  if (!email.empty()) return email;
  return CredentialStore::Get(PlayerPrefKeys::LOGIN_TOKEN_GOOGLE).value_or("");
}

bool LoginManager::isLoggedIn() const {
  // A stored token alone is not enough: the backend must also have a current user.
  // HasLoggedInBefore tests just the token.
  return !GetToken().empty() && Auth && Auth->CurrentUser().has_value();
}

std::string LoginManager::GetUniqueID() const {
  std::string email = Prefs::GetString(PlayerPrefKeys::EMAIL_USER_ID_KEY, "");
  return email.empty() ? Prefs::GetString(PlayerPrefKeys::GOOGLE_USER_ID_KEY, "") : email;
}

std::string LoginManager::GetUserID() const {
  auto user = Auth ? Auth->CurrentUser() : std::nullopt;
  return user ? user->UserId : std::string();
}

std::string LoginManager::GetDisplayName() const {
  auto user = Auth ? Auth->CurrentUser() : std::nullopt;
  return user ? user->Email : std::string();
}

// Replaces the caller's callback in place, so it has to run before callBack is moved on. After
// true, callBack is never empty, which is why SignInWithEmail calls it unchecked. After false, the
// callback has already had its answer and the caller just returns.
bool LoginManager::BeginSignIn(Callback& callBack) {
  if (signInRunning_) {
    Debug::LogWarning("SignIn - refused: another sign-in is still running");
    if (callBack) callBack(kSignInBusy);
    return false;
  }
  signInRunning_ = true;
  engine::Ref<LoginManager> self(this);
  callBack = [self, inner = std::move(callBack)](const std::string& result) {
    // The flag drops before the caller hears the result, so that a callback can start the next
    // sign-in at once. The Ref covers a controller destroyed while the sign-in ran.
    if (LoginManager* manager = self.get()) manager->signInRunning_ = false;
    if (inner) inner(result);
  };
  return true;
}

void LoginManager::SignInWithDevice(Callback callBack) { google_signIn(std::move(callBack)); }

void LoginManager::google_signIn(Callback callBack) {
  // Tested before BeginSignIn: once the running flag is set only an answer clears it, and without
  // the component none would come.
  if (!androidLogin) {
    if (callBack) callBack("compFindError");
    return;
  }
  if (!BeginSignIn(callBack)) return;
  androidLogin->OnSignIn(std::move(callBack));
}

void LoginManager::SignInToFirebaseWithToken(const std::string& id, Callback callBack) {
  google_signInWithToken(id, std::move(callBack));
}

void LoginManager::google_signInWithToken(const std::string& id, Callback callBack) {
  if (!androidLogin) {
    if (callBack) callBack("compFindError");
    return;
  }
  if (!BeginSignIn(callBack)) return;
  androidLogin->SignInWithGoogleOnFirebase(id, std::move(callBack));
}

void LoginManager::SignInWithEmail(const std::string& email, const std::string& password, Callback callBack) {
  if (!Auth) Auth = &platform::Auth::DefaultInstance();
  if (!BeginSignIn(callBack)) return;
  Auth->SignInWithEmailAndPasswordAsync(email, password)
      .ContinueWithOnMainThread([callBack](const engine::Task<platform::AuthUser>& task) {
        // Cancellation answers "-2", a refused address or password its own sentence, and other
        // failures "-1". Nothing is stored on these paths.
        if (!task.IsCompletedSuccessfully()) {
          Debug::LogWarning("SignIn - e-mail sign-in failed: " + task.Error());
          // A refusal of the address or password is said as one; anything else is the connection's.
          if (task.IsCanceled())
            callBack("-2");
          else if (task.Error() == platform::Auth::kWrongPassword)
            callBack(kWrongPassword);
          else if (task.Error() == platform::Auth::kBadEmail)
            callBack(kBadEmail);
          else
            callBack("-1");
          return;
        }
        const std::string id = task.Result().UserId;
        // The backend user id goes under both keys: GetToken looks in the credential store,
        // GetUniqueID in the settings.
        CredentialStore::Set(PlayerPrefKeys::LOGIN_TOKEN_EMAIL, id);
        Prefs::SetString(PlayerPrefKeys::EMAIL_USER_ID_KEY, id);
        Prefs::Save();
        AppManager::SetFirebaseUserProperty("login_id", id);
        Debug::Log("Sign In Successful.");
        callBack("0");
      });
}

void LoginManager::SignOut(const std::function<void()>& callback) {
  // Every key of every sign-in kind: nothing of the signed-out account stays behind.
  for (const char* key : kSignInKeys) {
    // Tokens are read from the credential store and ids from the settings; erasing each key from
    // both means the loop need not know which is where.
    CredentialStore::Erase(key);
    Prefs::DeleteKey(key);
  }
  Prefs::Save();
  AppManager::SetFirebaseUserProperty("login_id", "not_logged_in");
  (Auth ? *Auth : platform::Auth::DefaultInstance()).SignOut();
  google_signOut();
  if (callback) callback();
}

void LoginManager::google_signOut() {
  if (androidLogin) androidLogin->OnSignOut();
}

void LoginManager::DeleteAccount(std::function<void(bool deleted)> done) {
  if (reauthenRun) {
    DeleteFirebaseAccount(std::move(done));
    return;
  }
  // Here the deletion goes on from the callback of a Google sign-in with the stored token. The
  // controller may have gone by then, which done hears as false.
  engine::Ref<LoginManager> self(this);
  google_signInWithToken(CredentialStore::Get(PlayerPrefKeys::LOGIN_TOKEN_GOOGLE).value_or(""),
                         [self, done](const std::string&) {
                           if (LoginManager* manager = self.get())
                             manager->DeleteFirebaseAccount(done);
                           else if (done)
                             done(false);
                         });
}

namespace {

// The common end of the failure paths below. The exact reason goes to the log, while the player
// sees a general message.
void DeletionFailed(const std::string& why, const std::function<void(bool)>& done) {
  Debug::LogError(why);
  AppManager::ShowPopup("Delete Progress Error",
                        "An error was encountered removing your progress data. Please try again or contact "
                        "support.");
  if (done) done(false);
}

}  // namespace

void LoginManager::DeleteFirebaseAccount(std::function<void(bool deleted)> done) {
  if (!Auth || !Auth->CurrentUser()) {
    // Nothing to delete: the player is told, as for a failed deletion.
    DeletionFailed("Deleting account failed: nobody is signed in", done);
    return;
  }
  engine::Ref<LoginManager> self(this);
  // The saved progress goes first: the account is deleted, and success reported, only once
  // the player's node is gone from the cloud.
  platform::DatabaseReference node =
      platform::Database::DefaultInstance().RootReference().Child("users").Child(Auth->CurrentUser()->UserId);
  // Writing JSON null to a node of the Firebase database removes it. If that fails, the account is
  // left alone and the deletion can be tried again from the start.
  node.SetRawJsonValueAsync("null").ContinueWithOnMainThread([self, done](const engine::Task<>& removed) {
    LoginManager* manager = self.get();
    if (!removed.IsCompletedSuccessfully()) {
      DeletionFailed("Deleting the saved progress failed: " + removed.Error(), done);
      return;
    }
    Debug::Log("Saved progress deleted from the cloud");
    // The controller can be destroyed while the removal is under way. That counts as a failure,
    // because the account itself still exists.
    if (!manager || !manager->Auth) {
      DeletionFailed("Deleting account failed: the sign-in controller has gone", done);
      return;
    }
    manager->Auth->DeleteUserAsync().ContinueWithOnMainThread([self, done](const engine::Task<>& task) {
      if (!task.IsCompletedSuccessfully()) {
        DeletionFailed(task.IsCanceled() ? std::string("Deleting account was cancelled")
                                         : "Deleting account failed with exception: " + task.Error(),
                       done);
        return;
      }
      Debug::Log("Account deleted from Firebase");
      // SignOut clears the stored keys and the Google session. The account is already deleted, so
      // the popup and done(true) follow even if the controller has gone.
      if (LoginManager* again = self.get()) again->SignOut();
      AppManager::ShowPopup("Deletion Successful", "Account deletion was successful.");
      if (done) done(true);
    });
  });
}

void LoginManager::ReauthenticateAppleUser() {
  Debug::LogWarning("Sign in with Apple is not supported on this platform");
  AppManager::ShowPopup("Login Failure", "We were unable to reauthenticate your account.");
}

namespace {
// The constant exists for its initialiser, which registers the function that empties the static
// reference.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("LoginManager", [] { LoginManager::i.reset(); });
}  // namespace

}  // namespace game
