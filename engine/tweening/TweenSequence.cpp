/*
 * Passes each call on to the current tween container under the sequence's id, and does nothing
 * when there is none; the container keeps the steps and their timing.
 */
#include "engine/tweening/TweenSequence.h"

#include "engine/tweening/TweenSystem.h"

namespace engine {

bool TweenSequence::IsRunning() const {
  TweenSystem* sys = TweenSystem::Current();
  return sys && sys->IsLive(id_);
}

// After appended steps of 1 s and 2 s, another append starts at 3 s and moves the running time
// there; an insert would also start at 3 s but leave the running time at 1 s.
TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
  if (TweenSystem* sys = TweenSystem::Current()) sys->SequenceAdd(id_, tween.id(), true);
  return *this;
}

TweenSequence& TweenSequence::Insert(const TweenHandle& tween) {
  if (TweenSystem* sys = TweenSystem::Current()) sys->SequenceAdd(id_, tween.id(), false);
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  if (TweenSystem* sys = TweenSystem::Current()) sys->SequenceGap(id_, seconds);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> action) {
  if (TweenSystem* sys = TweenSystem::Current()) sys->SequenceCallback(id_, std::move(action));
  return *this;
}

void TweenSequence::Cancel() const {
  if (TweenSystem* sys = TweenSystem::Current()) sys->Cancel(id_);
}

}  // namespace engine
