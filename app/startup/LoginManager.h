#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
namespace platform {
class Auth;
}

namespace game {

class GoogleSignInDemo;

// The sign-in controller: owns the backend's authentication client, answers whether the player
// is signed in and with which ids, signs in with Google or an e-mail account, signs out and
// deletes the account. It survives scene loads; a later copy removes itself.
// Tokens live in the credential store, never in the plain settings or the log.
class LoginManager : public engine::Behaviour {
 public:
  using Callback = std::function<void(const std::string& result)>;
  // What a sign-in asked while another one runs answers.
  static constexpr const char* kSignInBusy = "A sign-in is already running. Please wait.";
  // What an e-mail sign-in the account refused answers, in the player's words.
  static constexpr const char* kWrongPassword =
      "The e-mail address or password is incorrect. Please check them and try again.";
  static constexpr const char* kBadEmail =
      "That is not a valid e-mail address. Please check it and try again.";

  static engine::Ref<LoginManager> i;

  platform::Auth* Auth = nullptr;
  bool AuthSetup = false;
  engine::Ref<GoogleSignInDemo> androidLogin;
  bool reauthenRun = false;
  engine::Ref<engine::Text> Tx_Debug;

  void Awake() override;
  void OnDestroy() override;

  // "tknE" when stored, else "tknG" (from the credential store).
  std::string GetToken() const;
  bool HasLoggedInBefore() const { return !GetToken().empty(); }
  bool isLoggedIn() const;
  // "euik" when stored, else "guik".
  std::string GetUniqueID() const;
  // The current user's backend id and e-mail address; empty when nobody is signed in.
  std::string GetUserID() const;
  std::string GetDisplayName() const;

  void SignInWithDevice(Callback callBack);
  void google_signIn(Callback callBack);
  void SignInToFirebaseWithToken(const std::string& id, Callback callBack);
  void google_signInWithToken(const std::string& id, Callback callBack);
  // The settings screen's e-mail sign-in: "0" and the account's id stored, else the error text.
  void SignInWithEmail(const std::string& email, const std::string& password, Callback callBack);
  // Clears every sign-in key, signs the backend and the Google plug-in out, then calls back.
  void SignOut(const std::function<void()>& callback = nullptr);
  void google_signOut();
  // Deletes the account's saved progress from the cloud, then the account itself, and signs
  // out; done (when given) hears whether it was deleted. Failures show their popup.
  void DeleteAccount(std::function<void(bool deleted)> done = nullptr);
  void DeleteFirebaseAccount(std::function<void(bool deleted)> done = nullptr);
  // Sign in with Apple does not run on this platform.
  void ReauthenticateAppleUser();

  // A sign-in is between its start and its answer.
  bool SignInRunning() const { return signInRunning_; }
  // Wraps a sign-in's callback: marks it running until it answers. False (and the busy answer
  // given at once) when one runs already.
  bool BeginSignIn(Callback& callBack);

  // Every stored key a sign-in writes.
  static const char* const kSignInKeys[6];

 private:
  void Setup();
  bool signInRunning_ = false;
};

}  // namespace game
