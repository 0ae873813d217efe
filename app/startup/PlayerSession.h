#pragma once
#include <memory>
#include <string>

namespace game {

// Who is signed in, as the player data store needs it. Stands in for the sign-in
// controller until it exists; the default reads the backend's current user.
class IPlayerSession {
 public:
  virtual ~IPlayerSession() = default;
  virtual bool IsLoggedIn() = 0;
  // The backend user id that names the cloud node; empty when nobody is signed in.
  virtual std::string UserId() = 0;
  // The sign-in unique id recorded in the first cloud save.
  virtual std::string UniqueId() = 0;
};

class PlayerSession {
 public:
  static IPlayerSession& Current();
  // nullptr restores the default.
  static void Set(std::shared_ptr<IPlayerSession> session);
};

}  // namespace game
