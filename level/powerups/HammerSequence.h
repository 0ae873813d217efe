#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Timeline.h"
#include "engine/ui/Image.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateTweenSO.h"
#include "tween/components/XYTranslateTween.h"
#include "tween/sequences/TweenSequenceBase.h"

namespace game {

class GameRow;
class GameRowTweenObject;
class LetterBox;
class LetterBoxTweenObject;

// The hammer's board animation: it pops off its place, flies to the side of the struck box,
// pulls back, swings and strikes; then the box animation (the card knocked off, or the card
// jumping while a lock pops away) runs beside the hammer's lift-up and shrink-out. The hammer
// is a handle and a head, each with its own turns and moves about a shared grip; for a box in
// the right half of its row it flips over and comes from the other side. The board changes
// only when the box animation ends (through the box's tween object); the end action runs
// once, after both are over and the sequence is reset.
class HammerSequence : public TweenSequenceBase {
 public:
  using Action = std::function<void()>;

  void Start() override;

  // The player picked the hammer: it waits above the board, glowing.
  void Setup();
  // The pick could not be paid: it hides again.
  void UnSetup();
  void Play(LetterBox* letterBox, Action onCompleteCallback);
  void Reset() override;
  bool IsRunning() const { return running_; }
  // A turn about the vertical axis: a half turn when inverted, none otherwise.
  static void Flip(engine::Transform* t, bool invert);

  // Scene parts.
  engine::Ref<engine::GameObject> clickBlockerGO;
  // Children: 0 the glow, 1 the handle, 2 the head, 3 the flip clip.
  engine::Ref<engine::GameObject> hammerGO;
  engine::Ref<engine::GameObject> hammerFlyTargets;
  engine::Ref<engine::GameObject> cardFallTargets;
  engine::Ref<engine::GameObject> lockJumpAwayTargets;
  engine::Ref<engine::GameObject> hammerHandleAndHeadPullBackMovementTargets;
  engine::Ref<engine::GameObject> hammerHandleAndHeadSwingDownMovementTargets;
  engine::Ref<engine::GameObject> hammerHandleAndHeadLiftUpMovementTargets;
  engine::Ref<engine::ParticleSystem> hammerGlowParticles;
  engine::Ref<engine::ParticleSystem> hammerImpactBurstParticles;
  engine::Ref<engine::ParticleSystem> hammerShrinkOutBurstParticles;
  // The falling card's own drawing order: above the rows below it, under the game's popups.
  int cardFallAltSortingOrder = 5;

  float hammerShrinkOutBurstParticlesDelay = 0.1f;
  float hammerGOStartZRotation = 20.f;
  engine::Vector2 hammerGOStartPosition{0, 520};
  engine::Vector2 hammerGOAltPivot{0.5f, 0.15f};
  engine::Vector2 hammerFlyMidRatio{1.1f, 0.9f};
  engine::Vector2 hammerFlyLastTargetOffsetMultiplier{1.45f, -0.2f};
  engine::Vector2 hammerFlyLastTargetOvershootMultiplier{1.45f, -0.25f};
  engine::Vector2 hammerHeadImpactAltPivot{0.99f, 0.5f};
  engine::Vector2 cardFallOffset{260, -700};

  // The hammer's tweens, found on its objects at the first frame.
  engine::Ref<AlphaTween> hammerGlowFadeOut;
  engine::Ref<ScaleTweenSO> hammerPopOff, hammerFlyGrowShrink, hammerPullBackGrow, hammerSwingDownShrink,
      hammerLiftUpGrow, hammerHandleShrinkOut, hammerHeadShrinkOut;
  engine::Ref<RotateTweenSO> hammerTwistOff, hammerFlyTeeter;
  engine::Ref<XYTranslateTween> hammerFloatOff;
  engine::Ref<TranslateTweenSO> hammerFlyToCard;
  engine::Ref<TranslateTweenSO> hammerHandlePullBackMovement, hammerHandleSwingDownMovement,
      hammerHandleLiftUpMovement;
  engine::Ref<RotateTweenSO> hammerHandlePullBackRotate, hammerHandleSwingDownRotate,
      hammerHandleLiftUpRotate;
  engine::Ref<TranslateTweenSO> hammerHeadPullBackMovement, hammerHeadSwingDownMovement,
      hammerHeadLiftUpMovement;
  engine::Ref<RotateTweenSO> hammerHeadPullBackRotate, hammerHeadSwingDownRotate, hammerHeadLiftUpRotate;
  engine::Ref<ScaleTweenSO> hammerHeadImpactSquashStretch;
  engine::Ref<engine::Image> hammerHandleImage, hammerHeadImage;
  engine::Ref<engine::GameObject> hammerAnimatorGO;

  // What one run did, in order: each phase's log line as it began.
  const std::vector<std::string>& PhaseLog() const { return phases_; }

 protected:
  void ComponentSetup() override;
  void TweenSetup() override;

 private:
  LetterBoxTweenObject* CurrentLetterBoxTO() const;
  GameRowTweenObject* CurrentGameRowTweeenTO() const;
  void BeginPhase(const char* name);
  void FlipStuff();
  void ToggleHammerAnimator(bool usingAnimator);
  void SetPartPivots(engine::Vector2 pivot, bool withHammer);
  void RepositionHammerFlyTargets(bool flipped);
  void RepositionCardFallTargets();
  engine::Routine AnimateHammerPop(float delay);
  engine::Routine AnimateHammerFlyDown(float delay);
  engine::Routine AnimateHammerPullBack(float delay);
  engine::Routine AnimateHammerSwingDown(float delay);
  engine::Routine AnimateHammerImpact(float delay);
  engine::Routine AnimateHammerLiftUp(float delay);
  engine::Routine AnimateHammerShrinkOut(float delay);
  engine::Routine AnimateCardFall(float delay);
  engine::Routine AnimateLockHit(float delay);
  engine::Routine PlayParticles(engine::Ref<engine::ParticleSystem> particles, float delay, bool stop);
  engine::Routine PlayHammerFlipAnimator(Action onFlipComplete);
  engine::Routine WaitToEnd();
  void PopOffStarted();
  void Strike();
  std::vector<TweenBase*> AllTweens() const;

  Action onComplete;
  engine::Ref<LetterBox> currentLetterBox;
  engine::Ref<GameRow> currentGameRow;
  bool hasLastAnimationEnded = false;
  bool running_ = false;
  float startedAt_ = 0;
  std::vector<std::string> phases_;
};

}  // namespace game
