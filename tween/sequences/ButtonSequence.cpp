/*
 * Builds and drives a button's attention animation. Awake sorts the listed tweens by kind, the
 * timeline's signals call the play method of a kind, and that plays its list. Stopping and
 * starting work on the timeline and the full tween list together, so both return to their starting
 * state.
 */
#include "tween/sequences/ButtonSequence.h"

#include "tween/components/BounceTween.h"
#include "tween/components/PolishTween.h"
#include "tween/components/PulseTween.h"
#include "tween/components/ShakeTween.h"
#include "tween/components/SparkleTween.h"
#include "tween/sequences/TweenSequencer.h"

namespace game {

// The signal fires 0.2 s into each 2.4 s loop, so at 0.2, 2.6 and 5.0 s after the start.
ButtonSequence* ButtonSequence::AddPulseAttention(engine::GameObject* holder, engine::GameObject* button,
                                                  bool playOnAwake) {
  auto* pulse = button->AddComponent<PulseTween>();
  pulse->pulseTweenSettings = std::make_shared<PulseTweenSettings>();
  pulse->pulseTweenSettings->PulseScaleX = pulse->pulseTweenSettings->PulseScaleY = 1.06f;
  pulse->pulseTweenSettings->PulseDuration = 0.3f;
  pulse->pulseTweenSettings->PulseLoopCount = 2;
  pulse->pulseTweenSettings->LTTPulse = easeInOutSine;
  pulse->pulseTweenSettings->LTLTPulse = pingPong;
  auto* director = holder->AddComponent<engine::PlayableDirector>();
  director->extrapolationMode = engine::DirectorWrapMode::Loop;
  director->playOnAwake = playOnAwake;
  auto* sequence = holder->AddComponent<ButtonSequence>();
  sequence->playable = director;
  sequence->animationTweens = {engine::Ref<TweenBase>(pulse)};
  // The signal outlives this call, so it captures a checked reference and does nothing once the
  // sequence is gone.
  engine::Ref<ButtonSequence> ref(sequence);
  auto timeline = std::make_shared<engine::TimelineAsset>();
  timeline->AddSignal(0.2, [ref] {
    if (ref) ref->PlayPulse();
  });
  timeline->duration = 2.4;
  director->playableAsset = timeline;
  return sequence;
}

void ButtonSequence::Awake() {
  for (auto& ref : animationTweens) {
    TweenBase* t = ref.get();
    if (!t) continue;
    // The first matching kind wins, and a tween of another kind joins no list. Entries added to
    // animationTweens after this sorting are not played by kind, though StopAnimations still
    // reaches them.
    if (dynamic_cast<PolishTween*>(t))
      polishTweens.emplace_back(t);
    else if (dynamic_cast<PulseTween*>(t))
      pulseTweens.emplace_back(t);
    else if (dynamic_cast<SparkleTween*>(t))
      sparkleTweens.emplace_back(t);
    else if (dynamic_cast<BounceTween*>(t))
      bounceTweens.emplace_back(t);
    else if (dynamic_cast<ShakeTween*>(t))
      shakeTweens.emplace_back(t);
  }
}

void ButtonSequence::PlayAll(const std::vector<engine::Ref<TweenBase>>& tweens) {
  for (auto& t : tweens)
    if (t) t->Play();
}

// Uses the full list, not the kind lists, so tweens that matched no kind are reset too.
void ButtonSequence::StopAnimations() { StopAndRewind(playable.get(), animationTweens); }

void ButtonSequence::StartAnimations() {
  // Without this rewind, a call during playback would carry on from the middle.
  StopAnimations();
  if (playable) playable->Play();
}

// Reports the timeline's state only, not whether a tween is still moving; false without a
// timeline.
bool ButtonSequence::IsPlaying() const { return playable && playable->state() == engine::PlayState::Playing; }

}  // namespace game
