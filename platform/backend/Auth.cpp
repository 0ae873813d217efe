/*
 * Signs players in against an account file in the cloud folder and plays the part of the Google
 * plug-in that issues the tokens. A sign-in runs on a worker: it checks the token or password,
 * lists the hash of a fresh session token in the account file, then stores the token and an
 * identity file for this copy. The first use after a start restores the user from those two,
 * provided the account still lists the hash. authMutex guards the current user and is taken before
 * the account file's lock; the Google part has its own mutex.
 */
#include "platform/backend/Auth.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "platform/backend/BackendApp.h"
#include "platform/backend/CredentialStore.h"
#include "platform/backend/Crypto.h"
#include "platform/backend/Database.h"
#include "platform/backend/FileIo.h"
#include "platform/backend/FileLock.h"
#include "platform/backend/SerialWorker.h"
#include "platform/http/ServiceConfig.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
constexpr const char* kSessionKey = "authSession";
constexpr int64_t kGoogleTokenLifetime = 3600;

// Guards currentUser and identityLoaded, and is also held while a session is opened or closed.
std::mutex authMutex;
std::optional<AuthUser> currentUser;
// True once loading was tried, whether or not it found a user.
bool identityLoaded = false;

SerialWorker& AuthWorker() {
  static SerialWorker worker;
  return worker;
}

std::string AccountsPath() { return BackendApp::CloudDirectory() + "/accounts.json"; }
std::string IdentityPath() { return BackendApp::DataDirectory() + "/identity.json"; }

// Gives an object in every case, so callers can search and index it without a check. No JSON and
// no reason for it is taken as having no accounts yet, which is not logged.
nlohmann::json LoadAccounts() {
  std::string why;
  auto json = OutsideText::ReadJsonFile(AccountsPath(), &why);
  if (!json && why.empty()) return nlohmann::json::object();
  if (!json || !json->is_object()) {
    engine::Debug::LogError("Auth - the account file is unreadable" + (why.empty() ? "" : ": " + why));
    return nlohmann::json::object();
  }
  return *json;
}

bool SaveAccounts(const nlohmann::json& accounts) {
  // Mode 0600 limits the file, which holds password hashes and session hashes, to its owner.
  return FileIo::WriteAtomic(AccountsPath(), accounts.dump(), 0600);
}

// Gives the key that both signs and checks the Google tokens. It is created on first use under the
// file lock, so two copies starting together end up with one key. A stored key that is not 64
// characters long is replaced, after which tokens signed with the old one no longer verify.
std::string MachineKey() {
  FileIo::EnsureDirectory(BackendApp::CloudDirectory());
  FileLock lock(BackendApp::CloudDirectory() + "/accounts.lock");
  std::string path = BackendApp::CloudDirectory() + "/google.key";
  auto key = FileIo::Read(path);
  if (key && key->size() == 64) return *key;
  std::string fresh = crypto::RandomHex(32);
  FileIo::WriteAtomic(path, fresh, 0600);
  return fresh;
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  // Blank text has to end here, because substr throws when its start is npos.
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// A missing member becomes an empty text, but value() throws if a member has another type; the
// caller catches that.
AuthUser FromJson(const nlohmann::json& j) {
  return AuthUser{j.value("uid", ""), j.value("email", ""), j.value("displayName", ""),
                  j.value("provider", "")};
}

// Restores the signed-in user from disk; the caller holds authMutex. Every early return leaves
// nobody signed in.
void LoadIdentityLocked() {
  if (identityLoaded) return;
  // Set before the checks, so a failed load is neither repeated nor logged again until Reset.
  identityLoaded = true;
  currentUser.reset();
  std::string why;
  auto json = OutsideText::ReadJsonFile(IdentityPath(), &why);
  if (!json && why.empty()) return;
  auto session = CredentialStore::Get(kSessionKey);
  // Both halves are needed: the identity file says who the user is, and the stored token shows
  // that this copy holds a session.
  if (!json || !json->is_object() || !session) {
    engine::Debug::LogWarning("Auth - the stored identity is incomplete; signed out" +
                              (why.empty() ? "" : std::string(" (") + why + ")"));
    return;
  }
  AuthUser user;
  try {
    user = FromJson(*json);
  } catch (const std::exception&) {  // members of the wrong type
    engine::Debug::LogWarning("Auth - the stored identity is incomplete; signed out");
    return;
  }
  // The id is later turned into the path of a cloud node, so one the database would not accept is
  // refused here.
  if (!Database::IsValidUserId(user.UserId)) {
    engine::Debug::LogWarning("Auth - the stored identity has an invalid user id; signed out");
    return;
  }
  // The session must still be known to the account (it is gone after a deletion elsewhere).
  auto accounts = LoadAccounts();
  auto it = accounts.find(user.UserId);
  if (it == accounts.end() || !it->is_object()) return;
  auto sessions = it->value("sessions", nlohmann::json::array());
  // The account file holds hashes of the tokens, so the stored token is hashed before it is
  // compared.
  std::string hash = crypto::Sha256Hex(*session);
  bool known = std::any_of(sessions.begin(), sessions.end(), [&](const nlohmann::json& s) {
    return s.is_string() && s.get<std::string>() == hash;
  });
  if (known) currentUser = user;
}

// Adds a session to the account (creating the account when asked) and stores this copy's identity.
std::optional<std::string> OpenSession(
    const AuthUser& user, const std::function<std::optional<std::string>(nlohmann::json&)>& check) {
  FileIo::EnsureDirectory(BackendApp::CloudDirectory());
  std::string token = crypto::RandomHex(32);
  {
    // Held from reading to writing, so two copies signing in at once do not overwrite each other's
    // sessions.
    FileLock lock(BackendApp::CloudDirectory() + "/accounts.lock");
    auto accounts = LoadAccounts();
    auto& entry = accounts[user.UserId];
    if (!entry.is_object()) entry = nlohmann::json::object();
    // The check may also add to the entry, as a first password sign-in does. An error returns
    // before the save, so the file does not change.
    if (auto error = check(entry)) return error;
    entry["uid"] = user.UserId;
    entry["email"] = user.Email;
    entry["displayName"] = user.DisplayName;
    entry["provider"] = user.ProviderId;
    auto& sessions = entry["sessions"];
    if (!sessions.is_array()) sessions = nlohmann::json::array();
    // At most 16 sessions are kept. A 17th pushes out the oldest, and the copy holding that token
    // finds itself signed out when it next loads its identity.
    sessions.push_back(crypto::Sha256Hex(token));
    while (sessions.size() > 16) sessions.erase(sessions.begin());
    if (!SaveAccounts(accounts)) return std::string("cannot write the account file");
  }
  nlohmann::json identity = {{"uid", user.UserId},
                             {"email", user.Email},
                             {"displayName", user.DisplayName},
                             {"provider", user.ProviderId}};
  // Stored after the account file, since a token is accepted at loading only if the account
  // already lists its hash.
  if (!CredentialStore::Set(kSessionKey, token) || !FileIo::WriteAtomic(IdentityPath(), identity.dump())) {
    return std::string("cannot store the signed-in identity");
  }
  return std::nullopt;
}

// Ends this copy's session; the caller holds authMutex and has loaded the identity. With
// removeAccount the whole entry goes, and with it the sessions of other copies; otherwise just
// this copy's hash is taken out.
void CloseSessionLocked(bool removeAccount) {
  auto session = CredentialStore::Get(kSessionKey);
  if (currentUser) {
    FileLock lock(BackendApp::CloudDirectory() + "/accounts.lock");
    auto accounts = LoadAccounts();
    auto it = accounts.find(currentUser->UserId);
    if (it != accounts.end()) {
      if (removeAccount) {
        accounts.erase(it);
      } else if (session && it->contains("sessions") && (*it)["sessions"].is_array()) {
        auto& s = (*it)["sessions"];
        std::string hash = crypto::Sha256Hex(*session);
        s.erase(std::remove(s.begin(), s.end(), nlohmann::json(hash)), s.end());
      }
      SaveAccounts(accounts);
    }
  }
  // The local traces go even if no user or account was found, so the next load starts signed out.
  // The error code keeps a missing identity file from throwing.
  CredentialStore::Erase(kSessionKey);
  std::error_code ec;
  fs::remove(IdentityPath(), ec);
  currentUser.reset();
}

// Takes apart the tokens GoogleSignInNow makes, "payload.signature", and gives the claims, or
// nothing if any check fails.
std::optional<nlohmann::json> VerifyGoogleToken(const std::string& token) {
  auto dot = token.find('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string payload = token.substr(0, dot);
  // The signature covers the encoded payload, so it is checked before the payload is decoded or
  // parsed. The text after the dot must match the hex HMAC as a whole.
  if (!crypto::SameText(crypto::HmacSha256Hex(MachineKey(), payload), token.substr(dot + 1)))
    return std::nullopt;
  std::string text;
  if (!crypto::Base64UrlDecode(payload, text)) return std::nullopt;
  auto json = OutsideText::ParseJson(text, nullptr, {64 * 1024, 8});
  if (!json || !json->is_object() || !json->contains("exp")) return std::nullopt;
  auto exp = engine::JsonInteger<int64_t>((*json)["exp"]);
  // The end time itself is already too late: with exp 1000 a token passes at 999 and fails at
  // 1000.
  if (!exp || *exp <= engine::Clock::UnixSeconds()) return std::nullopt;
  // These claims may be missing but not of another type, because the sign-in reads them with
  // value(), which would throw on the worker.
  for (const char* member : {"sub", "email", "name"})
    if (json->contains(member) && !(*json)[member].is_string()) return std::nullopt;
  return json;
}

// Makes a task that has already failed, for refusals that need no worker.
engine::Task<AuthUser> Faulted(const std::string& error) {
  engine::Task<AuthUser> task;
  task.SetError(error);
  return task;
}

}  // namespace

// The provider text set by these factories selects the branch in SignInWithCredentialAsync.
// Nothing is checked here; a bad token or address shows up as an error of the sign-in task.
Credential GoogleAuthProvider::GetCredential(const std::string& idToken, const std::string& accessToken) {
  Credential c;
  c.provider = "google.com";
  c.idToken = idToken;
  c.accessToken = accessToken;
  return c;
}

Credential EmailAuthProvider::GetCredential(const std::string& email, const std::string& password) {
  Credential c;
  c.provider = "password";
  c.email = email;
  c.password = password;
  return c;
}

Credential OAuthProvider::GetCredential(const std::string& providerId, const std::string& idToken,
                                        const std::string& rawNonce, const std::string& authorizationCode) {
  Credential c;
  c.provider = providerId;
  c.idToken = idToken;
  c.rawNonce = rawNonce;
  c.authorizationCode = authorizationCode;
  return c;
}

Auth& Auth::DefaultInstance() {
  static Auth auth;
  return auth;
}

// The first call reads the stored identity from disk; later ones answer from memory until Reset.
std::optional<AuthUser> Auth::CurrentUser() {
  std::lock_guard l(authMutex);
  LoadIdentityLocked();
  return currentUser;
}

engine::Task<AuthUser> Auth::SignInWithEmailAndPasswordAsync(const std::string& email,
                                                             const std::string& password) {
  return SignInWithCredentialAsync(EmailAuthProvider::GetCredential(email, password));
}

// Unsupported providers are refused at once; the rest is done on the worker, which reports through
// its captured copy of the task.
engine::Task<AuthUser> Auth::SignInWithCredentialAsync(const Credential& credential) {
  if (credential.provider == "apple.com")
    return Faulted("The apple.com provider is not supported on this platform");
  if (credential.provider != "google.com" && credential.provider != "password")
    return Faulted("Unknown sign-in provider");
  engine::Task<AuthUser> task;
  AuthWorker().Post([task, credential]() mutable {
    AuthUser user;
    // Accepts any entry by default: a Google token has been verified before the account is opened,
    // so only the password branch needs a check of its own.
    std::function<std::optional<std::string>(nlohmann::json&)> check = [](nlohmann::json&) {
      return std::optional<std::string>();
    };
    if (credential.provider == "google.com") {
      auto claims = VerifyGoogleToken(credential.idToken);
      if (!claims) return task.SetError("The supplied auth credential is malformed or has expired");
      user.ProviderId = "google.com";
      user.Email = claims->value("email", "");
      user.DisplayName = claims->value("name", "");
      // The id is the letter plus 27 hex digits, 28 characters, and is the same at each sign-in.
      // The letter and the prefix inside the hash keep the two providers' accounts apart.
      user.UserId = "g" + crypto::Sha256Hex("google:" + claims->value("sub", "")).substr(0, 27);
    } else {
      std::string email = Lower(Trim(credential.email));
      auto at = email.find('@');
      // There must be text on both sides of the first '@': "a@" has at 1 and size 2, so at + 1 >=
      // size refuses it, while "a@b" passes.
      if (at == std::string::npos || at == 0 || at + 1 >= email.size() || email.size() > 254)
        return task.SetError(kBadEmail);
      if (credential.password.empty()) return task.SetError(kWrongPassword);
      user.ProviderId = "password";
      user.Email = email;
      user.UserId = "e" + crypto::Sha256Hex("password:" + email).substr(0, 27);
      std::string password = credential.password;
      // Runs inside OpenSession under the file lock. The first sign-in with an address sets its
      // password, and later ones must match it. The password is copied into the lambda because the
      // check runs later.
      check = [password](nlohmann::json& entry) -> std::optional<std::string> {
        if (entry.contains("passwordHash")) {
          std::string salt = entry.value("passwordSalt", "");
          if (!crypto::SameText(crypto::Pbkdf2Hex(password, salt), entry.value("passwordHash", "")))
            return std::string(kWrongPassword);
        } else {
          // A fresh salt per account gives equal passwords different hashes; it is stored because
          // the next check needs it.
          std::string salt = crypto::RandomHex(16);
          entry["passwordSalt"] = salt;
          entry["passwordHash"] = crypto::Pbkdf2Hex(password, salt);
        }
        return std::nullopt;
      };
    }
    std::lock_guard l(authMutex);
    LoadIdentityLocked();
    // The old session must be closed before the new one opens: both use the same credential key
    // and identity file, so closing afterwards would erase the new session. The same user signing
    // in again skips this.
    if (currentUser && currentUser->UserId != user.UserId) CloseSessionLocked(false);
    if (auto error = OpenSession(user, check)) return task.SetError(*error);
    // Set before the task completes, so code waiting for the result finds the user in place.
    currentUser = user;
    task.SetResult(user);
  });
  return task;
}

void Auth::SignOut() {
  std::lock_guard l(authMutex);
  // Loaded first, so a session left from an earlier run is also taken off its account.
  LoadIdentityLocked();
  CloseSessionLocked(false);
}

// Runs on the calling thread; the task returned is already finished.
engine::Task<> Auth::DeleteUserAsync() {
  engine::Task<> task;
  std::lock_guard l(authMutex);
  LoadIdentityLocked();
  if (!currentUser) {
    task.SetError("No user is signed in");
    return task;
  }
  // The node's path comes from the same id check the database uses: a tampered identity
  // names no file outside the cloud folder.
  std::string node = Database::NodeFile(currentUser->UserId);
  if (node.empty())
    engine::Debug::LogError("Auth - the signed-in user id is not valid; no cloud node removed");
  // Empties currentUser, which is why the node's path is worked out before this call.
  CloseSessionLocked(true);
  std::error_code ec;
  if (!node.empty()) fs::remove(node, ec);
  task.SetResult();
  return task;
}

// Forgets the user in memory only. The files stay, so the next call loads the identity again as a
// fresh start would.
void Auth::Reset() {
  std::lock_guard l(authMutex);
  identityLoaded = false;
  currentUser.reset();
}

// ---- the Google sign-in plug-in of this machine ----

namespace {
// Guards the four values below. It is separate from authMutex because the plug-in's state is
// independent of the signed-in user.
std::mutex googleMutex;
GoogleSignInConfiguration googleConfig;
std::optional<std::string> googleAccountOverride;
GoogleSignIn::Outcome nextOutcome = GoogleSignIn::Outcome::Succeed;
bool googleSignedIn = false;

// An account set with SetAccount comes first, then the configured one, then USER at localhost, or
// "player" if USER is unset or empty. The caller holds googleMutex.
std::string GoogleAccount() {
  if (googleAccountOverride) return *googleAccountOverride;
  std::string configured = ServiceConfig::Text("/sdk/googleAccount");
  if (!configured.empty()) return configured;
  const char* user = std::getenv("USER");
  return std::string(user && *user ? user : "player") + "@localhost";
}

// Serves both kinds of sign-in and finishes within the call. It leaves Auth alone: the caller
// passes the IdToken on in a credential to sign in there.
engine::Task<GoogleSignInUser> GoogleSignInNow() {
  engine::Task<GoogleSignInUser> task;
  GoogleSignIn::Outcome outcome;
  GoogleSignInConfiguration config;
  std::string account;
  {
    std::lock_guard l(googleMutex);
    outcome = nextOutcome;
    // An outcome set for a test applies to one sign-in, and the following one succeeds again.
    nextOutcome = GoogleSignIn::Outcome::Succeed;
    config = googleConfig;
    account = Lower(Trim(GoogleAccount()));
  }
  if (outcome == GoogleSignIn::Outcome::Cancel) {
    task.SetCanceled();
    return task;
  }
  if (outcome == GoogleSignIn::Outcome::Fail) {
    task.SetError("Sign-in failed: network error");
    return task;
  }
  GoogleSignInUser user;
  // A stable numeric id per account, as the plug-in reports.
  std::string hex = crypto::Sha256Hex("google-account:" + account).substr(0, 15);
  // 15 hex digits are 60 bits, so the number fits into uint64_t.
  user.UserId = std::to_string(engine::ParseInteger<uint64_t>(hex, 16).value_or(0));
  // The address is left out here unless it was requested, while the token's claims below carry it
  // in both cases.
  user.Email = config.RequestEmail ? account : "";
  // Without an '@' find gives npos, and the whole account becomes the name.
  user.DisplayName = account.substr(0, account.find('@'));
  if (config.RequestIdToken) {
    nlohmann::json claims = {{"sub", user.UserId},
                             {"email", account},
                             {"name", user.DisplayName},
                             {"aud", config.WebClientId},
                             {"exp", engine::Clock::UnixSeconds() + kGoogleTokenLifetime}};
    std::string payload = crypto::Base64UrlEncode(claims.dump());
    // Must match VerifyGoogleToken, which expects the hex HMAC of the encoded payload after the
    // dot, made with the same key.
    user.IdToken = payload + "." + crypto::HmacSha256Hex(MachineKey(), payload);
  }
  {
    std::lock_guard l(googleMutex);
    googleSignedIn = true;
  }
  task.SetResult(user);
  return task;
}
}  // namespace

void GoogleSignIn::SetConfiguration(const GoogleSignInConfiguration& configuration) {
  std::lock_guard l(googleMutex);
  googleConfig = configuration;
}

GoogleSignInConfiguration GoogleSignIn::Configuration() {
  std::lock_guard l(googleMutex);
  return googleConfig;
}

engine::Task<GoogleSignInUser> GoogleSignIn::SignIn() { return GoogleSignInNow(); }
engine::Task<GoogleSignInUser> GoogleSignIn::SignInSilently() { return GoogleSignInNow(); }

// Clears the plug-in's flag and nothing else; the user held by Auth stays signed in until
// Auth::SignOut.
void GoogleSignIn::SignOut() {
  std::lock_guard l(googleMutex);
  googleSignedIn = false;
}

void GoogleSignIn::Disconnect() { SignOut(); }

bool GoogleSignIn::IsSignedIn() {
  std::lock_guard l(googleMutex);
  return googleSignedIn;
}

void GoogleSignIn::SetAccount(const std::string& email) {
  std::lock_guard l(googleMutex);
  // Stays in force over the configuration until Reset.
  googleAccountOverride = email;
}

void GoogleSignIn::SetNextOutcome(Outcome outcome) {
  std::lock_guard l(googleMutex);
  nextOutcome = outcome;
}

void GoogleSignIn::Reset() {
  std::lock_guard l(googleMutex);
  googleConfig = {};
  googleAccountOverride.reset();
  nextOutcome = Outcome::Succeed;
  googleSignedIn = false;
}

}  // namespace platform
