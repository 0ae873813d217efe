#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace game {

// The component behind every rewarded-video button. The screen hands it four actions (ready,
// waiting, not ready, reward); the handler finds out whether a video can be shown, tells the
// screen which state to show, and on a press shows the video with the placement of the
// scene ("suitcase" in "Home", "morecards" + N in "Game"), rewarding a video watched to its end.
class AdHandler : public engine::Behaviour {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kSeenKey = "RVAdsSeen";

  bool adLoaded = false;
  Action currentReadyCallback;
  Action currentWaitCallback;
  Action currentNotReadyCallback;
  Action currentRewardPlayerCallback;

  // Keeps the four actions (any may be empty) and runs the ready check.
  void Setup(Action readyCallback, Action waitCallback, Action notReadyCallback, Action rewardPlayerCallback);
  // The ready check with the kept actions.
  void Setup();
  // The press; continueAdsSeen counts the extra-card videos already watched in this level.
  void OnClick(int continueAdsSeen);

  // The home screen's count of open popups, raised while its bonus video plays. The home
  // screen sets it with its own object; once that object is gone nothing is called.
  static void SetHomePopupStatus(std::function<void(bool)> togglePopupStatusBool, engine::GameObject* home);

 private:
  engine::Routine WaitForAdReady();
  void HandleAdStatus();
  void ShowBonusRV();
  void ShowContinueRV(int continueAdsSeen);
  void OnBonusResult(int result);
  void OnContinueResult(int result);
  void AdIsReady(const Action& callback);
  void AdIsNotReady(const Action& callback);
  void AdIsLoading(const Action& callback);
  void RewardPlayer(const Action& callback);

  engine::RoutineHandle readyCheck_;
};

}  // namespace game
