/*
 * Hands the configured sound to the current AudioManager, or logs a warning naming the file when
 * there is none.
 */
#include "tween/components/AudioTween.h"

#include "app/services/AudioManager.h"
#include "engine/core/Log.h"

namespace game {

void AudioTween::PlayAudio() {
  if (!AudioManager::i) {
    engine::Debug::LogWarning("AudioTween: no sound player for \"" + audioSettings.audioFile + "\"");
    return;
  }
  AudioManager::i->PlayAudio(audioSettings);
}

}  // namespace game
