#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace platform {

// The screen shown while a simulated rewarded video plays: a dark page over the game with
// its title, the seconds left and a close button; a tap elsewhere counts as a click on the ad.
// It moves the video on with game time.
//
// The game may dress it in its own look: the dressing builds the page under the overlay's
// object (a page "Video" with "SecondsLeft" and "Close" below it), wires the close button
// to Close() and the page to Click(), and hands back what the overlay keeps current.
class SimulatedVideoOverlay : public engine::Behaviour {
 public:
  struct Look {
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Image> progress;  // filled to the share of the video played
  };
  using Dressing = std::function<Look(SimulatedVideoOverlay&)>;
  static void SetDressing(Dressing dressing);

  void Awake() override;
  void Update() override;
  void Close();
  void Click();
  double RemainingSeconds() const;

 private:
  void BuildPlainLook();
  void ShowSecondsLeft();
  Look look_;
  double length_ = 0;
};

}  // namespace platform
