#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "tween/components/TranslateTween.h"

namespace game {

// The location-change transition: an overlay on which an airplane flies across, a wall of
// clouds sweeps over the screen and small clouds drift in. The caller swaps what lies under it
// while the wall covers the screen, then fades the overlay away.
class AirplaneFlyby : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> topCanvasGroup;
  engine::Ref<engine::Transform> airplaneStartPos, airplaneEndPos;
  engine::Ref<engine::GameObject> airplane;
  float planeTravelSpeed = 0;  // seconds per world unit
  engine::Ref<engine::Transform> cloudWallStartPos, cloudWallEndPos;
  engine::Ref<engine::GameObject> cloudWall;
  float cloudTravelSpeed = 0;  // seconds per world unit
  engine::Ref<engine::GameObject> cloudHolder;
  std::vector<engine::Ref<TranslateTween>> clouds;
  engine::Ref<engine::Transform> smallCloudEndPos;
  float additionalDistance = 0;  // kept for the scene's wiring; not read
  int flyingAudio = -1;
  // When above 0, the flight's durations: the speeds are worked out from the path's world
  // length as each flight starts, so a window that scales the canvas keeps the timing.
  float planeFlightSeconds = 0, cloudWallSeconds = 0;

  // Shows the overlay; a second later the flight starts. callback runs once the cloud wall
  // has arrived, that is, when the screen is covered.
  void AnimateFlyby(std::function<void()> callback);
  void AnimateFlyby() { AnimateFlyby(nullptr); }
  // Fades the overlay out over 1 s, fades the location's fact in, then keeps the overlay for
  // the next use (home screen) or removes it (game scene), and runs callback.
  void FadeFlyby(std::function<void()> callback, bool isInHomeScene);

 private:
  engine::Routine DelayFlybyStart(std::function<void()> callback);
  void AnimatePlane();
  void AnimateCloudWall(std::function<void()> callback);
  void AnimateSmallerClouds();
  void EndFade(std::function<void()> callback, bool isInHomeScene);
};

}  // namespace game
