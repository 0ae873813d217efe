#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/services/AudioSettings.h"
#include "board/rows/LetterBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/media/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateTween.h"
#include "tween/components/XYTranslateTween.h"
#include "tween/sequences/TweenSequenceBase.h"
#include "tween/typing/DialogueVertexAnimator.h"

namespace game {

// The board's show of a Zodezaz lock: a notice typed above the row that lost its word, then a
// lock flying in from the side. Without the shield it lands on the chosen box, whose lock (already
// counted) appears as it lands and whose card pulses and wobbles; with the shield, a shield grows
// over the box and a second lock bounces off it. The end action (the row's turn going on) runs
// once at the end of every run. It changes no game state.
class ZodezazSequence final : public TweenSequenceBase {
 public:
  void Start() override;
  void OnDestroy() override;

  void Play(LetterBox* letterBox, bool isUsingShield, int rowNum, std::function<void()> onCompleteCallback);
  void Reset() override;
  // A run is under way (from Play to its end).
  bool IsRunning() const { return running_; }

  // Set in the scene.
  engine::Ref<engine::Text> zodezazText;
  engine::Ref<engine::GameObject> clickBlockerGO;
  engine::Ref<engine::GameObject> flyLockGO;
  engine::Ref<engine::GameObject> shieldGO;
  engine::Ref<engine::GameObject> shieldLockGO;
  engine::Ref<engine::GameObject> flyLockTargets;
  engine::Ref<engine::GameObject> shieldLockTargets;
  engine::Ref<engine::ParticleSystem> shieldLockBurstParticles;
  // The rows, as the game manager lists them, for the notice's height.
  std::function<engine::GameObject*(int)> rowObject;
  float beforeStartDelay = 0.1f;
  // The notice's height above the row (in world units) and the wait before the lock comes (s).
  float zodezazTextRowHeightBuffer = 0.8f;
  float shieldGOVisibleDuration = 1.6f;
  std::string zodezazTextString;
  AudioSettings sound1, sound2, sound3, sound4, sound5;
  // Canvas units in one world unit, as for the board's card flights.
  float unitsPerWorldUnit = 100.f;

  float flyLockMidRatio = 0.5f;
  engine::Vector3 flyLockGOInitialScale{1, 1, 1};
  engine::Vector3 flyLockGOInitialRotation{0, 0, -45};
  float shieldLockMidRatioX = 0.5f;
  float shieldLockMidRatioY = 1.f;
  float flyLockTargetsPositionX = -620.f;
  float shieldLockTargetsMaxWidth = 440.f;
  float cardToCardWidth = 880.f;

  // Found by TweenSetup on the objects above.
  engine::Ref<AlphaTween> zodezazTextFadeOut;
  engine::Ref<TranslateTween> flyLockFlyToCard;
  engine::Ref<ScaleTweenSO> flyLockShrinkIn;
  engine::Ref<RotateTweenSO> flyLockRotate;
  engine::Ref<AlphaTween> flyLockFadeOut;
  engine::Ref<ScaleTweenSO> shieldGrowIn, shieldShrinkOut, shieldPulse;
  engine::Ref<XYTranslateTween> shieldShake;
  engine::Ref<AlphaTween> shieldLockFadeIn;
  engine::Ref<TranslateTween> shieldLockFall;
  engine::Ref<RotateTweenSO> shieldLockSpin;

  bool currentShieldStatus = false;
  engine::Ref<LetterBox> currentLetterBox;
  std::function<void()> onComplete;

 protected:
  void ComponentSetup() override;
  void TweenSetup() override;

 private:
  void RepositionZodezazText(int rowNum);
  void RepositionFlyLockTargets();
  void RepositionShieldLockTargets();
  engine::Routine AnimateText(float delay);
  engine::Routine AnimateFlyLockEntry(float delay);
  engine::Routine AnimateShieldAppear(float delay);
  engine::Routine AnimateShieldLockBounce(float delay);
  engine::Routine AnimateCardZodezaz(float delay);
  engine::Routine PlayShieldLockBurstParticles(float delay, bool stop);
  void Landing();
  void End();
  // Plays one tween with a start and a completion action.
  static void Step(TweenBase* tween, std::function<void()> start, std::function<void()> complete);
  void PlayShieldShake();
  void PlayZodezazCardBoxPulse();
  void PlayZodezazCardBoxWobble(std::function<void()> complete);
  void PlaySound(const AudioSettings& sound) const;

  std::unique_ptr<DialogueVertexAnimator> dialogueVertexAnimator;
  engine::RoutineHandle typing_{};
  bool typingRunning_ = false;
  bool running_ = false;
  bool started_ = false;
};

}  // namespace game
