/*
 * Plays sound files through the mixer's 32 channels, the channel number being the voice callers
 * get back. Open starts the audio subsystem, then the mixer, then registers the backend, and the
 * destructor undoes this in reverse. Play loads a file on first use and keeps it until then.
 */
#include "engine/media/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

std::unique_ptr<MixerAudio> MixerAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::Log(std::string("Audio - no audio device (") + SDL_GetError() + "); sounds are silent");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Debug::Log(std::string("Audio - the mixer cannot open (") + Mix_GetError() + "); sounds are silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(32);
  std::unique_ptr<MixerAudio> m(new MixerAudio());
  AudioOutput::SetBackend(m.get());
  return m;
}

MixerAudio::~MixerAudio() {
  if (AudioOutput::backend() == this) AudioOutput::SetBackend(nullptr);
  // Channels must stop before the chunks they read are freed, and the chunks go before the mixer
  // closes.
  Mix_HaltChannel(-1);
  for (auto& [k, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::Play(const AudioClip& clip, float volume, bool loop) {
  if (clip.path.empty()) return -1;
  auto it = chunks_.find(clip.path);
  if (it == chunks_.end()) {
    Mix_Chunk* c = Mix_LoadWAV(clip.path.c_str());
    if (!c) Debug::LogWarning("Audio - cannot load " + clip.path + ": " + Mix_GetError());
    // A failed load is stored as null, so it is logged once and not tried again.
    it = chunks_.emplace(clip.path, c).first;
  }
  if (!it->second) return -1;
  int ch = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
  // Set on every play because a channel keeps its last sound's volume; 0.5 gives 64 of 128.
  if (ch >= 0) Mix_Volume(ch, static_cast<int>(Mathf::Clamp01(volume) * MIX_MAX_VOLUME));
  return ch;
}

void MixerAudio::Stop(int voice) {
  if (voice >= 0) Mix_HaltChannel(voice);
}
void MixerAudio::SetVolume(int voice, float volume) {
  if (voice >= 0) Mix_Volume(voice, static_cast<int>(Mathf::Clamp01(volume) * MIX_MAX_VOLUME));
}
void MixerAudio::Pause(int voice, bool paused) {
  if (voice < 0) return;
  if (paused)
    Mix_Pause(voice);
  else
    Mix_Resume(voice);
}

}  // namespace engine
