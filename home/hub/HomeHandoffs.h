#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace game {

class TravelProgressBar;
class LevelCompleteHomeSequence;

// The home screen's hand-offs after a level, a popup or a return to the foreground: the travel
// bar's set-up (which finds a waiting chapter reward), the level-complete celebration once no
// popup covers the screen, the starter offer when it is due, and the chapter reward, granted at
// most once per home scene. One routine awaits each step in turn.
class HomeHandoffs : public engine::Behaviour {
 public:
  // The starter offer. Whether it is on; unset, it is off and the chain goes straight on.
  static inline std::function<bool()> starterShouldShow;
  // Seconds until it may open by itself again (below zero: due); unset, it is due.
  static inline std::function<double()> starterSecondsToNextAutoPopup;
  // Opens it; its close counts the popup closed and calls CheckAndGrantProgressReward. Unset,
  // the shared starter popup is opened, counted as one home popup.
  static inline std::function<void()> openStarterPopup;

  // Set by the scene.
  engine::Ref<TravelProgressBar> planeTravel;
  engine::Ref<LevelCompleteHomeSequence> levelCompleteHomeSequence;

  // State.
  bool checkRewardLock = false;
  engine::RoutineHandle animationHandler;

  // On creation: the bar's marks, then whether the bar shows.
  void Awake() override;

  // Counts the shipped levels when not counted yet, then shows or hides the travel bar.
  void CheckLevelCount();
  void UpdateSlider(const std::string& calledBy);
  // The live-event decision's last step: the bar set up, the level-complete routine restarted.
  void PlaneTravelUpdate();
  // The starter offer when due, else the chapter reward.
  void ShowStarterPopup();
  // Once per home scene, grants a waiting chapter reward.
  void CheckAndGrantProgressReward();
  bool IsRewardWaiting() const;
  bool LevelCompleteRunning() const { return levelCompleteRunning_; }

 private:
  void DetermineProgressStatus();
  void TogglePlaneTravel(bool status);
  engine::Routine LevelCompleteAnimationHandler();
  bool levelCompleteRunning_ = false;
};

}  // namespace game
