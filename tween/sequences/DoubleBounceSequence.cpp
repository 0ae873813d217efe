/*
 * Plays two hops of one bounce component as a single tween sequence. Enabling fills the bounce
 * list that Play and Stop work from, so it must come before Play.
 */
#include "tween/sequences/DoubleBounceSequence.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"

namespace game {

void DoubleBounceSequence::Enable() {
  stopOnCompleteCall = false;
  bounceTweens.clear();
  BounceTween* first = gameObject()->GetComponent<BounceTween>();
  if (!first) return;
  // Every entry is the same component. A bounceCount of 1 makes Play refuse with a warning, and
  // entries past the second are not played.
  for (int i = 0; i < bounceCount; ++i) bounceTweens.emplace_back(first);
}

void DoubleBounceSequence::Play() {
  if (bounceTweens.size() < 2 || !bounceTweens[0] || !bounceTweens[1]) {
    engine::Debug::LogWarning("DoubleBounceSequence \"" + gameObject()->name +
                              "\" needs two bounces; nothing plays");
    return;
  }
  // A sequence from an earlier Play would otherwise move the same object alongside the new one.
  if (sequence) engine::Tweens::Cancel(sequenceID);
  sequence = engine::Tweens::Sequence(gameObject());
  sequenceID = sequence.id();
  sequence.Append(bounceTweens[0]->TranslateUp());
  sequence.AppendInterval(0.5f);
  sequence.Append(bounceTweens[1]->TranslateUp());
}

void DoubleBounceSequence::Stop(bool forceStop) {
  if (!sequence) return;
  engine::Tweens::Cancel(sequenceID);
  for (auto& bounce : bounceTweens)
    if (bounce) {
      // The downward moves start outside the sequence, when an upward one ends.
      bounce->StopTranslateDown(false);
      // The entries share one component, so with two entries it gets this reset twice.
      if (forceStop) bounce->Stop(true);
    }
  if (forceStop) stopOnCompleteCall = true;
}

void DoubleBounceSequence::Restart() {
  Stop(false);
  Play();
}

}  // namespace game
