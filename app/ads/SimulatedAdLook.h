#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

// How a simulated video ad looks in the game's style: a night page with the "Ad" badge, the
// video's picture in its frame, the ad's title, a progress bar with the seconds left and a
// close button. The simulated-ads popup and the ad SDK stand-in's video overlay both wear it.
class SimulatedAdLook {
 public:
  struct Parts {
    engine::GameObject* page = nullptr;  // "Video": takes every tap that misses its buttons
    engine::Text* title = nullptr;
    engine::Text* secondsLeft = nullptr;
    engine::Image* progress = nullptr;  // filled to the share of the video played
    engine::Button* close = nullptr;
  };
  // Builds the look under root (an object with its own canvas).
  static Parts Build(engine::GameObject* root, const std::string& title, bool withClose);
  // Dresses the ad SDK stand-in's video overlay in this look.
  static void Install();
};

}  // namespace game
