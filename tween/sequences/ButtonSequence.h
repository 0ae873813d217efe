#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/media/Timeline.h"
#include "tween/settings/TweenBase.h"

namespace game {

// A button's attention animation: a timeline whose signals play the button's effect tweens
// by kind.
class ButtonSequence : public engine::Behaviour {
 public:
  // A play button's attention, built on `holder`: the button pulses twice every 2.4 s.
  static ButtonSequence* AddPulseAttention(engine::GameObject* holder, engine::GameObject* button,
                                           bool playOnAwake);

  engine::Ref<engine::PlayableDirector> playable;
  std::vector<engine::Ref<TweenBase>> animationTweens;
  std::vector<engine::Ref<TweenBase>> polishTweens, pulseTweens, sparkleTweens, bounceTweens, shakeTweens;

  // Sorts animationTweens by kind, once; empty entries are skipped.
  void Awake() override;
  void PlayPolish() { PlayAll(polishTweens); }
  void PlayPulse() { PlayAll(pulseTweens); }
  void PlaySparkle() { PlayAll(sparkleTweens); }
  void PlayBounce() { PlayAll(bounceTweens); }
  void PlayShake() { PlayAll(shakeTweens); }
  // Leaves the button at rest in its set-up pose, the timeline at time 0.
  void StopAnimations();
  // Always from the beginning.
  void StartAnimations();
  void RestartAnimations() { StartAnimations(); }
  bool IsPlaying() const;

 private:
  static void PlayAll(const std::vector<engine::Ref<TweenBase>>& tweens);
};

}  // namespace game
