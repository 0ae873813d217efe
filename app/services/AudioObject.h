#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"

namespace game {

class AudioManager;

// One pooled sound player: it leaves the pool to play and goes back when its clip ends
// or it is stopped.
class AudioObject : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> source;
  // The sound it plays or last played.
  int audioId = 0;
  // The pool it belongs to (else AudioManager::i).
  engine::Ref<AudioManager> manager;

  void Initialize();
  void PlayAudio(std::shared_ptr<engine::AudioClip> clip, float vol, bool loop, int audioId_);
  void StopAudio();
  void ReturnToPool();
  bool IsPlaying() const;
  void SetupAudio(std::shared_ptr<engine::AudioClip> clip, float vol, int audioId_);

 private:
  AudioManager* Manager() const;
  // Returns the player at the clip's end, only while it still plays the sound it was started for.
  engine::Routine ReturnAtEnd(float seconds, int forId);
  engine::RoutineHandle endWait_;
};

}  // namespace game
