#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/records/MissionInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class AnimatedMission;
class OnceEvent;

// The home screen's timed mission: the goal's badge, a progress bar with done over goal, the
// reward with its amount, and the time left. Each visit of the home screen settles the mission
// once: the last level's progress fills the bar, a completed mission pays its reward and the
// next one starts, an expired one is replaced, and the first one is introduced.
class MissionHolder : public engine::Behaviour {
 public:
  // Bar units per goal unit.
  static constexpr int kFillDivisions = 25;
  static constexpr float kFillSeconds = 0.65f;

  // Set by the scene.
  engine::Ref<engine::Image> goalIcon;
  engine::Ref<engine::Image> rewardIcon;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Text> missionExpireText;
  engine::Ref<engine::Text> rewardExpireText;
  engine::Ref<AnimatedMission> animatedMission;
  std::string missionCompleteText = "Complete!";

  bool missionsActive = false;
  std::optional<MissionInfo> missionInfo;
  bool runTimer = false;
  int32_t sliderAnimationId = 0;
  int sliderFillDivisions = kFillDivisions;

  void Update() override;

  // The visit's settling; the home screen starts it after its own set-up.
  engine::Routine HandleMissionAnimated();
  // What the mission asks and pays, in a popup.
  void TapMissionInstructionsButton();

  void InitMissionHolder();
  void SetupSlider(bool setupAnimation, bool delayGuiUpdates, bool delaySliderMaxValueOnly);
  // With both flags the bar's icons change when the card animations land; with
  // updateAnimationGUI the cards take the icons too.
  void UpdateGui(bool updateAnimationGUI, bool delaySpriteChange);
  // Fills the bar by the amount of bar units over 0.65 s with the looping fill sound; the
  // callback gets true when the bar reached its maximum. Nothing for 0 or while inactive.
  void AddAmountAndAnimate(float amount, std::function<void(bool)> onComplete);

  void TurnOnProgressText() { Show(progressText, true); }
  void TurnOnGoalSprite();
  void TurnOnRewardSpriteOnly();
  void TurnOnRewardSprite();
  void TurnOnExpireText();
  void TurnOnMissionTimer(bool isComplete);
  void UpdateRewardExpireText();
  // The reward's amount as the bar shows it; the reward card copies it.
  std::string GetRewardExpireString() const;
  void SetMissionTimerTextFormatted(engine::TimeSpan left);
  void UpdateProgressText(bool doGradual);
  void SetProgressText(int done, int goal);
  void SetMissionTimerText(const std::string& text);
  void RunMissionTimer(bool on) { runTimer = on; }
  void SetProgressSliderValue(float value);
  void SetProgressSliderMaxValue(float value);

 private:
  static void Show(const engine::Ref<engine::Text>& text, bool on);
  static void LowerHomePopupCount();
  // The visit's settling is over: the count it raised goes down and the starter offer may show.
  static void EndOfVisit();
  std::optional<MissionInfo> StoredMission() const;
  // Fills the bar by the level's gain and waits for the fill to end; true when it reached the end.
  engine::Routine FillBy(int gain, std::shared_ptr<bool> full);
  // A flag that the event's next firing raises; raised at once when there is no animation.
  std::shared_ptr<bool> Next(OnceEvent AnimatedMission::*event);
  static engine::Routine Await(std::shared_ptr<bool> flag);
  int fillSoundId_ = 0;
};

}  // namespace game
