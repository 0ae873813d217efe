#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/suitcase/AnimatedSliderSuitcase.h"
#include "home/travel/ChapterProgress.h"
#include "home/travel/Reward.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/XYTranslateTween.h"

namespace game {

// The home screen's travel bar: the current chapter as a slider with an airplane, a mark per
// level, a banner counting down to the next flight or reward, and the reward of the level just
// finished, found when the bar is set up and granted once.
class TravelProgressBar : public engine::Behaviour {
 public:
  // Set by the scene.
  engine::Ref<engine::Slider> planeSlider;
  engine::Ref<engine::GameObject> planeHolder;
  // Unpacks a granted reward from the mark it was earned at. Without it the coin counters just
  // show the new total and a new location is announced at once.
  engine::Ref<AnimatedSliderSuitcase> animatedSliderSuitcase;
  engine::Ref<engine::GameObject> progressBackground;
  engine::Ref<engine::GameObject> nextLevelBannerShineGo;
  // On the banner's object; it moves the shine.
  engine::Ref<XYTranslateTween> nextLevelBannerShine;
  engine::Ref<engine::Text> planeText;
  // The marks' builders: each makes one mark, with its ProgressCheckpoint, under the parent.
  std::function<engine::GameObject*(engine::GameObject* parent)> checkpointTemplate;
  std::function<engine::GameObject*(engine::GameObject* parent)> endPointTemplate;
  engine::Ref<engine::GameObject> checkpointHolder;

  // State.
  float originalShineMagnitude = 0;
  std::vector<engine::Ref<engine::GameObject>> checkpointDots;
  std::optional<WaitingReward> rewardAndUpgradeWaiting;
  std::optional<std::vector<Reward>> cachedRewards;
  float subBarWidth = 0;

  void Start() override;

  void InitialSliderValuesSetup() { drawCheckpoints(); }
  // Redraws the marks, fills the bar, writes the banner and looks up the waiting reward.
  void SetupSlider();
  // Grants the waiting reward, if any.
  void GrantRewardsFlow();
  bool IsRewardWaiting() const { return rewardAndUpgradeWaiting.has_value(); }
  int GetSegmentPlayerIsOn() const { return ChapterProgress::Current().SegmentPlayerIsOn(); }
  bool AreWeGoingToNewLocation() const { return ChapterProgress::Current().IsLastChapterLevelComplete(); }
  // The banner once the level-complete celebration has moved the bar on.
  std::string BannerTextDuringAnimation() const;
  void SetProgressBarValue(int value);
  void SetBannerText(const std::string& text);

  // The banner's celebration pieces.
  void PlayNextLevelTextPulse(std::function<void()> start, std::function<void()> complete);
  void PlayNextLevelBannerPulse(std::function<void()> start, std::function<void()> complete);
  void PlayNextLevelBannerShine(std::function<void()> start, std::function<void()> complete);
  void BannerShineComplete();
  void SetBannerToNormalState();
  engine::Vector3 GetBannerPosition() const;
  engine::GameObject* Banner() const;

  // The remote list of end-of-chapter rewards, read once per bar.
  const std::vector<Reward>& rewardList();
  AnimatedSliderSuitcase* GetAnimatedSliderSuitcase() const { return animatedSliderSuitcase.get(); }

 private:
  void setWidthManually();
  void drawCheckpoints();
  void GrantRewardIfAble();
  engine::Routine GrantRewards();
  void GrantStep();
  ScaleTweenSO* BannerPulse() const;
  ScaleTweenSO* TextPulse() const;
};

}  // namespace game
