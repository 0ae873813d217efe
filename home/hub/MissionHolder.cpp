/*
 * Decides what becomes of the stored mission on a visit to the home screen and keeps the widget in
 * step with the card animations. HandleMissionAnimated picks one route (first mission, running,
 * complete or expired) and waits between its steps on AnimatedMission's events. InitMissionHolder
 * has to run before SetupSlider, because it sets the missionsActive flag that SetupSlider and the
 * fill check. SetupSlider then refreshes missionInfo, the copy from which the icons, reward text
 * and instructions popup are drawn. The bar counts in sliderFillDivisions units per goal unit so
 * that it can move smoothly between whole goals, while runTimer decides whether Update rewrites
 * the countdown.
 */
#include "home/hub/MissionHolder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/economy/MissionManager.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/popups/PopupService.h"
#include "app/services/AudioManager.h"
#include "app/services/AudioSettings.h"
#include "app/startup/HomeServices.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Sprite.h"
#include "home/hub/AnimatedMission.h"
#include "home/hub/HomeSceneCode.h"
#include "home/hub/MissionTexts.h"

namespace game {

namespace {

PlayerManager* Economy() { return PlayerManager::instance.get(); }

}  // namespace

void MissionHolder::Show(const engine::Ref<engine::Text>& text, bool on) {
  if (text) text->gameObject()->SetActive(on);
}

// Takes back the raise that InitMissionHolder makes; a route that drops this call leaves the popup
// count up.
void MissionHolder::LowerHomePopupCount() { HomeServices::TogglePopupStatusBool(false); }

// Empty when either manager is missing as well as when there is no mission, so a caller that gets
// a value knows both managers exist at that moment.
std::optional<MissionInfo> MissionHolder::StoredMission() const {
  PlayerManager* economy = Economy();
  MissionManager* missions = MissionManager::i.get();
  if (!economy || !missions) return std::nullopt;
  return missions->GetMissionInfo(economy->GetCurrentMission());
}

// The text is written before the check for zero, so the frame in which time runs out still shows
// the zero time before the countdown stops. A route that starts a new mission has to set runTimer
// again.
void MissionHolder::Update() {
  if (!missionsActive || !runTimer) return;
  PlayerManager* economy = Economy();
  if (!economy) return;
  const engine::TimeSpan left = economy->GetMissionTimeRemaining();
  SetMissionTimerTextFormatted(left);
  if (left.ticks <= 0) runTimer = false;
}

// Missions open on startLevel itself, and a missing economy counts as not open. The popup count
// goes up even when the widget stays hidden, so the lowering at the end of the visit does not
// depend on missionsActive.
void MissionHolder::InitMissionHolder() {
  PlayerManager* economy = Economy();
  missionsActive = economy && economy->Data().CurrentLevel() >= MissionManager::startLevel;
  gameObject()->SetActive(missionsActive);
  HomeServices::TogglePopupStatusBool(true);
}

void MissionHolder::SetupSlider(bool setupAnimation, bool delayGuiUpdates, bool delaySliderMaxValueOnly) {
  if (!missionsActive) return;
  // Read afresh on each call, so a call made after GetNewMission draws the new mission and not the
  // one just finished.
  missionInfo = StoredMission();
  if (!missionInfo || !progressSlider) return;
  // A goal of 10 gives 10 * 25 = 250 bar units.
  const float maximum = static_cast<float>(sliderFillDivisions) * static_cast<float>(missionInfo->GoalValue);
  // With both flags set the old maximum stays for now, so a full bar still looks full until the
  // new card lands and the listener below changes maximum, value and text together.
  if (!setupAnimation || !delaySliderMaxValueOnly) SetProgressSliderMaxValue(maximum);
  if (setupAnimation) {
    AnimatedMission* anim = animatedMission.get();
    if (delayGuiUpdates && anim) {
      // A new mission's bar empties when its goal card has landed.
      engine::Ref<MissionHolder> self(this);
      // The goal is copied because missionInfo may hold another mission, or none, by the time the
      // event fires. The holder is reached through a Ref for a like reason: it may be gone by
      // then.
      const int goal = missionInfo->GoalValue;
      anim->OnNewMissionAnimationComplete.AddListener([self, maximum, goal] {
        MissionHolder* holder = self.get();
        if (!holder) return;
        holder->SetProgressSliderMaxValue(maximum);
        holder->SetProgressSliderValue(0);
        holder->SetProgressText(0, goal);
      });
    } else if (delayGuiUpdates) {
      SetProgressSliderMaxValue(maximum);
      SetProgressSliderValue(0);
      SetProgressText(0, missionInfo->GoalValue);
    } else {
      // Starts the bar where it stood before the last level. With progress 6 and a gain of 2,
      // before is 4 and the bar is set to 4 * 25 = 100, which leaves the gain for FillBy to
      // animate. A gain larger than the progress is held at 0.
      const int before = Economy()->GetMissionProgress() -
                         (MissionManager::i ? MissionManager::i->GetNewGoalProgress(false) : 0);
      SetProgressSliderValue(static_cast<float>(sliderFillDivisions * std::max(0, before)));
      UpdateProgressText(true);
    }
  }
  UpdateGui(setupAnimation, delayGuiUpdates);
}

// Loads both pictures now and lets the listeners carry them, so a later change of missionInfo
// cannot swap the picture that a waiting animation shows. It draws from missionInfo, so
// SetupSlider has to fill that first.
void MissionHolder::UpdateGui(bool updateAnimationGUI, bool delaySpriteChange) {
  if (!missionInfo) return;
  // A picture that does not load shows as none.
  std::shared_ptr<engine::Sprite> goalSprite =
      engine::Sprite::Load(MissionTexts::GoalIconAddress(missionInfo->GoalType));
  std::shared_ptr<engine::Sprite> rewardSprite =
      engine::Sprite::Load(MissionTexts::RewardIconAddress(missionInfo->RewardType));
  AnimatedMission* anim = animatedMission.get();
  // Waiting needs an animation whose events will fire; without one the bar's icons change at once.
  const bool delayed = updateAnimationGUI && delaySpriteChange && anim;
  engine::Ref<MissionHolder> self(this);
  auto setBarGoal = [self, goalSprite] {
    if (MissionHolder* h = self.get())
      if (h->goalIcon) h->goalIcon->SetSprite(goalSprite);
  };
  auto setBarReward = [self, rewardSprite] {
    if (MissionHolder* h = self.get())
      if (h->rewardIcon) h->rewardIcon->SetSprite(rewardSprite);
  };
  engine::Ref<AnimatedMission> animRef(anim);
  auto setRewardCard = [animRef, rewardSprite] {
    if (AnimatedMission* a = animRef.get()) a->SetRewardGOSprite(rewardSprite);
  };
  if (delayed)
    anim->OnNewMissionAnimationComplete.AddListener(setBarGoal);
  else
    setBarGoal();
  // The goal card takes its picture straight away even when the bar waits, because the card has to
  // show the new goal while it flies to the bar.
  if (updateAnimationGUI && anim) anim->SetGoalGOSprite(goalSprite);
  if (delayed) {
    anim->OnMissionCompleteAnimationComplete.AddListener([setBarReward, setRewardCard] {
      setBarReward();
      setRewardCard();
    });
  } else {
    UpdateProgressText(true);
    setBarReward();
  }
  if (updateAnimationGUI && anim) {
    anim->OnNewMissionAnimationStart.AddListener([self, setRewardCard] {
      setRewardCard();
      if (MissionHolder* h = self.get()) h->UpdateRewardExpireText();
    });
    // The bar's reward icon is set at this event in the undelayed case too; setting the same
    // sprite again changes nothing.
    anim->OnNewMissionAnimationPart1Complete.AddListener(setBarReward);
    anim->OnMissionCompleteAnimationStart.AddListener(setRewardCard);
  }
  if (!delayed) UpdateRewardExpireText();
}

// Returns without calling onComplete when there is nothing to animate, so a caller that waits for
// the callback must check the same conditions first, as FillBy does. Both tween callbacks share
// the done flag, which lets only one of them finish the fill.
void MissionHolder::AddAmountAndAnimate(float amount, std::function<void(bool)> onComplete) {
  if (amount == 0 || !missionsActive || !progressSlider) return;
  if (AudioManager* audio = AudioManager::i.get())
    fillSoundId_ = audio->PlayAudio(AudioSettings("barFilling", 0.8f, 0, true, ""));
  const float from = progressSlider->value();
  // The end is capped at the maximum. With the bar at 75 of 100 and an amount of 50, it runs to
  // 100 and not to 125.
  const float to = std::min(from + amount, progressSlider->maxValue);
  engine::Ref<MissionHolder> self(this);
  auto done = std::make_shared<bool>(false);
  // Copied into both tween callbacks, so the looping sound is stopped whether the bar fills up or
  // the time runs out. The id goes back to 0 once its sound has been stopped.
  auto stopSound = [self] {
    if (!self) return;
    if (AudioManager* audio = AudioManager::i.get()) audio->StopAudio(self->fillSoundId_);
    self->fillSoundId_ = 0;
  };
  engine::TweenHandle tween = engine::Tweens::Value(gameObject(), from, to, kFillSeconds);
  sliderAnimationId = tween.id();
  tween.SetOnUpdate([self, done, stopSound, onComplete](float value) {
    MissionHolder* holder = self.get();
    if (!holder || *done || !holder->progressSlider) return;
    holder->progressSlider->SetValue(value);
    holder->UpdateProgressText(true);
    // Reaching the maximum ends the fill early: done is set before the cancel and the callback, so
    // a completion that still arrives does nothing.
    if (value >= holder->progressSlider->maxValue) {
      *done = true;
      stopSound();
      engine::Tweens::Cancel(holder->sliderAnimationId);
      // The text is written from the maximum, so it reads goal over goal: 250 / 25 gives "10/10".
      const int goal = static_cast<int>(holder->progressSlider->maxValue) / holder->sliderFillDivisions;
      holder->SetProgressText(goal, goal);
      if (onComplete) onComplete(true);
    }
  });
  tween.SetOnComplete([self, done, stopSound, onComplete] {
    MissionHolder* holder = self.get();
    if (!holder || *done) return;
    *done = true;
    stopSound();
    holder->UpdateProgressText(true);
    // Reports false only for a bar that stopped short; a full bar has already been reported by the
    // update callback.
    if (holder->progressSlider && holder->progressSlider->value() < holder->progressSlider->maxValue &&
        onComplete)
      onComplete(false);
  });
}

// Starts as finished when the fill would do nothing, since AddAmountAndAnimate gives no callback
// then. If the frame limit ends the wait, full keeps the value its owner gave it.
engine::Routine MissionHolder::FillBy(int gain, std::shared_ptr<bool> full) {
  // Shared with the fill's callback, which may outlive this routine.
  auto finished = std::make_shared<bool>(gain <= 0 || !missionsActive || !progressSlider);
  AddAmountAndAnimate(static_cast<float>(sliderFillDivisions * gain), [finished, full](bool reached) {
    *finished = true;
    if (full) *full = reached;
  });
  // The fill ends within its time; the frame limit only guards one that could not start.
  for (int frames = 0; !*finished && frames < 600; ++frames) co_await engine::NextFrame{};
}

// Call this before starting the animation: the flag only sees firings that come after the listener
// is added, and one missed firing would leave Await waiting. Without an animation the flag starts
// raised, so the routes run on without pausing.
std::shared_ptr<bool> MissionHolder::Next(OnceEvent AnimatedMission::*event) {
  AnimatedMission* anim = animatedMission.get();
  auto flag = std::make_shared<bool>(anim == nullptr);
  if (anim) (anim->*event).AddListener([flag] { *flag = true; });
  return flag;
}

// The predicate holds its own share of the flag, so the flag lives as long as the wait does.
engine::Routine MissionHolder::Await(std::shared_ptr<bool> flag) {
  const std::function<bool()> raised = [flag] { return *flag; };
  co_await engine::WaitUntil{raised};
}

void MissionHolder::EndOfVisit() {
  LowerHomePopupCount();
  if (HomeSceneCode* home = HomeSceneCode::i.get()) home->ShowStarterPopupAfterMission();
}

engine::Routine MissionHolder::HandleMissionAnimated() {
  MissionManager* missions = MissionManager::i.get();
  PlayerManager* economy = Economy();
  // A copy taken before anything changes. The complete and expired routes still need the old
  // mission's ID, reward and goal after the managers have moved on to the next one.
  const std::optional<MissionInfo> mi = StoredMission();
  AnimatedMission* anim = animatedMission.get();
  // Past this block both managers are known to be set, because StoredMission gives nothing when
  // one is missing.
  if (!mi) {
    // There is no earlier mission here, so -1 goes where the later routes pass the old mission's
    // ID. If none is given, the widget is hidden and the visit ends.
    std::optional<MissionInfo> first = missions && economy ? missions->GetNewMission(-1) : std::nullopt;
    if (!first) {
      gameObject()->SetActive(false);
      EndOfVisit();
      co_return;
    }
    InitMissionHolder();
    if (anim) anim->ToggleBarRewardExpireCG(false);
    SetupSlider(true, true, false);
    std::shared_ptr<bool> introduced = Next(&AnimatedMission::OnNewMissionAnimationComplete);
    if (anim) anim->StartCoroutine(anim->AnimateNewMission(true, true, 1.f));
    TurnOnMissionTimer(false);
    co_await Await(introduced);
    LowerHomePopupCount();
    TurnOnProgressText();
    runTimer = true;
    if (HomeSceneCode* home = HomeSceneCode::i.get()) home->ShowStarterPopupAfterMission();
    co_return;
  }
  const int progress = economy->GetMissionProgress();
  // A deadline equal to the present moment still counts as running. Expiry is not decided here
  // alone: a met goal is tested next, so a mission finished in time for its goal is paid even if
  // its deadline has since passed.
  if (progress < mi->GoalValue && economy->GetMissionExpirationDateTime() >= engine::Clock::Now()) {
    // Running: the bar shows the progress before the last level, then fills by its gain.
    InitMissionHolder();
    SetupSlider(true, false, false);
    TurnOnGoalSprite();
    TurnOnRewardSprite();
    TurnOnMissionTimer(false);
    runTimer = true;
    const int gain = missions->GetNewGoalProgress(true);
    if (gain <= 0) {
      SetupSlider(true, false, false);
      EndOfVisit();
      co_return;
    }
    SetupSlider(true, true, false);
    // The bar waits for the gain's card to land before it fills, so the flag is taken before the
    // routine starts.
    std::shared_ptr<bool> landed = Next(&AnimatedMission::OnStartGoalProgress);
    if (anim) anim->StartCoroutine(anim->AnimateProgressGained(gain, 0.75f, true, false));
    co_await Await(landed);
    co_await FillBy(gain, nullptr);
    if (AnimatedMission* a = animatedMission.get()) a->ActivateTapOverlay(false);
    EndOfVisit();
    co_return;
  }
  if (progress >= mi->GoalValue) {
    missions->SendMissionEndEvent(*mi, true);
    InitMissionHolder();
    SetupSlider(true, false, false);
    TurnOnGoalSprite();
    TurnOnRewardSprite();
    // Stopped before the complete text is set, or the next Update would write the countdown over
    // it.
    runTimer = false;
    TurnOnMissionTimer(true);
    const int gain = missions->GetNewGoalProgress(true);
    if (gain > 0) {
      std::shared_ptr<bool> landed = Next(&AnimatedMission::OnStartGoalProgress);
      if (anim) anim->StartCoroutine(anim->AnimateProgressGained(gain, 0.75f, true, false));
      co_await Await(landed);
      co_await FillBy(gain, nullptr);
    } else {
      // The level's gain was lost (the app closed between the win and this screen): the bar
      // shows the mission done and it pays now, so it is never left unpaid on "Complete!".
      SetProgressSliderValue(progressSlider ? progressSlider->maxValue : 0);
      SetProgressText(mi->GoalValue, mi->GoalValue);
    }
    // Fetched again because the waits above let frames pass, in which the managers or the
    // animation may have gone away.
    economy = Economy();
    missions = MissionManager::i.get();
    anim = animatedMission.get();
    if (!economy || !missions) co_return;
    if (anim)
      anim->AnimateMissionComplete2(anim->ReturnTranslateToTarget(static_cast<int>(mi->RewardType)), false);
    economy->AddNewMissionReward(mi->RewardType, *mi);
    missions->GetNewMission(mi->ID);
    // Attached before the new mission's set-up adds its own, so the card leaves the bar first.
    std::shared_ptr<bool> collected = Next(&AnimatedMission::OnMissionCompleteAnimationComplete);
    // All three flags hold back the bar's maximum, value and goal icon until the new card lands,
    // so the finished mission stays on show while its reward is collected.
    SetupSlider(true, true, true);
    co_await Await(collected);
    std::shared_ptr<bool> introduced = Next(&AnimatedMission::OnNewMissionAnimationComplete);
    if (AnimatedMission* a = animatedMission.get())
      a->StartCoroutine(a->AnimateNewMission(true, false, 0.5f));
    co_await Await(introduced);
    TurnOnRewardSprite();
    TurnOnMissionTimer(false);
    runTimer = true;
    EndOfVisit();
    co_return;
  }
  // Expired: no reward, the next mission in its place.
  InitMissionHolder();
  // Without the animation flag this sets the maximum and icons at once and adds no listeners, so
  // the expired mission is what shows while its successor is fetched.
  SetupSlider(false, false, true);
  runTimer = false;
  SetMissionTimerTextFormatted(engine::TimeSpan());
  TurnOnMissionTimer(false);
  UpdateRewardExpireText();
  missions->SendMissionEndEvent(*mi, false);
  missions->ClearLevelMissionProgress();
  missions->GetNewMission(mi->ID);
  std::shared_ptr<bool> introduced = Next(&AnimatedMission::OnNewMissionAnimationComplete);
  if (anim) anim->StartCoroutine(anim->AnimateNewMission(true, true, 0.5f));
  co_await engine::WaitForSeconds{0.25f};
  // Comes after GetNewMission, so this second set-up reads the replacement. The introduced flag
  // was taken before the short wait, so a firing during it is not lost.
  SetupSlider(true, true, true);
  if (AnimatedMission* a = animatedMission.get()) {
    engine::Ref<MissionHolder> self(this);
    a->OnNewMissionAnimationStart.AddListener([self] {
      MissionHolder* holder = self.get();
      AnimatedMission* card = holder ? holder->animatedMission.get() : nullptr;
      if (!card) return;
      if (holder->rewardIcon) card->SetRewardGOSprite(holder->rewardIcon->sprite());
      holder->UpdateRewardExpireText();
    });
  }
  TurnOnMissionTimer(false);
  TurnOnRewardSpriteOnly();
  TurnOnGoalSprite();
  co_await Await(introduced);
  TurnOnProgressText();
  runTimer = true;
  EndOfVisit();
}

// Does nothing while missionInfo is empty, as it is until SetupSlider has read a mission.
void MissionHolder::TapMissionInstructionsButton() {
  if (!missionInfo) return;
  PopupService::ShowPopup("Travel Itinerary", MissionTexts::Instructions(*missionInfo), "OK", nullptr);
}

void MissionHolder::TurnOnGoalSprite() {
  if (goalIcon) goalIcon->gameObject()->SetActive(true);
  TurnOnProgressText();
}

void MissionHolder::TurnOnRewardSpriteOnly() {
  if (rewardIcon) rewardIcon->gameObject()->SetActive(true);
}

void MissionHolder::TurnOnRewardSprite() {
  TurnOnRewardSpriteOnly();
  TurnOnExpireText();
}

void MissionHolder::TurnOnExpireText() {
  Show(rewardExpireText, true);
  UpdateRewardExpireText();
}

// With isComplete false only the visibility changes and the text is left to Update. With true the
// text stays only while runTimer is off.
void MissionHolder::TurnOnMissionTimer(bool isComplete) {
  Show(missionExpireText, true);
  if (isComplete && missionExpireText) missionExpireText->SetText("<align=\"center\">" + missionCompleteText);
}

void MissionHolder::UpdateRewardExpireText() {
  if (rewardExpireText) rewardExpireText->SetText(GetRewardExpireString());
}

std::string MissionHolder::GetRewardExpireString() const {
  return missionInfo ? MissionTexts::RewardExpireText(missionInfo->RewardValue) : std::string();
}

void MissionHolder::SetMissionTimerTextFormatted(engine::TimeSpan left) {
  if (missionExpireText) missionExpireText->SetText(MissionTexts::TimerText(left));
}

// Gradual mode turns bar units back into goal units, and whole-number division counts a goal only
// once it is fully reached: 112 of 250 units shows "4/10", as 112 / 25 is 4.
void MissionHolder::UpdateProgressText(bool doGradual) {
  if (!progressSlider) return;
  const int value = static_cast<int>(std::floor(progressSlider->value()));
  const int maximum = static_cast<int>(std::floor(progressSlider->maxValue));
  if (doGradual)
    SetProgressText(value / sliderFillDivisions, maximum / sliderFillDivisions);
  else
    SetProgressText(value, maximum);
}

void MissionHolder::SetProgressText(int done, int goal) {
  if (progressText) progressText->SetText(std::to_string(done) + "/" + std::to_string(goal));
}

void MissionHolder::SetMissionTimerText(const std::string& text) {
  if (missionExpireText) missionExpireText->SetText(text);
}

// Rounds down to whole bar units. The fill tween sets the slider directly instead, so its movement
// keeps the fractions.
void MissionHolder::SetProgressSliderValue(float value) {
  if (progressSlider) progressSlider->SetValue(std::floor(value));
}

// A goal of 0 gives a maximum of 1, which UpdateProgressText still shows as "0/0" because 1 / 25
// is 0.
void MissionHolder::SetProgressSliderMaxValue(float value) {
  // Never 0: an empty goal still draws an empty bar.
  if (progressSlider) progressSlider->maxValue = std::max(1.f, std::floor(value));
}

}  // namespace game
