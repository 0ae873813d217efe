/*
 * Gives out the current player session, which reads the signed-in user from the authentication
 * service unless another session is set. Setting null restores that default, so Current has an
 * object to return.
 */
#include "app/PlayerSession.h"

#include "platform/backend/Auth.h"

namespace game {
namespace {

class AuthSession final : public IPlayerSession {
 public:
  bool IsLoggedIn() override { return platform::Auth::DefaultInstance().CurrentUser().has_value(); }
  std::string UserId() override {
    auto user = platform::Auth::DefaultInstance().CurrentUser();
    return user ? user->UserId : std::string();
  }
  std::string UniqueId() override { return UserId(); }
};

// Made on first use, so it exists even for a call during static initialization.
std::shared_ptr<IPlayerSession>& Slot() {
  static std::shared_ptr<IPlayerSession> session = std::make_shared<AuthSession>();
  return session;
}

}  // namespace

IPlayerSession& PlayerSession::Current() { return *Slot(); }

void PlayerSession::Set(std::shared_ptr<IPlayerSession> session) {
  Slot() = session ? std::move(session) : std::make_shared<AuthSession>();
}

}  // namespace game
