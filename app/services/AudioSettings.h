#pragma once
#include <string>
#include <utility>

namespace game {

// One sound to play by clip name. notes is free text that playback ignores.
struct AudioSettings {
  std::string audioFile;
  float volume = 1;
  // Seconds before the sound starts; 0 or less plays at once.
  float delay = 0;
  bool loop = false;
  std::string notes;

  AudioSettings() = default;
  AudioSettings(std::string audioFile_, float volume_, float delay_, bool loop_, std::string notes_)
      : audioFile(std::move(audioFile_)),
        volume(volume_),
        delay(delay_),
        loop(loop_),
        notes(std::move(notes_)) {}
};

}  // namespace game
