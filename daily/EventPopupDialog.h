#pragma once
#include <functional>
#include <memory>
#include <string>

#include "daily/LiveEventProgress.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
class ParticleSystem;
}  // namespace engine

namespace game {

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
  // The win popup's collect button (the coin claim).
  std::function<void()> collect;
  // The progress animation after a collect flow: difference, win, its win action, its blocker.
  std::function<void(int, bool, std::function<void()>, std::function<void(bool)>)> progressAnimation;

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
  // The "liveop" timer ran out: the event expires (also when the home scene is gone).
  static void TimerExpired(engine::Ref<EventPopupDialog> dialog);

 private:
  void Fill(const LiveEventProgress& progress, const std::string& timeLeft);
  engine::Routine CountDown();
  engine::Routine FlyIconHome();
  engine::Routine AddingProgress(int difference, bool winStatus);
};

}  // namespace game
