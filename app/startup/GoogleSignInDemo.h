/*
 * Declares the component that carries a Google sign-in from the plug-in to the backend, reporting
 * the outcome through a string callback.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "platform/backend/Auth.h"

namespace game {

class LoginManager;

// Drives the Google sign-in plug-in and turns its ID token into a backend sign-in.
class GoogleSignInDemo : public engine::Behaviour {
 public:
  using Callback = std::function<void(const std::string& result)>;

  engine::Ref<LoginManager> loginManager;
  // Grows by a newline and the message on each AddToInformation call.
  std::string LogInfo;
  std::string webClientId;
  // Filled by Setup; the silent sign-in passes it on unchanged.
  platform::GoogleSignInConfiguration configuration;

  void Setup(LoginManager* manager);
  void AddToInformation(const std::string& str);
  void OnSignIn(Callback callBack);
  void OnSignInSilently(Callback callBack);
  void OnSignOut();
  void OnDisconnect();
  void OnAuthenticationFinished(const engine::Task<platform::GoogleSignInUser>& task);
  void SignInWithGoogleOnFirebase(const std::string& idToken, Callback callBack);

 private:
  void Begin(engine::Task<platform::GoogleSignInUser> task, Callback callBack);
  void ShowLog();
  // Holds one callback, from Begin until OnAuthenticationFinished takes it.
  Callback currentCallBack;
};

}  // namespace game
