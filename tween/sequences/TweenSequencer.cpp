/*
 * Gathers the tweens of the listed objects on enabling and plays them when asked, while the
 * timeline is started and stopped separately. StopAndRewind is the reset shared with other
 * sequences.
 */
#include "tween/sequences/TweenSequencer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void TweenSequencer::OnEnable() {
  animationTweens.clear();
  for (auto& t : tweeningObjects) {
    if (!t) continue;
    for (TweenBase* tween : t->gameObject()->GetComponents<TweenBase>()) animationTweens.emplace_back(tween);
  }
}

void TweenSequencer::PlayTweens() {
  for (auto& t : animationTweens)
    if (t) t->Play();
}

void StopAndRewind(engine::PlayableDirector* director, const std::vector<engine::Ref<TweenBase>>& tweens) {
  // The timeline stops first so that its signals cannot restart tweens being reset; its time 0
  // state is applied last, over their reset poses.
  if (director) director->Stop();
  for (auto& t : tweens)
    if (t) t->Stop(true);
  if (director) {
    director->SetTime(0);
    director->Evaluate();
  }
}

void TweenSequencer::StopAnimations() { StopAndRewind(playable.get(), animationTweens); }

// Does not rewind or play the tweens itself; PlayTweens does the latter.
void TweenSequencer::StartAnimations() {
  if (playable) playable->Play();
}

void TweenSequencer::RestartAnimations() {
  StopAnimations();
  StartAnimations();
}

void TweenSequencer::PlayDebug() { engine::Debug::LogWarning("ANIMATION SIGNAL TRIGGERED"); }

}  // namespace game
