#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "home/suitcase/BonusRewardBox.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/XYTranslateTween.h"
#include "tween/sequences/TweenSequenceBase.h"

namespace game {

// Brings the bonus box back after the free suitcase's box has gone: it takes the state it
// enters with, then slides in (the box's second XY translate tween, from wherever the box
// stands) while fading in (its second alpha tween). It also carries the bonus suitcase's two
// actions, which the daily sequence fires.
class BonusRewardSequence : public TweenSequenceBase {
 public:
  using Action = std::function<void()>;

  Action OnStoreBoxEntryStart;
  Action OnStoreBoxEntryComplete;
  Action OnTappedBonusReward;
  Action OnAnimationComplete;
  engine::Ref<XYTranslateTween> storeBoxSlideLeft;
  engine::Ref<AlphaTween> storeBoxFadeIn;
  engine::Ref<BonusRewardBox> bonusRewardBox;
  float delayBeforeBonusRewardEntry = 0;

  BonusRewardBox* GetBonusRewardBox() const { return box_.get(); }

  void Start() override;
  void Reset() override;
  void PlayBonusRewardEntry(BonusRewardBoxState entryState);
  void PlayStoreBoxSlideLeft(Action start, Action complete);
  void PlayStoreBoxFadeIn(Action start, Action complete);

 protected:
  void ComponentSetup() override;
  void TweenSetup() override;

 private:
  engine::Routine Entry(float delay);
  engine::Ref<BonusRewardBox> box_;
};

}  // namespace game
