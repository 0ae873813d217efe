#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/media/Timeline.h"
#include "tween/settings/TweenBase.h"

namespace game {

// Plays the tween components of a few listed objects beside a timeline; the timeline's signals
// and the scene's events call its operations.
class TweenSequencer : public engine::Behaviour {
 public:
  engine::Ref<engine::PlayableDirector> playable;
  std::vector<engine::Ref<engine::Transform>> tweeningObjects;
  // Refilled on every enabling, so each tween is listed (and played) once.
  std::vector<engine::Ref<TweenBase>> animationTweens;

  void OnEnable() override;
  void PlayTweens();
  // Stops the timeline, stops and resets every listed tween, and shows the timeline at time 0.
  void StopAnimations();
  void StartAnimations();
  void RestartAnimations();
  void PlayDebug();
};

// Stops the timeline, stops every tween with reset (empty entries skipped), and shows the
// timeline's state at time 0.
void StopAndRewind(engine::PlayableDirector* director, const std::vector<engine::Ref<TweenBase>>& tweens);

}  // namespace game
