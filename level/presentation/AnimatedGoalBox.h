#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"

namespace game {

// The look of a goal box as its goal moves: a pulse for each step, and when the goal is met a
// pulse, a tilt, particles and the goal's colour growing over the box; the undo shrinks it away.
// Every motion is a tween component on the box's own objects, found at the first frame:
// the mask-and-fill object (two scale tweens and a tilt; its first child the fill with its
// growth and shrink, its second the goal picture) and the outline (two scale tweens and a tilt).
class AnimatedGoalBox final : public engine::Behaviour {
 public:
  void Start() override;

  void AnimateGoalPlusOne();
  void AnimateGoalPlusOne(float delay);
  void AnimateGoalDone();
  void AnimateGoalDone(float delay);
  void AnimateGoalDoneUndo();
  void AnimateGoalDoneUndo(float delay);
  // testing: whiten the mask and undo whatever state the box is in.
  void Reset(bool testing);
  void ToggleGoalMaskAndFillGO(bool on);
  void ToggleGoalFillGO(bool on);
  void SetMaskColor(engine::Color color);
  void SetGoalFillColor(engine::Color color);
  void SetGoalFillSprite(std::shared_ptr<engine::Sprite> sprite);
  // The fill is shown (the plain or the undone state).
  bool FillShown() const;

  engine::Ref<ScaleTweenSO> goalBoxPlusOnePulse, goalBoxDonePulse, goalFillScaleUp, goalFillScaleDown;
  engine::Ref<RotateTweenSO> goalBoxTiltAndBack;
  engine::Ref<ScaleTweenSO> goalBoxOutlinePlusOnePulse, goalBoxOutlineDonePulse;
  engine::Ref<RotateTweenSO> goalBoxOutlineTiltAndBack;
  engine::Ref<engine::ParticleSystem> goalBoxPlusOneParticles, goalBoxDoneParticles,
      goalBoxDoneExtraParticles;
  engine::Ref<engine::GameObject> goalMaskAndFillGO;
  engine::Ref<engine::GameObject> goalBoxOutline;
  engine::Color spinParticleEmissionColor{0.7490196f, 0.08235294f, 0.f, 1.f};
  float spinParticleEmissionIntensity = 2.359209f;
  float outlineDelay = 0.1f;
  int particleRenderOrder = -2;
  engine::Ref<engine::GameObject> goalFillRT;
  engine::Ref<engine::Image> goalFillSprite;

 private:
  void Setup();
  void PlayGoalBoxPlusOnePulse();
  void PlayGoalBoxDonePulse();
  void PlayGoalBoxTiltAndBack();
  void PlayGoalFillScaleUp();
  void PlayGoalFillScaleDown();
  // The outline's tween follows the box's after outlineDelay.
  void PlayOutline(const engine::Ref<TweenBase>& tween);
  engine::Routine PlayParticlesAfter(engine::Ref<engine::ParticleSystem> particles, float delay);
  engine::Routine AfterDelay(float delay, int which);
  bool setUp_ = false;
};

}  // namespace game
