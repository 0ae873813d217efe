#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/media/ParticleSystem.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateTweenSO.h"

namespace game {

class GameRow;
class GameRowTweenObject;
class LetterBox;
class LetterBoxTweenObject;

// The hammer's board animation: it pops off its place, flies to the side of the struck box,
// pulls back, swings and strikes; then the box animation (the card knocked off, or the card
// jumping while a lock pops away) runs beside the hammer's lift-up and shrink-out. The board
// changes only when the box animation ends (through the box's tween object); the end action
// runs once, after both are over and the sequence is reset.
class HammerSequence : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  void Start() override;

  // The player picked the hammer: it waits above the board, glowing.
  void Setup();
  // The pick could not be paid: it hides again.
  void UnSetup();
  void Play(LetterBox* letterBox, Action onCompleteCallback);
  void Reset();
  bool IsRunning() const { return running_; }

  // Scene parts.
  engine::Ref<engine::GameObject> clickBlockerGO;
  engine::Ref<engine::GameObject> hammerGO;
  engine::Ref<engine::GameObject> hammerFlyTargets;
  engine::Ref<engine::GameObject> cardFallTargets;
  engine::Ref<engine::ParticleSystem> hammerGlowParticles;
  engine::Ref<engine::ParticleSystem> hammerImpactBurstParticles;
  engine::Ref<engine::ParticleSystem> hammerShrinkOutBurstParticles;

  // The hammer's tweens, in the order they play.
  engine::Ref<ScaleTweenSO> hammerGlowFadeOut;
  engine::Ref<ScaleTweenSO> hammerPopOff;
  engine::Ref<RotateTweenSO> hammerTwistOff;
  engine::Ref<TranslateTweenSO> hammerFlyToCard;
  engine::Ref<RotateTweenSO> hammerPullBackRotate;
  engine::Ref<RotateTweenSO> hammerSwingDownRotate;
  engine::Ref<ScaleTweenSO> hammerHeadImpactSquashStretch;
  engine::Ref<RotateTweenSO> hammerLiftUpRotate;
  engine::Ref<ScaleTweenSO> hammerShrinkOut;

  float hammerShrinkOutBurstParticlesDelay = 0.1f;
  float hammerGOStartZRotation = 20.f;
  engine::Vector2 hammerGOStartPosition{0, 520};
  engine::Vector2 hammerFlyMidRatio{1.1f, 0.9f};
  engine::Vector2 hammerFlyLastTargetOffsetMultiplier{1.45f, -0.2f};
  engine::Vector2 hammerFlyLastTargetOvershootMultiplier{1.45f, -0.25f};
  engine::Vector2 cardFallOffset{260, -700};
  // The falling card's own drawing order: above the rows below it, under the game's popups.
  int cardFallAltSortingOrder = 5;

  // What one run did, in order: each phase's log line as it began.
  const std::vector<std::string>& PhaseLog() const { return phases_; }

 private:
  LetterBoxTweenObject* CurrentLetterBoxTO() const;
  GameRowTweenObject* CurrentGameRowTweeenTO() const;
  void BeginPhase(const char* name);
  void RepositionHammerFlyTargets(bool flipped);
  void RepositionCardFallTargets();
  void MirrorSwing(bool flipped);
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
  engine::Routine WaitToEnd();
  void Strike();

  Action onComplete;
  engine::Ref<LetterBox> currentLetterBox;
  engine::Ref<GameRow> currentGameRow;
  bool hasLastAnimationEnded = false;
  bool running_ = false;
  float startedAt_ = 0;
  std::vector<std::string> phases_;
};

}  // namespace game
