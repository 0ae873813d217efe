#pragma once
#include <functional>

namespace game {

// The settings screen as a tutorial's sign-in button opens it over the game scene. The screen
// is built above the level (home/): its library registers itself with its scene, and a game
// scene without it offers no sign-in.
class ISignInScreen {
 public:
  virtual ~ISignInScreen() = default;
  // Lays the settings screen over the game scene; back runs once when the player leaves it.
  virtual void OpenOverGame(std::function<void()> back) = 0;
};

class SignInScreen {
 public:
  // The registered screen, or null.
  static ISignInScreen* Current();
  static void Set(ISignInScreen* screen);
};

}  // namespace game
