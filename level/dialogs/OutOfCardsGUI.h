#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

enum class OutOfCardsGUIState {
  Original = 0,
  OriginalRevavedBonus = 1,
  OriginalDaily = 2,
  Rewarded = 3,
  RewardedRevavedBonus = 4,
  RewardedDaily = 5,
  WatchedAd1 = 6,
  WatchedAd2 = 7,
  WatchedAd3 = 8
};

// A video marker of the rewarded layouts: done, up next or after next.
struct SmallCards {
  engine::Ref<engine::GameObject> rect;
  engine::Ref<engine::CanvasGroup> bodyCV;
  engine::Ref<engine::CanvasGroup> numTextCV;
  engine::Ref<engine::GameObject> arrowImage;
  engine::Ref<engine::GameObject> checkImage;

  void SetAsDefault() { Look(false, 1, 1, false, false); }
  void SetAsDone() { Look(true, 0.2f, 0.8f, true, false); }
  void SetAsUpNext() { Look(false, 1, 1, false, true); }
  void SetAsAfterNext() { Look(true, 1, 1, false, false); }

 private:
  void Look(bool small, float bodyAlpha, float textAlpha, bool check, bool arrow);
};

// The out-of-cards dialog's view: one of nine layouts, the plain ones (a coin continue and
// give up) and the rewarded ones (coins or videos, then the videos' progress).
class OutOfCardsGUI final : public engine::Behaviour {
 public:
  OutOfCardsGUIState CurrentState() const { return currentState; }
  // Stores the state and lays the dialog out for it.
  void SetCurrentState(OutOfCardsGUIState state);
  engine::Routine SetGUI(OutOfCardsGUIState state);
  // Clears the handlers code added to the six buttons of the rewarded layouts.
  void RemoveAllButtonListeners();
  void SetMaxEmotionStatus(bool isConfused);
  // Slides the Revaved bonus warning in after the delay; taps wait while it slides.
  engine::Routine AnimateBBWarning(float delay);

  OutOfCardsGUIState currentState = OutOfCardsGUIState::Original;
  engine::Ref<engine::CanvasGroup> topCV;
  engine::Ref<engine::GameObject> heartUpdater;
  engine::Ref<engine::GameObject> clickBlockerGO;
  engine::Ref<engine::GameObject> rewardedBodyGO;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> subtitleText;
  engine::Ref<engine::GameObject> confusedMaxImage;
  engine::Ref<engine::GameObject> happyMaxImage;
  engine::Ref<engine::GameObject> centerContainer;
  engine::Ref<engine::GameObject> centerSplitContainer;
  engine::Ref<engine::GameObject> keysPanel;
  engine::Ref<engine::GameObject> keyRow;
  engine::Ref<engine::GameObject> revavedBonusWarningGO;
  engine::Ref<engine::Text> leftPanelBigCardsNumText;
  engine::Ref<engine::Text> bigCardsNumText;
  std::array<SmallCards, 3> smallCards;
  engine::Ref<engine::Text> playOnCoinsNumText;
  engine::Ref<engine::Button> playOnCoinsButton;
  engine::Ref<engine::Button> watchAdButton;
  engine::Ref<engine::Button> watchAnotherAdButton;
  engine::Ref<engine::Button> playOnButton;
  engine::Ref<engine::Button> collectKeysButton;
  engine::Ref<engine::Button> quitButton;
  engine::Ref<engine::GameObject> originalBodyGO;
  engine::Ref<engine::CanvasGroup> originalCV;
  engine::Ref<engine::CanvasGroup> originalRevavedCV;
  engine::Ref<engine::Text> originalTitleText;
  engine::Ref<engine::Text> originalPlayOnCoinsNumText;
  engine::Ref<engine::GameObject> originalBottomContainer;
  engine::Ref<engine::GameObject> originalKeyRow;
  engine::Ref<engine::Button> originalQuitButton;
  engine::Ref<engine::Button> originalPlayOnButton;

  static constexpr const char* defaultTitle = "NICE TRY!";
  static constexpr const char* dailyTitle = "ALL DONE?";
  static constexpr const char* addCardsTitle = "ADD CARDS";
  // Where the warning waits, off to the side, and where it slides to.
  static constexpr float kWarningOffX = 850.f;

 private:
  void Apply(OutOfCardsGUIState state);
  float warningRestX_ = 0.f;
  bool warningRestKnown_ = false;
};

}  // namespace game
