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
#include "home/hub/MissionTexts.h"

namespace game {

namespace {

PlayerManager* Economy() { return PlayerManager::instance.get(); }

void SetIcon(const engine::Ref<engine::Image>& image, const std::string& address) {
  // A picture that does not load shows as none.
  if (image) image->SetSprite(engine::Sprite::Load(address));
}

}  // namespace

void MissionHolder::Show(const engine::Ref<engine::Text>& text, bool on) {
  if (text) text->gameObject()->SetActive(on);
}

void MissionHolder::LowerHomePopupCount() { HomeServices::TogglePopupStatusBool(false); }

std::optional<MissionInfo> MissionHolder::StoredMission() const {
  PlayerManager* economy = Economy();
  MissionManager* missions = MissionManager::i.get();
  if (!economy || !missions) return std::nullopt;
  return missions->GetMissionInfo(economy->GetCurrentMission());
}

void MissionHolder::Update() {
  if (!missionsActive || !runTimer) return;
  PlayerManager* economy = Economy();
  if (!economy) return;
  const engine::TimeSpan left = economy->GetMissionTimeRemaining();
  SetMissionTimerTextFormatted(left);
  if (left.ticks <= 0) runTimer = false;
}

void MissionHolder::InitMissionHolder() {
  PlayerManager* economy = Economy();
  missionsActive = economy && economy->Data().CurrentLevel() >= MissionManager::startLevel;
  gameObject()->SetActive(missionsActive);
  HomeServices::TogglePopupStatusBool(true);
}

void MissionHolder::SetupSlider(bool setupAnimation, bool delayGuiUpdates, bool delaySliderMaxValueOnly) {
  if (!missionsActive) return;
  missionInfo = StoredMission();
  if (!missionInfo || !progressSlider) return;
  const float maximum = static_cast<float>(kFillDivisions) * static_cast<float>(missionInfo->GoalValue);
  if (!setupAnimation || !delaySliderMaxValueOnly) progressSlider->maxValue = std::max(1.f, maximum);
  if (setupAnimation) {
    if (delayGuiUpdates) {
      // A new mission starts empty.
      progressSlider->SetValue(0);
      SetProgressText(0, missionInfo->GoalValue);
    } else {
      const int before = Economy()->GetMissionProgress() -
                         (MissionManager::i ? MissionManager::i->GetNewGoalProgress(false) : 0);
      progressSlider->SetValue(static_cast<float>(kFillDivisions * std::max(0, before)));
      UpdateProgressText(true);
    }
  }
  UpdateGui();
}

void MissionHolder::UpdateGui() {
  if (!missionInfo) return;
  SetIcon(goalIcon, MissionTexts::GoalIconAddress(missionInfo->GoalType));
  SetIcon(rewardIcon, MissionTexts::RewardIconAddress(missionInfo->RewardType));
  UpdateRewardExpireText();
}

void MissionHolder::AddAmountAndAnimate(float amount, std::function<void(bool)> onComplete) {
  if (amount == 0 || !missionsActive || !progressSlider) return;
  if (AudioManager* audio = AudioManager::i.get())
    fillSoundId_ = audio->PlayAudio(AudioSettings("barFilling", 0.8f, 0, true, ""));
  const float from = progressSlider->value();
  const float to = std::min(from + amount, progressSlider->maxValue);
  engine::Ref<MissionHolder> self(this);
  auto done = std::make_shared<bool>(false);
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
    if (value >= holder->progressSlider->maxValue) {
      *done = true;
      stopSound();
      engine::Tweens::Cancel(holder->sliderAnimationId);
      const int goal = static_cast<int>(holder->progressSlider->maxValue) / kFillDivisions;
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
    if (holder->progressSlider && holder->progressSlider->value() < holder->progressSlider->maxValue &&
        onComplete)
      onComplete(false);
  });
}

engine::Routine MissionHolder::FillBy(int gain) {
  // Shared with the fill's callback, which may outlive this routine.
  auto finished = std::make_shared<bool>(false);
  AddAmountAndAnimate(static_cast<float>(kFillDivisions * gain), [finished](bool) { *finished = true; });
  // The fill ends within its time; the frame limit only guards one that could not start.
  for (int frames = 0; !*finished && frames < 600; ++frames) co_await engine::NextFrame{};
}

engine::Routine MissionHolder::HandleMissionAnimated() {
  MissionManager* missions = MissionManager::i.get();
  PlayerManager* economy = Economy();
  const std::optional<MissionInfo> mi = StoredMission();
  if (!mi) {
    std::optional<MissionInfo> first = missions && economy ? missions->GetNewMission(-1) : std::nullopt;
    if (!first) {
      gameObject()->SetActive(false);
      LowerHomePopupCount();
      co_return;
    }
    InitMissionHolder();
    SetupSlider(true, true, false);
    TurnOnGoalSprite();
    TurnOnRewardSprite();
    co_await engine::WaitForSeconds{1.f};
    TurnOnMissionTimer(false);
    runTimer = true;
    LowerHomePopupCount();
    co_return;
  }
  const int progress = economy->GetMissionProgress();
  if (progress < mi->GoalValue && economy->GetMissionExpirationDateTime() >= engine::Clock::Now()) {
    // Running: the bar shows the progress before the last level, then fills by its gain.
    InitMissionHolder();
    SetupSlider(true, false, false);
    TurnOnGoalSprite();
    TurnOnRewardSprite();
    TurnOnMissionTimer(false);
    runTimer = true;
    const int gain = missions->GetNewGoalProgress(true);
    if (gain > 0) {
      co_await engine::WaitForSeconds{0.75f};
      co_await FillBy(gain);
    }
    LowerHomePopupCount();
    co_return;
  }
  if (progress >= mi->GoalValue) {
    missions->SendMissionEndEvent(*mi, true);
    InitMissionHolder();
    SetupSlider(true, false, false);
    TurnOnGoalSprite();
    TurnOnRewardSprite();
    runTimer = false;
    TurnOnMissionTimer(true);
    const int gain = missions->GetNewGoalProgress(true);
    if (gain > 0) {
      co_await engine::WaitForSeconds{0.75f};
      co_await FillBy(gain);
    }
    economy = Economy();
    missions = MissionManager::i.get();
    if (!economy || !missions) co_return;
    // Paid even when the level's gain was lost (the app closed between the win and this
    // screen): a completed mission is never left unpaid and stuck on "Complete!".
    economy->AddNewMissionReward(mi->RewardType, *mi);
    missions->GetNewMission(mi->ID);
    co_await engine::WaitForSeconds{0.5f};
    StartNewMissionDisplay();
    LowerHomePopupCount();
    co_return;
  }
  // Expired: no reward, the next mission in its place.
  InitMissionHolder();
  SetupSlider(false, false, true);
  runTimer = false;
  SetMissionTimerTextFormatted(engine::TimeSpan());
  TurnOnMissionTimer(false);
  UpdateRewardExpireText();
  missions->SendMissionEndEvent(*mi, false);
  missions->ClearLevelMissionProgress();
  missions->GetNewMission(mi->ID);
  co_await engine::WaitForSeconds{0.75f};
  StartNewMissionDisplay();
  LowerHomePopupCount();
}

void MissionHolder::StartNewMissionDisplay() {
  SetupSlider(true, true, true);
  TurnOnGoalSprite();
  TurnOnRewardSprite();
  TurnOnMissionTimer(false);
  runTimer = true;
}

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

void MissionHolder::TurnOnMissionTimer(bool isComplete) {
  Show(missionExpireText, true);
  if (isComplete && missionExpireText) missionExpireText->SetText("<align=\"center\">" + missionCompleteText);
}

void MissionHolder::UpdateRewardExpireText() {
  if (rewardExpireText && missionInfo)
    rewardExpireText->SetText(MissionTexts::RewardExpireText(missionInfo->RewardValue));
}

void MissionHolder::SetMissionTimerTextFormatted(engine::TimeSpan left) {
  if (missionExpireText) missionExpireText->SetText(MissionTexts::TimerText(left));
}

void MissionHolder::UpdateProgressText(bool doGradual) {
  if (!progressSlider) return;
  const int value = static_cast<int>(std::floor(progressSlider->value()));
  const int maximum = static_cast<int>(std::floor(progressSlider->maxValue));
  if (doGradual)
    SetProgressText(value / kFillDivisions, maximum / kFillDivisions);
  else
    SetProgressText(value, maximum);
}

void MissionHolder::SetProgressText(int done, int goal) {
  if (progressText) progressText->SetText(std::to_string(done) + "/" + std::to_string(goal));
}

}  // namespace game
