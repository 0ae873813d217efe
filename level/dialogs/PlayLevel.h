#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "level/presentation/AnimateHelper.h"

namespace game {

// The play dialog: the level about to be played, its goals, and PLAY, which starts it with a
// heart in hand or offers hearts without one. After a lost level it shows its try-again
// layout for the rest of the scene. The same component lays itself out for the home, game
// and calendar scenes each time it is shown.
class PlayLevel final : public engine::Behaviour {
 public:
  // Five anchors and where each goes in the layout without the Revaved bonus part.
  struct StandardAdjustments {
    struct Anchor {
      engine::Ref<engine::GameObject> transform;
      engine::Vector3 position;
    };
    std::vector<Anchor> anchors;
    void AdjustObjects() const;
  };

  void OnEnable() override;
  void OnDisable() override;

  void AdjustElements();
  void CheckIfRevavedUnlocked(bool shouldCheck);
  // Fills the Revaved progress: the earned segments fill one after another, the text counts up to
  // "L/3", then the check for the level pops in. Showing the dialog again starts it over.
  void SetupRevavedBar();
  // True while the progress is still filling.
  bool RevavedBarAnimating() const;
  int GetRevavedBonus() const;
  void SetupNormalDialog();
  void SetupCalendarDialog();
  void SetupTryAgain();
  void SetupTestMenuStartPopup();
  void SetupDailyDialogTryAgain();
  // The starter offer's slot: shown past the offer's level while it is not bought and has time
  // left (asking may start the offer).
  void SetupStarterSlot();
  void CountTimesSeenBoostDialog();
  void StartLevel();
  void DisplayRevavedHelp();
  void CloseRevavedHelp();
  bool TryAgainRun() const { return tryAgainRun; }

  // The PLAY text of a level's button label: a second, smaller line with the label.
  static std::string PlayButtonText(const std::string& label);
  // The goals of a level as a line for the player.
  static std::string GoalsLine(const struct Level& level);

  engine::UIEvent<> enoughHeartsCallback;
  engine::UIEvent<> noHeartsCallback;
  engine::Ref<engine::GameObject> levelFailedObject;
  engine::Ref<engine::GameObject> playLevelObject;
  engine::Ref<engine::Text> playButtonTxt;
  // What the level asks for, read from its definition ("Score 30 points, make 2 words").
  engine::Ref<engine::Text> goalsText;
  engine::Ref<engine::GameObject> revavedBonusUI;
  engine::Ref<engine::Image> revavedHoldingImage;
  std::vector<std::string> revavedHoldingSprites;
  std::vector<engine::Ref<engine::GameObject>> bars;
  engine::Ref<engine::Text> revavedBonusText;
  std::vector<engine::Ref<engine::GameObject>> revavedChecks;
  engine::Ref<engine::GameObject> normalExitBtn;
  engine::Ref<engine::GameObject> dailyExitBtn;
  engine::Ref<engine::GameObject> normalBackground;
  engine::Ref<engine::GameObject> revavedBonusBackground;
  StandardAdjustments adjustments;
  engine::Ref<engine::GameObject> revavedHelp;
  engine::Ref<engine::GameObject> playPopup;
  // The starter offer's copy on the dialog (a StarterBundle on it), hidden while the offer is off.
  engine::Ref<engine::GameObject> starterSlot;
  // PLAY beats gently while the dialog waits for it.
  engine::Ref<AnimateHelper> playButtonPulse;

 private:
  // Puts the progress at its end at once (bars full, text, check, picture).
  void FinishRevavedBar();
  void StopRevavedBar();

  bool tryAgainRun = false;
  int32_t pulse_ = 0;
  int revavedLevel_ = 0;
  std::vector<int32_t> revavedTweens_;
};

}  // namespace game
