#pragma once
#include <memory>
#include <string>

namespace engine {

// A sound by address: its file and its length (read from the WAV header, so headless
// playback lasts as long as the sound would).
class AudioClip {
 public:
  std::string name;
  std::string path;
  float length = 0;
  int frequency = 0;
  int channels = 0;
  int samples = 0;

  // Null, with a log line, for a missing or unreadable clip.
  static std::shared_ptr<AudioClip> Load(const std::string& address);
  // A clip of a given length with no file (tests, generated sounds).
  static std::shared_ptr<AudioClip> Create(const std::string& name, float lengthSeconds);
};

// Where sound goes: the mixer in the window, nothing headless.
class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;  // a voice, or -1
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Pause(int voice, bool paused) = 0;
};

struct AudioOutput {
  static void SetBackend(IAudioBackend* backend);  // not owned; null is silence
  static IAudioBackend* backend();
};

}  // namespace engine
