#include "tween/sequences/RewardButtonSequence.h"

#include "engine/tweening/Tweens.h"

namespace game {

void RewardButtonSequence::Play() {
  engine::Ref<RewardButtonSequence> self(this);
  delayedID = engine::Tweens::DelayedCall(gameObject(), SequenceDelay, [self] {
                if (auto* s = self.get()) s->BuildCycle();
              }).id();
}

void RewardButtonSequence::StopEffects(bool reset) {
  if (polishTween) polishTween->StopTranslate(reset);
  if (pulseTween) pulseTween->StopPulse(reset);
  for (auto& sparkle : sparkleTweens)
    if (sparkle) sparkle->StopSparkle(reset);
}

void RewardButtonSequence::Stop(bool forceStop) {
  engine::Tweens::Cancel(delayedID);
  if (!sequence) return;
  engine::Tweens::Cancel(sequence.id());
  if (forceStop) {
    stopOnCompleteCall = true;
    StopEffects(true);
  }
}

void RewardButtonSequence::RestartAnimation() {
  // A pending call would build a second chain of cycles beside the new one.
  engine::Tweens::Cancel(delayedID);
  if (sequence) {
    engine::Tweens::Cancel(sequenceID);
    StopEffects(true);
  }
  Play();
}

void RewardButtonSequence::BuildCycle() {
  if (stopOnCompleteCall) return;
  // The effects loop on their own; the previous cycle's would otherwise keep running beside
  // this one's for as long as the button is shown.
  if (sequence) {
    engine::Tweens::Cancel(sequenceID);
    StopEffects(true);
  }
  sequence = engine::Tweens::Sequence(gameObject());
  sequenceID = sequence.id();
  if (pulseTween) sequence.Insert(pulseTween->Pulse());
  if (polishTween) sequence.Insert(polishTween->Translate());
  for (auto& sparkle : sparkleTweens) {
    if (!sparkle) continue;
    sparkle->Rotate();
    sparkle->Scale();
  }
  engine::Ref<RewardButtonSequence> self(this);
  sequence.AppendInterval(LoopDelay).AppendCallback([self] {
    if (auto* s = self.get()) s->Play();
  });
}

}  // namespace game
