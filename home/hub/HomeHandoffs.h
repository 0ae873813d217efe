#pragma once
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
  // The starter offer when it is on and its cooldown has passed (it opens by itself, counted as
  // one home popup, and its close goes on to the chapter reward), else the chapter reward.
  void ShowStarterPopup();
  // Once per home scene, grants a waiting chapter reward.
  void CheckAndGrantProgressReward();
  bool IsRewardWaiting() const;
  bool LevelCompleteRunning() const { return levelCompleteRunning_; }
  // The chain has yet to reach the starter offer (its travel bar is not set up, or the
  // level-complete routine is waiting or running): another caller (the mission widget) leaves
  // the offer to it, so the chain keeps one order and its reward's lock is not spent early.
  bool StarterOfferPending() const { return !travelSetUp_ || starterOfferPending_; }

 private:
  void DetermineProgressStatus();
  void TogglePlaneTravel(bool status);
  engine::Routine LevelCompleteAnimationHandler();
  engine::Routine AfterStarterPopup(engine::Ref<engine::GameObject> popup);
  bool levelCompleteRunning_ = false;
  bool starterOfferPending_ = false;
  bool travelSetUp_ = false;
};

}  // namespace game
