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
  std::vector<engine::Ref<engine::GameObject>> coinRewards;
  engine::Ref<engine::GameObject> coinsContainerT, dupeCoinsImageGO, animatedTextPop;
  engine::UIEvent<> coinRewardsEndEvent;
  float delayBeforeStart = 0.25f;
  float delayBetweenCoins = 1;
  float delayBeforeCoinStart = 0.25f;
  float delayAfterEnd = 0.25f;
  float delayBeforeDupeCoinsImageShrink = 0;
  float coinFlightTime = 0.9f;
  // The animation alone: 500 coins, no analytics, status or event id.
  bool isTestingAnimations = false;
  float shrinkVolume = 1, shrinkDelay = 0.15f, peckVolume = 1, peckDelay = 0;
  // Where the coins land and the counter that counts them in (the home screen's coin bar).
  engine::Ref<engine::GameObject> coinBarIcon;
  engine::Ref<engine::Text> coinBarText;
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
  void FlyCoin(int k, int count, int prize);
  void CoinArrived(int k, int count, int prize);
  int Prize() const;
  int coinsArrived_ = 0;
};

}  // namespace game
