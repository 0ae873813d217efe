/*
 * Plays one clip at a time on its audio source and reports back to its manager when done. Each
 * play takes the player out of the pool and, unless looping, starts a timed wait that returns it.
 */
#include "app/services/AudioObject.h"

#include "app/services/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

// A manager that was destroyed also falls back to the current one.
AudioManager* AudioObject::Manager() const { return manager ? manager.get() : AudioManager::i.get(); }

void AudioObject::Initialize() {
  if (source) return;
  source = GetComponent<engine::AudioSource>();
  if (!source) {
    engine::Debug::LogWarning("AudioObject - no audio source on \"" + gameObject()->name + "\"; adding one");
    source = gameObject()->AddComponent<engine::AudioSource>();
  }
}

void AudioObject::PlayAudio(std::shared_ptr<engine::AudioClip> clip, float vol, bool loop, int audioId_) {
  if (auto* m = Manager()) m->RemoveFromAudioPool(this);
  audioId = audioId_;
  Initialize();
  source->loop = loop;
  source->clip = clip;
  source->SetVolume(vol);
  source->Play();
  // A wait left from an earlier sound must not return this player now.
  if (endWait_) StopCoroutine(endWait_);
  endWait_ = {};
  // A looping sound gets no wait and holds its player until StopAudio. A null clip counts as zero
  // seconds long.
  if (!loop) endWait_ = StartCoroutine(ReturnAtEnd(clip ? clip->length : 0.f, audioId_));
}

engine::Routine AudioObject::ReturnAtEnd(float seconds, int forId) {
  co_await engine::WaitForSeconds{seconds};
  if (audioId == forId) ReturnToPool();
}

void AudioObject::StopAudio() {
  if (source) source->Stop();
  if (endWait_) StopCoroutine(endWait_);
  endWait_ = {};
  ReturnToPool();
}

void AudioObject::ReturnToPool() {
  // The manager ignores this if audioId is no longer mapped to this player.
  if (auto* m = Manager()) m->ReturnToPool(this, audioId);
}

bool AudioObject::IsPlaying() const { return source && source->isPlaying(); }

// Prepares the source without playing, and leaves the pool and any running wait alone.
void AudioObject::SetupAudio(std::shared_ptr<engine::AudioClip> clip, float vol, int audioId_) {
  audioId = audioId_;
  Initialize();
  source->clip = std::move(clip);
  source->SetVolume(vol);
}

}  // namespace game
