#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "daily/liveevent/LiveEventProgress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/UIEvent.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateTweenBase.h"
#include "tween/components/XYTranslateTween.h"
#include "tween/grant/AnimatedCoinComponent.h"
#include "tween/grant/AnimatedTextPopComponent.h"
#include "tween/grant/StoreBar.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class ParticleSystem;
}  // namespace engine

namespace game {

class LiveOpEventUpdate;
class Timer;

// The home screen's face of the live event: the icon with its progress fill and countdown, the
// event popup, the enrolment popup whose closing flies a copy of the icon home, and the win popup.
// It also keeps the "liveop" countdown of the economy running while its icon shows.
class EventPopupDialog : public engine::Behaviour {
 public:
  // Whether a tap on the icon opens the popup (the home screen's popup count and the progress
  // animation switch it).
  static bool EventButtonEnabled;
  // The canvas units of one world unit of the new-event animation's moves.
  static constexpr float kUnit = 100.f;

  // Builds the icon (centred at iconCentre), the popups and the blocker under the canvas, hidden.
  static EventPopupDialog* Build(engine::GameObject* canvas, engine::Vector2 iconCentre);

  engine::Ref<engine::GameObject> eventPopup, winEventPopup;
  engine::Ref<engine::Image> headerImage, winHeaderImage;
  engine::Ref<engine::Text> timeRemainingText, wordToCollectText, iconWordToCollectText;
  engine::Ref<engine::Text> prizeText, iconPrizeText, winPrizeText;
  engine::Ref<engine::Slider> progressSlider, winProgressSlider;
  engine::Ref<engine::Text> sliderText, winSliderText;
  engine::Ref<engine::GameObject> eventBlocker, eventIcon;
  engine::Ref<engine::Image> iconProgressImage;
  engine::Ref<engine::Text> iconTimer;
  std::function<engine::GameObject*(engine::GameObject* parent)> eventIconRef;  // the flying copy
  engine::Ref<engine::GameObject> eventIconCopy;
  std::string endTimeString;
  std::function<void()> closeEventPopup;
  // The home screen's popup count: false when a popup of it closes.
  std::function<void(bool)> togglePopupStatus;
  // The coin claim: the win popup's collect button, the flying coins (the direct children of
  // their container), the pile of coins with the prize and the "+" text pop.
  engine::Ref<engine::Button> collectPrizeButton;
  std::vector<engine::Ref<AnimatedCoinComponent>> coinRewards;
  engine::Ref<engine::GameObject> coinsContainerT, dupeCoinsImageGO;
  engine::Ref<AnimatedTextPopComponent> animatedTextPop;
  engine::Ref<engine::ParticleSystem> dupeCoinsBurstParticles;
  engine::UIEvent<> coinRewardsEndEvent;
  // The coins draw over the home screen's popups; their bursts just behind them.
  int frontSortingOrder = 52;
  int behindFrontSortingOrder = 51;
  float delayBeforeStart = 0.25f;
  float delayBetweenCoins = 1;
  float delayBeforeCoinStart = 0.25f;
  float delayAfterEnd = 0.25f;
  float delayBeforeDupeCoinsImageShrink = 0;
  // The animation alone: 500 coins, no analytics, status or event id.
  bool isTestingAnimations = false;
  float shrinkVolume = 1, shrinkDelay = 0.15f, peckVolume = 1, peckDelay = 0;
  // The counter the coins land in and count up (the home screen's coin bar).
  engine::Ref<StoreBar> storeBar;
  // Entry k belongs to coin k of coinRewards (filled by TweenSetup).
  std::vector<engine::Ref<RotateTweenSO>> coinsSpin;
  std::vector<engine::Ref<AlphaTween>> coinsFadeIn, coinsFadeOut;
  std::vector<engine::Ref<ScaleTweenSO>> coinsScaleUp;
  std::vector<engine::Ref<TranslateTweenBase>> coinsFlyToCoinBarIcon;
  engine::Ref<XYTranslateTween> dupeCoinsImageTranslateUp;
  engine::Ref<ScaleTweenSO> dupeCoinsImageGrow, dupeCoinsImageShrink;
  engine::Ref<AlphaTween> winPopupFadeOut;
  // The progress animation after a collect flow.
  engine::Ref<LiveOpEventUpdate> eventUpdate;

  // Leaving the home screen ends a collect flow on it: its words show again at the next visit.
  void OnDestroy() override;

  void SetupPopup(const LiveEventProgress& progress);
  void ActivateIcon();
  void DeactivateIcon();
  void UpdateIconProgress();
  void DisplayEnrollPopup();
  void DisplayPopup();
  void ShowUpdatedPopup();
  void CloseEventPopup();
  void CloseEventDisplay();
  void ClosePopup() { CloseEventDisplay(); }
  void AnimateNewEvent();
  void AnimateEventClaim();
  void AnimateAddingProgress(int difference, bool winStatus);
  void DisplayWinPopup();
  void ToggleBackgroundBlocker(bool on);
  // The collect button: plays the coins into the coin bar, then grants them.
  void ClaimReward();
  // The tweens of the coins, of the pile and of the win popup, found by kind.
  void TweenSetup();
  // The coins scattered and aimed at the coin bar, the texts, the bar's count-up time.
  void SettingsSetup();
  // The first coin's flight plus the wait between coins for each further coin.
  float GetTotalCoinAnimDuration() const;
  void AwardCoinsToPlayer();
  // The win popup is up, or its coins are on their way.
  bool WinShownOrClaiming() const;
  // The "liveop" timer ran out: the event expires (also when the home scene is gone).
  static void TimerExpired(engine::Ref<EventPopupDialog> dialog);

 private:
  void Fill(const LiveEventProgress& progress, const std::string& timeLeft);
  engine::Routine CountDown();
  engine::Routine FlyIconHome();
  engine::Routine AddingProgress(int difference, bool winStatus);
  engine::Routine ClaimSequence();
  engine::Routine RiseAfter(float delay);
  engine::Routine CoinsAfter(float delay);
  void StartCoins();
  engine::Routine CoinAfter(int k, float delay);
  void FlyCoin(int k);
  void CoinArrived(int k);
  void LastCoinArrived();
  int Prize() const;
  int CoinCount() const;
  int prize_ = 0;
};

}  // namespace game
