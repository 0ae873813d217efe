/*
 * Runs a shake as a chain of cycles. Play schedules BuildCycle after sequenceDelay, and the last
 * step of the built sequence calls Play again. Stop has to break the chain at both links, the
 * pending call and the running sequence.
 */
#include "tween/sequences/SuitcaseShakeSequence.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tweening/Tweens.h"

namespace game {

void SuitcaseShakeSequence::Play() {
  engine::Ref<SuitcaseShakeSequence> self(this);
  delayedID = engine::Tweens::DelayedCall(gameObject(), sequenceDelay, [self] {
                if (auto* s = self.get()) s->BuildCycle();
              }).id();
}

void SuitcaseShakeSequence::Stop(bool forceStop) {
  engine::Tweens::Cancel(delayedID);
  // Before the first cycle, cancelling the pending call is all there is to do; stopOnCompleteCall
  // keeps its value.
  if (!sequence) return;
  engine::Tweens::Cancel(sequence.id());
  if (forceStop) {
    stopOnCompleteCall = true;
    if (shakeTween) shakeTween->Stop(true);
  }
}

void SuitcaseShakeSequence::Restart() {
  // A call still pending would start a second chain beside the new one.
  engine::Tweens::Cancel(delayedID);
  if (sequence) {
    engine::Tweens::Cancel(sequenceID);
    if (shakeTween) shakeTween->Stop(true);
  }
  Play();
}

void SuitcaseShakeSequence::BuildCycle() {
  // The shake loops by itself: the previous cycle's goes before this one's starts.
  if (sequence) {
    engine::Tweens::Cancel(sequenceID);
    if (shakeTween) shakeTween->Stop(true);
  }
  sequence = engine::Tweens::Sequence(gameObject());
  sequenceID = sequence.id();
  if (shakeTween) sequence.Insert(shakeTween->Shake());
  sequence.AppendInterval(loopDelay);
  engine::Ref<SuitcaseShakeSequence> self(this);
  // With the flag set the cycle still starts its shake, but its last step only logs, so no further
  // cycle follows.
  if (stopOnCompleteCall) {
    // Copied because sequenceID may belong to a later sequence when the callback runs.
    const int32_t id = sequenceID;
    sequence.AppendCallback([id] { engine::Debug::Log("STOP IT! Stop id was: " + std::to_string(id)); });
  } else {
    sequence.AppendCallback([self] {
      if (auto* s = self.get()) s->Play();
    });
  }
}

}  // namespace game
