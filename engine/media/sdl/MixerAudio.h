#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/media/AudioClip.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer. Open fails quietly (a log line) where there is no audio device,
// and the game stays silent but timed.
class MixerAudio final : public IAudioBackend {
 public:
  static std::unique_ptr<MixerAudio> Open();
  ~MixerAudio() override;
  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void Pause(int voice, bool paused) override;

 private:
  MixerAudio() = default;
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine
