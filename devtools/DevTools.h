#pragma once

namespace game {

// The developer tools as the game registers them: the debug manager's and the error
// window's templates, the page scene "MainPageScene" and the page classes by name.
class DevTools {
 public:
  static void Register();
};

}  // namespace game
