#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace game {

// The out-of-cards dialog's rewarded-video button logic over the ad network: whether a video
// is ready, showing one under the "morecards" placements, and what its end brings. A video
// gives its reward once, and only when it was watched to its end; a failed, stopped or
// unfilled one gives nothing, a new one is loaded, and the check runs again.
class ContinueVideo final : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  void Awake() override;
  void OnDestroy() override;

  // Keeps the four actions (any may be empty) and checks for a ready video: the ready action
  // when one is, else the waiting action and then the ready or the not-ready one.
  void Setup(Action ready, Action waiting, Action notReady, Action reward);
  // Re-runs the check with the kept actions, giving a video being loaded a short while.
  void CheckAgain() { Check(true); }
  // Forgets the actions and stops any running check.
  void Disarm();
  // Shows the next video ("morecards" followed by videosSeen + 1) when one is ready.
  void OnClick(int videosSeen);
  bool Showing() const { return showing_; }

  bool adLoaded = false;
  // The waiting check after a failed video: how long a new one may take to load.
  float recheckSeconds = 2.f;

  // The ad unit of the rewarded videos (the configuration's, else the game's default).
  static std::string AdUnit();

 private:
  void Check(bool waitForLoad);
  engine::Routine WaitForLoad();
  void Ended(bool watched, bool shown);
  void Unsubscribe();

  Action ready_, waiting_, notReady_, reward_;
  bool showing_ = false;
  bool rewarded_ = false;
  uint64_t onReward_ = 0, onHidden_ = 0, onFailed_ = 0, onInitialized_ = 0;
  engine::RoutineHandle check_;
};

}  // namespace game
