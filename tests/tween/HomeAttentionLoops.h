/*
 * Builds a small tree of inactive objects under one screen, gives them tween components with
 * settings, and hands the tween pointers to the sequences that drive them. The constructor does
 * the wiring and then wakes the tree; Start plays the three loops and is a separate call that must
 * come after it. Tweens are created before the sequence that refers to them.
 */
#pragma once
// A home screen's attention loops as the scene wires them: a reward button (pulse, shine sweep,
// two sparkles), a shaking suitcase and a play button that hops twice.
#include <memory>

#include "tests/tween/TweenFixture.h"
#include "tween/components/BounceTween.h"
#include "tween/components/PolishTween.h"
#include "tween/components/PulseTween.h"
#include "tween/components/ShakeTween.h"
#include "tween/components/SparkleTween.h"
#include "tween/sequences/DoubleBounceSequence.h"
#include "tween/sequences/RewardButtonSequence.h"
#include "tween/sequences/SuitcaseShakeSequence.h"

namespace tweentest {

struct HomeAttentionLoops {
  // Members initialise in declaration order, and the later ones read the parent's obj here, so
  // screen must stay above reward, and reward above shine and the sparkles.
  Element screen{"Home"};
  Element reward{"RewardButton", screen.obj};
  Element shine{"Shine", reward.obj};
  Element sparkleA{"SparkleA", reward.obj}, sparkleB{"SparkleB", reward.obj};
  Element suitcase{"Suitcase", screen.obj};
  Element play{"PlayButton", screen.obj};
  // Plain pointers as returned by Add; this struct does not delete them.
  game::RewardButtonSequence* rewardLoop;
  game::PulseTween* pulse;
  game::PolishTween* polish;
  game::SparkleTween *sparkle1, *sparkle2;
  game::ShakeTween* shake;
  game::SuitcaseShakeSequence* suitcaseLoop;
  game::DoubleBounceSequence* hops;

  HomeAttentionLoops() {
    // The assets' defaults: every effect loops forever (-1).
    pulse = reward.Add<game::PulseTween>(
        [](game::PulseTween& p) { p.pulseTweenSettings = std::make_shared<game::PulseTweenSettings>(); });
    polish = shine.Add<game::PolishTween>([](game::PolishTween& p) {
      p.polishTweenSettings = std::make_shared<game::PolishTweenSettings>();
      p.polishTweenSettings->TranslateX = 120;
    });
    // Both sparkles hold this one settings object, so a change made through either reaches the
    // other.
    auto sparkleAsset = std::make_shared<game::SparkleTweenSettings>();
    sparkleAsset->ScaleDuration = 0.3f;
    sparkle1 = sparkleA.Add<game::SparkleTween>(
        [&](game::SparkleTween& s) { s.sparkleTweenSettings = sparkleAsset; });
    sparkle2 = sparkleB.Add<game::SparkleTween>(
        [&](game::SparkleTween& s) { s.sparkleTweenSettings = sparkleAsset; });
    // The lambda copies the pointers when Add runs it, so pulse, polish and both sparkles must be
    // assigned by now.
    rewardLoop = reward.Add<game::RewardButtonSequence>([this](game::RewardButtonSequence& r) {
      r.pulseTween = pulse;
      r.polishTween = polish;
      r.sparkleTweens = {sparkle1, sparkle2};
    });
    shake = suitcase.Add<game::ShakeTween>(
        [](game::ShakeTween& s) { s.shakeTweenSettings = std::make_shared<game::ShakeTweenSettings>(); });
    suitcaseLoop = suitcase.Add<game::SuitcaseShakeSequence>([this](game::SuitcaseShakeSequence& s) {
      s.shakeTween = shake;
      s.sequenceDelay = 0.5f;
      s.loopDelay = 2;
    });
    auto hop = std::make_shared<game::BounceTweenSettings>();
    hop->TranslateDownY = 0;
    play.Add<game::BounceTween>([&](game::BounceTween& b) { b.bounceTweenSettings = hop; });
    hops = play.Add<game::DoubleBounceSequence>();
    // An Element switches its object off when constructed, so the screen and its children need a
    // Wake of their own. The screen goes last, when its children are already switched on.
    for (Element* e : {&shine, &sparkleA, &sparkleB, &reward, &suitcase, &play}) e->Wake();
    screen.Wake();
  }
  // What a scene event does when the screen shows.
  void Start() {
    rewardLoop->Play();
    suitcaseLoop->Play();
    hops->Play();
  }
};

}  // namespace tweentest
