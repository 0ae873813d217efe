#pragma once

#include <string>

#include "app/records/ItemInfo.h"
#include "board/TutorialHandlers.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "tween/components/PolishTween.h"

namespace game {

class PowerupTimer;

// One power-up button under the board: its owned count or its coin price, the free-use
// badge of a running mission reward, and the tap that uses the power-up or, when it cannot
// be paid, shows the offer or the store.
class PowerUpBtn : public engine::Behaviour, public ITutorialUpHandler {
 public:
  // Keeps its own copy of the catalogue entry, with the level's price from the tuning values:
  // the shared catalogue is never changed by a level.
  void SetupItem(const ItemInfo& info);
  void EnableFreeGui();
  void DisableFreeGui();
  void UpdateGui();
  void ShowCurrentCount();
  ItemIDs GetItemId() const { return powerupInfo.ID; }
  // The tap.
  void Execute();
  // A tutorial's tap: the use, then (but for Undo) the step hears of it.
  void TutorialUp() override;
  // The undo button's use: the plain undo, or the tutorial's own one, which spends one Undo.
  void WireUndo(bool tutorialUndo);
  // A free mission use (in a normal level), an owned item or enough coins.
  bool CanPay() const;
  void CheckIfShouldDisplayOfferOrStore();
  void DisplayStore();
  void DisableFreeUse() { freeTutorialPowerupUsed = true; }
  engine::Text* GetItemCountText() const { return itemsRemainingText.get(); }
  // "99+" from 100 on.
  static std::string CountText(int count);
  // The shimmer: on levels above 16, until it has been seen and again after the level-start
  // dialog has come twice since; the timer plays it 10 s after the delay.
  static bool CheckIfShouldPolish();
  void StartPolishTimer(float delay, bool isFirstButton);
  void StopPolishTimer();
  void PlayPolish();

  engine::Ref<engine::Text> coinCostText;
  engine::Ref<engine::Text> itemsRemainingText;
  engine::Ref<engine::GameObject> itemCostHolder;
  engine::Ref<engine::GameObject> itemsRemainingHolder;
  engine::Ref<engine::GameObject> freeUseGui;
  engine::UIEvent<> onUseItem;
  ItemInfo powerupInfo;
  bool freeTutorialPowerupUsed = false;
  engine::Ref<PolishTween> polishTween;
  // The countdown of the mission reward that makes the first use free, or none.
  engine::Ref<PowerupTimer> rewardTimer;

 private:
  engine::Routine PolishTimer(float delay, bool isFirstButton);
  engine::RoutineHandle polishTimer_;
  engine::ListenerHandle undoUse_ = 0;
};

}  // namespace game
