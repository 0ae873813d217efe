#pragma once
#include <optional>
#include <string>

#include "engine/core/Task.h"

namespace platform {

struct AuthUser {
  std::string UserId;
  std::string Email;
  std::string DisplayName;
  std::string ProviderId;  // "google.com" or "password"
};

// What a sign-in presents. Built by the providers below.
struct Credential {
  std::string provider;
  std::string idToken;
  std::string accessToken;
  std::string email;
  std::string password;
  std::string rawNonce;
  std::string authorizationCode;
};

struct GoogleAuthProvider {
  static Credential GetCredential(const std::string& idToken, const std::string& accessToken);
};
struct EmailAuthProvider {
  static Credential GetCredential(const std::string& email, const std::string& password);
};
struct OAuthProvider {
  static Credential GetCredential(const std::string& providerId, const std::string& idToken,
                                  const std::string& rawNonce, const std::string& authorizationCode);
};

// The backend's authentication on this machine. Accounts live in the cloud folder
// (so every copy of the game knows them, and the same account has the same user id
// everywhere); this copy's signed-in identity lives in its data folder, and its
// session token with the credentials. Apple sign-in is unsupported here, as on Android.
class Auth {
 public:
  // The e-mail sign-in's refusals, as the failed task's error says them.
  static constexpr const char* kBadEmail = "The email address is badly formatted";
  static constexpr const char* kWrongPassword = "The password is invalid";

  static Auth& DefaultInstance();

  std::optional<AuthUser> CurrentUser();
  engine::Task<AuthUser> SignInWithCredentialAsync(const Credential& credential);
  // The e-mail form: the first sign-in of an address creates its account.
  engine::Task<AuthUser> SignInWithEmailAndPasswordAsync(const std::string& email,
                                                         const std::string& password);
  void SignOut();
  // Removes the current user's account and its cloud node, then signs out.
  engine::Task<> DeleteUserAsync();

  // Forgets the cached identity so the next call reads the data folder again (tests).
  void Reset();
};

// Sign in with Apple does not run on this platform, as on Android.
struct AppleSignIn {
  static bool IsCurrentPlatformSupported() { return false; }
};

struct GoogleSignInConfiguration {
  std::string WebClientId;
  bool RequestEmail = true;
  bool RequestIdToken = true;
  bool UseGameSignIn = false;
};

struct GoogleSignInUser {
  std::string UserId;
  std::string Email;
  std::string DisplayName;
  std::string IdToken;  // a credential: never log it
};

// The Google sign-in plug-in of this machine: the account is configuration
// ("sdk"/"googleAccount"), else the login name at localhost. Its ID tokens are signed
// with a key kept in the cloud folder and expire after an hour.
class GoogleSignIn {
 public:
  enum class Outcome { Succeed, Cancel, Fail };
  static void SetConfiguration(const GoogleSignInConfiguration& configuration);
  static GoogleSignInConfiguration Configuration();
  static engine::Task<GoogleSignInUser> SignIn();
  static engine::Task<GoogleSignInUser> SignInSilently();
  static void SignOut();
  static void Disconnect();
  static bool IsSignedIn();
  // Tests: the account the next sign-ins use, and how they end.
  static void SetAccount(const std::string& email);
  static void SetNextOutcome(Outcome outcome);
  static void Reset();
};

}  // namespace platform
