/*
 * Signs a player in with Google in two stages: the plug-in yields a user with an ID token, then
 * that token becomes a credential for the backend sign-in. Setup has to run first, because both
 * ways of starting use the configuration it fills. The caller gets one string back: "0" for
 * success, "-1" when the backend sign-in did not succeed, "-2" for a cancelled plug-in sign-in, or
 * a readable sentence when the plug-in task faulted.
 */
#include "app/startup/GoogleSignInDemo.h"

#include "app/extensions/PlayerPrefsExtension.h"
#include "app/startup/AppManager.h"
#include "app/startup/LoginManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "platform/backend/CredentialStore.h"
#include "platform/http/ServiceConfig.h"
#include "platform/settings/SettingsStore.h"

namespace game {

using engine::Debug;

void GoogleSignInDemo::Setup(LoginManager* manager) {
  loginManager = manager;
  webClientId = platform::ServiceConfig::Text("/sdk/googleWebClientId");
  configuration = {};
  configuration.WebClientId = webClientId;
  configuration.RequestEmail = true;
  configuration.RequestIdToken = true;
  AddToInformation("Setup for signing in for google");
  ShowLog();
}

// Only gathers the text; the label changes when ShowLog runs.
void GoogleSignInDemo::AddToInformation(const std::string& str) {
  Debug::Log(str);
  LogInfo += "\n" + str;
}

void GoogleSignInDemo::ShowLog() {
  if (loginManager && loginManager->Tx_Debug) loginManager->Tx_Debug->SetText(LogInfo);
}

void GoogleSignInDemo::OnSignIn(Callback callBack) {
  // Changes a copy, so the silent sign-in still gets the configuration as Setup left it.
  platform::GoogleSignInConfiguration config = configuration;
  config.UseGameSignIn = false;
  config.RequestIdToken = true;
  platform::GoogleSignIn::SetConfiguration(config);
  AddToInformation("Calling SignIn");
  Begin(platform::GoogleSignIn::SignIn(), std::move(callBack));
}

void GoogleSignInDemo::OnSignInSilently(Callback callBack) {
  platform::GoogleSignIn::SetConfiguration(configuration);
  AddToInformation("Calling SignIn Silently");
  Begin(platform::GoogleSignIn::SignInSilently(), std::move(callBack));
}

void GoogleSignInDemo::Begin(engine::Task<platform::GoogleSignInUser> task, Callback callBack) {
  currentCallBack = std::move(callBack);
  // The task can finish after this component is destroyed; get() then gives null and the result is
  // dropped without calling back.
  engine::Ref<GoogleSignInDemo> self(this);
  task.ContinueWithOnMainThread([self](const engine::Task<platform::GoogleSignInUser>& done) {
    if (GoogleSignInDemo* google = self.get()) google->OnAuthenticationFinished(done);
  });
}

void GoogleSignInDemo::OnSignOut() {
  AddToInformation("Calling SignOut");
  platform::GoogleSignIn::SignOut();
}

void GoogleSignInDemo::OnDisconnect() {
  AddToInformation("Calling Disconnect");
  platform::GoogleSignIn::Disconnect();
}

void GoogleSignInDemo::OnAuthenticationFinished(const engine::Task<platform::GoogleSignInUser>& task) {
  // Taken out before it is called, so an answer that starts another sign-in can store its own
  // callback. The explicit null matters because a moved-from std::function has an unspecified
  // value.
  Callback answer = std::move(currentCallBack);
  currentCallBack = nullptr;
  if (task.IsFaulted()) {
    AddToInformation("ISFAULTED");
    const std::string error = task.Error();
    // The error text picks the code: "Got Error" with code 1 when there is one, code 2 when it is
    // empty.
    if (!error.empty()) {
      AddToInformation("Got Error: " + error);
      if (answer) answer("(Error Code 1) Check your internet and try again.");
    } else {
      AddToInformation("Got Unexpected Exception?!?");
      if (answer) answer("(Error Code 2) Check your internet and try again.");
    }
    return;
  }
  if (task.IsCanceled()) {
    AddToInformation("ISCANCELED");
    AddToInformation("Canceled");
    if (answer) answer("-2");
    return;
  }
  const platform::GoogleSignInUser& user = task.Result();
  // The address and the ids are personal: they go to the log, never to the on-screen text.
  Debug::Log("Welcome: " + user.DisplayName + "!");
  AddToInformation("Main Thread Run called.");
  // Token and user id are stored before the backend is asked, so they stay stored even if that
  // stage answers "-1".
  platform::CredentialStore::Set(PlayerPrefKeys::LOGIN_TOKEN_GOOGLE, user.IdToken);
  AddToInformation("Token stored");
  platform::Prefs::SetString(PlayerPrefKeys::GOOGLE_USER_ID_KEY, user.UserId);
  platform::Prefs::Save();
  AppManager::SetFirebaseUserProperty("login_id", user.UserId);
  AddToInformation("User ID stored");
  SignInWithGoogleOnFirebase(user.IdToken, std::move(answer));
  // Logged once the backend sign-in has been started; its outcome is reported by the continuation.
  AddToInformation("Sign in Complete?");
}

void GoogleSignInDemo::SignInWithGoogleOnFirebase(const std::string& idToken, Callback callBack) {
  platform::Auth& auth =
      loginManager && loginManager->Auth ? *loginManager->Auth : platform::Auth::DefaultInstance();
  engine::Ref<GoogleSignInDemo> self(this);
  auth.SignInWithCredentialAsync(platform::GoogleAuthProvider::GetCredential(idToken, ""))
      .ContinueWithOnMainThread([self, callBack](const engine::Task<platform::AuthUser>& task) {
        std::string result = "0";
        // Covers a cancelled task as well as a faulted one, so both answer "-1".
        if (!task.IsCompletedSuccessfully()) {
          Debug::LogWarning("\nError code = 1 Message = " + task.Error());
          result = "-1";
        } else {
          Debug::Log("Sign In Successful.");
        }
        if (GoogleSignInDemo* google = self.get()) google->ShowLog();
        // The callback is captured by value, so the caller is answered here even if the component
        // is gone.
        if (callBack) callBack(result);
      });
}

}  // namespace game
