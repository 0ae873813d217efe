#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateToTween.h"
#include "tween/components/TranslateTweenSO.h"

namespace game {

class LetterBox;

// The first-time Revaved bonus on the HUD: the Revaved flies in, up to three bonus tokens
// fly to their letter boxes 0.3 s apart, each box takes its upgrade as its token lands, and
// the Revaved flies out.
class AnimatedFTB : public engine::Behaviour {
 public:
  void OnDisable() override { Reset(); }

  void SetLetterBoxTargets(const std::vector<LetterBox*>& letterboxList);
  void SetBonusCount(int count) { bonusCount = count; }
  void Animate();
  void Part1();
  void Part2();
  void Part3();
  void Reset();
  // What the run did, in order ("Part1", "Send0", "Land0", ..., "Reset").
  const std::vector<std::string>& Steps() const { return steps_; }

  engine::Ref<engine::Image> revavedGO;
  engine::Ref<RotateTweenSO> revavedTiltIn, revavedTiltOut;
  engine::Ref<TranslateTweenSO> revavedFlyIn, revavedFlyOut;
  std::vector<engine::Ref<TranslateToTween>> bonusTranslateTos;
  std::vector<engine::Ref<ScaleTweenSO>> bonusPulses;
  std::vector<engine::Ref<AlphaTween>> bonusFadeIns, bonusFadeOuts;
  // The Revaved's pictures for one, two and three bonuses: holding the tokens, and after.
  std::shared_ptr<engine::Sprite> revavedBeforeSpriteFirst, revavedAfterSpriteFirst;
  std::shared_ptr<engine::Sprite> revavedBeforeSpriteSecond, revavedAfterSpriteSecond;
  std::shared_ptr<engine::Sprite> revavedBeforeSpriteThird, revavedAfterSpriteThird;
  engine::Ref<engine::ParticleSystem> revavedFlyInParticleTrail;
  std::vector<engine::Ref<engine::ParticleSystem>> bonusParticleTrails, bonusParticleBursts;
  float bonusDelay = 0.3f;
  int bonusCount = 3;
  std::vector<std::function<void()>> revavedBonuses;

 private:
  void SendToken(int index);
  void Land(int index);
  engine::Routine SendLater(int index, float delay);
  void ToggleTrails(bool on);
  std::vector<std::string> steps_;
};

}  // namespace game
