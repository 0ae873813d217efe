/*
 * Answers who is signed in through one replaceable session, held in Slot. Current lends that
 * session out and Set swaps it. The default session looks for the sign-in controller on each call,
 * so it changes over by itself once the controller exists.
 */
#include "app/startup/PlayerSession.h"

#include "app/startup/LoginManager.h"
#include "platform/backend/Auth.h"

namespace game {
namespace {

// The sign-in controller when it runs; before it exists (tools, bare scenes) the backend's user.
class AuthSession final : public IPlayerSession {
 public:
  bool IsLoggedIn() override {
    if (LoginManager* login = LoginManager::i.get()) return login->isLoggedIn();
    // Without the controller a backend user is enough; the controller's own answer also needs a
    // stored token.
    return platform::Auth::DefaultInstance().CurrentUser().has_value();
  }
  std::string UserId() override {
    if (LoginManager* login = LoginManager::i.get()) return login->GetUserID();
    auto user = platform::Auth::DefaultInstance().CurrentUser();
    return user ? user->UserId : std::string();
  }
  std::string UniqueId() override {
    if (LoginManager* login = LoginManager::i.get()) return login->GetUniqueID();
    return UserId();
  }
};

std::shared_ptr<IPlayerSession>& Slot() {
  static std::shared_ptr<IPlayerSession> session = std::make_shared<AuthSession>();
  return session;
}

}  // namespace

// Ask again for each use: Set drops the slot's hold on the old session, and a kept reference could
// outlive it.
IPlayerSession& PlayerSession::Current() { return *Slot(); }

void PlayerSession::Set(std::shared_ptr<IPlayerSession> session) {
  Slot() = session ? std::move(session) : std::make_shared<AuthSession>();
}

}  // namespace game
