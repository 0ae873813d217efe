#pragma once

#include <vector>

#include "app/ads/AdHandler.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "level/dialogs/OutOfCardsGUI.h"

namespace game {

class OutOfCardsSequence;

// The out-of-cards dialog: what a coin continue adds on this showing, the rewarded-video
// offer (up to three videos for 2, 1 and 2 cards), giving up, and in a daily challenge
// collecting the keys. A continue is paid once and deals its cards once, however often its
// button is tapped; a video gives its cards only when it was watched to its end.
class OutOfCardsDialogV2 final : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // The coin price for the multiplier, on both layouts.
  void SetCostMultiplierText(int costMultiplier);
  float GetKeysPanelYPos() const;
  // Where the shown key row sits on the canvas (the keys leave from there).
  engine::Vector2 KeyRowCentre() const;
  // Shows the keys earned on the daily layouts' key rows.
  void DisplayKeys(int keys);

  // The buttons.
  void TapPlayOnCoins();
  void TapWatchAd(bool isReady);
  void TapPlayOn() { EndRewardedVideoOffer(true); }
  void TapCollectKeys();
  void TapQuit();
  void PlayAd();
  void EndRewardedVideoOffer(bool updateGUI);

  // The rewarded-video answers.
  void OnAdReady();
  void OnAdNotReady();
  void OnAwardGrant();

  void SetupGUI(bool isAdReady, bool isDaily, bool hasRevavedBonus);
  void SetupAdCallbacks(bool useExistingCallbacks);

  engine::UIEvent<> continueEvent;
  engine::Ref<AdHandler> adHandler;
  engine::Ref<OutOfCardsGUI> gui;
  engine::Ref<OutOfCardsSequence> outOfCardsSequence;
  float animationDelay = 1.f;
  std::vector<int> numberOfCards;
  std::vector<int> numberOfCardsDaily;
  int currentCardsToAdd = 0;
  int adViewedCount = 0;
  bool ended = false;
  int defaultExtraCardsOnContinue = 5;
  float keyRowLocalY = -230.f;
  float originalKeyRowLocalY = -260.f;

 private:
  void ComputeCounts();
  engine::Routine PlaySequenceAfterDelay(int index, int cards);
  int LevelNumberForEvents() const;
  bool firstShown_ = false;
  bool daily_ = false;
  bool hasRevavedBonus_ = false;
  // Once the level is given up or the keys collected, the dialog takes no more choices.
  bool decided_ = false;
  bool continuedWithVideos_ = false;
  bool remainderGiven_ = false;
};

}  // namespace game
