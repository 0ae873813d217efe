#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/media/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

class AlphaTween;
class MissionHolder;
class ScaleTweenSO;
class TranslateToTween;
class TranslateTween;

// Handlers that run once: firing runs every handler added so far, after forgetting them, so a
// handler that adds another lands in the next firing.
class OnceEvent {
 public:
  void AddListener(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  void RemoveAllListeners() { handlers_.clear(); }
  std::size_t Count() const { return handlers_.size(); }
  void Invoke();

 private:
  std::vector<std::function<void()>> handlers_;
};

// The mission card animations over the home's mission widget: a new mission's reward and goal
// cards grow in the middle of the screen and fly onto the bar; a level's progress flies in as a
// +n goal card; a completed mission's reward bursts to the centre, waits for a tap and flies to
// the header heart or the play button. The motion is in the tween components on the cards (in
// component order); the code keeps the steps' order, waits, sounds and events.
class AnimatedMission : public engine::Behaviour {
 public:
  // Builds the overlay's objects on the home canvas, over the widget, with its tweens, paths and
  // particles; the heart and the play button are where a completed reward flies.
  static AnimatedMission* Build(engine::GameObject* canvas, MissionHolder* holder,
                                engine::GameObject* heartIcon, engine::GameObject* playButton);

  OnceEvent OnNewMissionAnimationStart;
  OnceEvent OnNewMissionAnimationPart1Complete;
  OnceEvent OnNewMissionAnimationComplete;
  OnceEvent OnStartGoalProgress;
  OnceEvent OnProgressGainedAnimationComplete;
  OnceEvent OnMissionCompleteAnimationStart;
  OnceEvent OnMissionCompleteAnimationComplete;

  engine::Ref<engine::GameObject> bgGO;
  engine::Ref<engine::GameObject> goalGO;
  engine::Ref<engine::GameObject> rewardGO;
  engine::Ref<engine::GameObject> barGoalGO;
  engine::Ref<engine::GameObject> barRewardGO;
  engine::Ref<engine::GameObject> headerHeartGO;
  engine::Ref<engine::GameObject> playButtonGO;
  engine::Ref<engine::Text> goalProgressCount;
  engine::Ref<engine::Text> rewardExpireTime;
  engine::Ref<engine::Transform> heartIconRT;
  engine::Ref<engine::Transform> playButtonRT;
  engine::Ref<engine::CanvasGroup> barRewardExpireCG;
  engine::Ref<engine::Button> tapOverlay;
  engine::Ref<engine::ParticleSystem> barGoalParticles;
  engine::Ref<engine::ParticleSystem> barRewardParticles;
  engine::Ref<engine::ParticleSystem> goalParticles;
  engine::Ref<engine::ParticleSystem> rewardParticles;
  engine::Ref<engine::ParticleSystem> rewardCompleteParticles;
  engine::Ref<engine::GameObject> goalFlyTargets;
  engine::Ref<engine::GameObject> rewardFlyTargets;
  engine::Ref<engine::GameObject> rewardCompleteFlyTargets;
  bool useChildIconAsTarget = true;
  engine::Ref<MissionHolder> missionHolder;

  float flyToTargetDelay = 0.75f;
  float textFadeOutDelay = 0.2f;
  float rewardThenGoalDelay = 0.5f;
  bool isRewardTargetHeart = true;
  int missionHolderInitialSortingOrder = -1;
  engine::Vector2 rewardGOInitialPivot{0.5f, 0.5f};
  engine::Vector3 rewardGOInitialScale{1, 1, 1};
  engine::Vector3 rewardGOInitialPosition{};
  engine::Vector3 goalGOInitialPosition{};
  engine::Ref<engine::Transform> completedRewardTarget;

  void Start() override;
  // Finds the cards' tweens and records where they rest; once, and only with missions on.
  void SetUp();

  engine::Routine AnimateNewMission(bool showBarGoal, bool showBarReward, float delay);
  engine::Routine AnimateNewMissionPart2(float delay);
  engine::Routine AnimateProgressGained(int progress, float delay, bool doBGAlpha, bool isPart2);
  void AnimateMissionComplete2(engine::Transform* target, bool showBarRewardImage);

  void ActivateTapOverlay(bool on);
  void ToggleBarRewardExpireCG(bool on);
  void ToggleRewardExpireTime(bool on);
  void ToggleBarRewardGraphic(bool on);
  void ToggleBarGoalGraphic(bool on);
  void ToggleProgressCountText(bool on);
  void SetGoalProgressCount(int progress);
  void SetGoalGOSprite(std::shared_ptr<engine::Sprite> sprite);
  void SetRewardGOSprite(std::shared_ptr<engine::Sprite> sprite);
  engine::Transform* ReturnTranslateToTarget(int rewardItemId);
  void SetCompletedRewardTarget(engine::Transform* target);
  void SetCompletedRewardPositionToBar();
  void SetMissionHolderSortingOrder(int order);
  void ResetMissionHolderSortingOrder();
  void ResetGoalPosition();
  void ResetRewardPosition();
  void ResetRewardScale();
  void SetupTapOverlay();

  void PlayBgFadeIn();
  void PlayBgFadeOut();
  void PlayGoalGrowIn();
  void PlayRewardGrowIn();
  void PlayGoalFlyToBar();
  void PlayRewardFlyToBar();
  void PlayGoalScaleUpDown();
  void PlayRewardScaleUpDown();
  void PlayGoalFadeOut();
  void PlayRewardFadeOut();
  void PlayBarGoalPulse();
  void PlayBarRewardPulse();
  void PlayBarGoalFadeOut();
  void PlayBarRewardFadeOut();
  void PlayGoalProgressCountFadeOut();
  void PlayRewardExpireTimeFadeOut();
  void PlayRewardTranslateToTarget();
  void PlayRewardCompleteFlyToCenter();
  void PlayRewardCompleteScaleUp();
  void PlayRewardCompleteVerticalSquash();
  void PlayRewardCompleteScaleDown();
  void PlayTopTextGrowIn();
  void PlayBottomTextAlphaIn();
  void PlayBottomTextAlphaOut();
  void PlayHeaderHeartPulse();
  void PlayPlayButtonPulse();
  void PlayBarGoalParticles() { PlayParticles(barGoalParticles); }
  void PlayGoalParticles() { PlayParticles(goalParticles); }
  void PlayRewardParticles() { PlayParticles(rewardParticles); }
  void PlayBarRewardParticles() { PlayParticles(barRewardParticles); }
  void PlayRewardCompleteParticles() { PlayParticles(rewardCompleteParticles); }
  void StopRewardCompleteParticles();

 private:
  struct CardTweens {
    std::vector<engine::Ref<ScaleTweenSO>> scales;
    std::vector<engine::Ref<TranslateTween>> moves;
    engine::Ref<AlphaTween> fade;
    engine::Ref<TranslateToTween> toTarget;
  };
  struct BarTweens {
    engine::Ref<ScaleTweenSO> pulse;
    engine::Ref<AlphaTween> fade;
  };
  static CardTweens FindCardTweens(engine::GameObject* card);
  static BarTweens FindBarTweens(engine::GameObject* bar);
  static void PlayParticles(const engine::Ref<engine::ParticleSystem>& particles);
  static void Sound(const char* clip, float delay = 0);
  static void SetGroupsAlpha(engine::GameObject* object, float alpha);
  static ScaleTweenSO* Scale(const CardTweens& card, std::size_t n);
  // Where a card lands on the bar: the icon under the target, or the target itself.
  engine::Vector3 BarPosition(engine::GameObject* bar) const;
  engine::Routine FixPaths();
  engine::Routine FadeRewardBadgeAfter(float seconds);
  engine::Routine FadeProgressCountAfter(float seconds);
  void OnRewardCompleteTapped();

  CardTweens goal_, reward_;
  BarTweens barGoal_, barReward_;
  engine::Ref<ScaleTweenSO> heartPulse_, playPulse_, topTextGrow_;
  engine::Ref<AlphaTween> bgIn_, bgOut_, bottomIn_, bottomOut_, countFade_, badgeFade_;
  engine::Ref<engine::GameObject> bottomText_;
  engine::Ref<engine::Canvas> holderCanvas_;
  engine::Ref<engine::CanvasGroup> holderGroup_;
  bool holderOverrideSorting_ = false;
  bool setUp_ = false;
};

}  // namespace game
