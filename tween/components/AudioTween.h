#pragma once
#include "app/services/AudioSettings.h"
#include "engine/core/Behaviour.h"

namespace game {

// Plays one configured sound when a scene event calls it.
class AudioTween : public engine::Behaviour {
 public:
  AudioSettings audioSettings;
  void PlayAudio();
};

}  // namespace game
