#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/services/AudioSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "home/suitcase/BonusRewardSequence.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/XYTranslateTween.h"
#include "tween/sequences/TweenSequenceBase.h"

namespace game {

// The store's suitcase row in motion: the closed suitcase hops (two hops, a rest, again)
// until the player taps the row; the tap grants, and once the suitcase has landed it
// squishes, shakes and bursts open; the reward fades in and slides right as the suitcase
// slides left. Then the box makes way for the bonus box (after the free suitcase) or the row
// shrinks away (after the bonus one). Each motion is a tween component of the row's objects,
// taken by kind and position; each shadow follows its object shadowDelay later.
class DailyRewardSequence : public TweenSequenceBase {
 public:
  using Action = std::function<void()>;

  Action OnTappedDailyReward;
  Action OnDailyRewardAnimationComplete;

  engine::Ref<ScaleTweenSO> suitcasePreJumpSquish1, suitcaseShadowPreJumpSquish1;
  engine::Ref<XYTranslateTween> suitcaseJumpUp1;
  engine::Ref<ScaleTweenSO> suitcaseShadowJumpUp1;
  engine::Ref<RotateTweenSO> suitcaseMidairRotate1;
  engine::Ref<XYTranslateTween> suitcaseFallDown1;
  engine::Ref<ScaleTweenSO> suitcaseShadowFallDown1;
  engine::Ref<ScaleTweenSO> suitcasePostLandSquish1, suitcaseShadowPostLandSquish1;
  engine::Ref<ScaleTweenSO> suitcasePreJumpSquish2, suitcaseShadowPreJumpSquish2;
  engine::Ref<XYTranslateTween> suitcaseJumpUp2;
  engine::Ref<ScaleTweenSO> suitcaseShadowJumpUp2;
  engine::Ref<RotateTweenSO> suitcaseMidairRotate2;
  engine::Ref<XYTranslateTween> suitcaseFallDown2;
  engine::Ref<ScaleTweenSO> suitcaseShadowFallDown2;
  engine::Ref<ScaleTweenSO> suitcasePostLandSquish2, suitcaseShadowPostLandSquish2;
  engine::Ref<ScaleTweenSO> suitcasePreBurstSquish, suitcaseShadowPreBurstSquish;
  engine::Ref<XYTranslateTween> suitcasePreBurstHorizontalVibrate, suitcaseShadowPreBurstHorizontalVibrate;
  engine::Ref<AlphaTween> rewardFadeIn, rewardShadowFadeIn;
  engine::Ref<XYTranslateTween> suitcaseMoveLeft, suitcaseShadowMoveLeft;
  engine::Ref<XYTranslateTween> rewardMoveRight, rewardShadowMoveRight;
  engine::Ref<RotateTweenSO> suitcaseWobbleInertia;
  engine::Ref<RotateTweenSO> rewardWobbleInertia;
  engine::Ref<XYTranslateTween> storeBoxSlideRight;
  engine::Ref<AlphaTween> storeBoxFadeOut;
  engine::Ref<ScaleTweenSO> layoutElementVerticalScaleDown;

  engine::Ref<engine::GameObject> backBlockerGO, clickBlockerGO;
  engine::Ref<engine::GameObject> suitcaseGO, rewardGO, storeBoxGO, layoutElementGO, suitcaseShadowGO,
      rewardShadowGO;
  engine::Ref<engine::CanvasGroup> suitcaseFrontClosedCG, suitcaseFrontOpenedCG;
  float delayBeforeStart = 0;
  float delayBetweenJump = 0;
  float delayBetweenLoop = 0;
  float delayBeforeSuitcaseOpen = 0;
  float delayBeforeStoreBoxRemoval = 0;
  AudioSettings sound1a, sound1b, sound2a, sound2b, sound3a, sound3b, sound4a, sound4b;
  float shadowDelay = 0.1f;
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Button> dailyRewardButton;
  bool isGrounded = false;
  bool isTapped = false;
  bool replaceWithBonusRewardBox = true;

  BonusRewardSequence* GetBonusRewardSequence() const { return bonus_.get(); }

  void Start() override;
  void Reset() override;
  // The free suitcase: shows the reward's picture and count, and hops until tapped.
  void Play(std::shared_ptr<engine::Sprite> rewardSprite, const std::string& rewardString);
  // The bonus suitcase, once its video was watched: the row starts again in the bonus look
  // and ends by shrinking away.
  void PlayBonus(std::shared_ptr<engine::Sprite> bonusRewardSprite, const std::string& bonusRewardString);
  // The row's tap. In a state that grants nothing it changes nothing, so no burst ever shows
  // a reward that was not granted.
  void HasBeenTapped();
  void ToggleSuitcaseSprites(bool isOpen);

  void PlaySuitcasePreJumpSquish1(Action start, Action complete);
  void PlaySuitcaseJumpUp1(Action start, Action complete);
  void PlaySuitcaseMidairRotate1(Action start, Action complete);
  void PlaySuitcaseFallDown1(Action start, Action complete);
  void PlaySuitcasePostLandSquish1(Action start, Action complete);
  void PlaySuitcasePreJumpSquish2(Action start, Action complete);
  void PlaySuitcaseJumpUp2(Action start, Action complete);
  void PlaySuitcaseMidairRotate2(Action start, Action complete);
  void PlaySuitcaseFallDown2(Action start, Action complete);
  void PlaySuitcasePostLandSquish2(Action start, Action complete);
  void PlaySuitcasePreBurstSquish(Action start, Action complete);
  void PlaySuitcasePreBurstHorizontalVibrate(Action start, Action complete);
  void PlayRewardFadeIn(Action start, Action complete);
  void PlaySuitcaseMoveLeft(Action start, Action complete);
  void PlayRewardMoveRight(Action start, Action complete);
  void PlaySuitcaseWobbleInertia(Action start, Action complete);
  void PlayRewardWobbleInertia(Action start, Action complete);
  void PlayStoreBoxSlideRight(Action start, Action complete);
  void PlayStoreBoxFadeOut(Action start, Action complete);
  void PlayLayoutElementVerticalScaleDown(Action start, Action complete);

 protected:
  void ComponentSetup() override;
  void TweenSetup() override;

 private:
  engine::Routine AnimateJump1(float delay);
  engine::Routine AnimateJump2(float delay);
  engine::Routine AnimateSuitcaseOpen(float delay);
  engine::Routine AnimateStoreBoxReplace(float delay);
  engine::Routine AnimateStoreBoxRemoval(float delay);
  engine::Routine TweenDelayer(engine::Ref<TweenBase> shadow);
  engine::Routine NextFrameThen(Action action);
  // One step: the tween with its two actions, and its shadow shadowDelay later.
  void Step(TweenBase* tween, TweenBase* shadow, Action start, Action complete);
  void Burst();
  void StartJump(bool first, float delay);
  void StopJumps();
  BonusRewardBoxState BoxState() const;
  static void Sound(const AudioSettings& sound);

  engine::Ref<BonusRewardSequence> bonus_;
  engine::RoutineHandle jump1_, jump2_;
  std::optional<engine::ListenerHandle> tapHandler_;
};

}  // namespace game
