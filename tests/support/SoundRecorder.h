#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/media/AudioClip.h"

namespace vtest {

// What the player hears: stands in for the window's mixer while it lives and records every clip
// that reaches the output, in order.
class SoundRecorder final : public engine::IAudioBackend {
 public:
  struct Played {
    std::string clip;
    float volume = 0;
    bool loop = false;
  };

  SoundRecorder() { engine::AudioOutput::SetBackend(this); }
  ~SoundRecorder() override {
    if (engine::AudioOutput::backend() == this) engine::AudioOutput::SetBackend(nullptr);
  }
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  int Play(const engine::AudioClip& clip, float volume, bool loop) override {
    played.push_back({clip.name, volume, loop});
    return static_cast<int>(played.size());
  }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void Pause(int, bool) override {}

  int Count(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [&](const Played& p) { return p.clip == clip; }));
  }
  std::vector<std::string> Clips() const {
    std::vector<std::string> out;
    for (const Played& p : played) out.push_back(p.clip);
    return out;
  }
  void Clear() { played.clear(); }

  std::vector<Played> played;
};

}  // namespace vtest
