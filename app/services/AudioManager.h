#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/services/AudioObject.h"
#include "app/services/AudioSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/media/AudioClip.h"

namespace game {

// Plays the game's sounds by clip name on a pool of players. Ids start at 1 and are never
// reused; 0 means nothing plays. The stored "Sound" (1 or 0, default 1) silences new sounds.
class AudioManager : public engine::Behaviour {
 public:
  // The latest manager created; it survives scene loads.
  static engine::Ref<AudioManager> i;

  // Set on the scene object: the clips to load at start, the players to create at start,
  // and the player template (empty: a plain player with an audio source).
  std::vector<std::string> audioSoundNames;
  int poolCount = 0;
  std::string poolObject;

  std::map<std::string, std::shared_ptr<engine::AudioClip>> audioFiles;
  // Idle players, the first used first.
  std::vector<engine::Ref<AudioObject>> audioPlayerPool;
  // Sounds handed out; no player while a sound waits for its delay.
  std::map<int, engine::Ref<AudioObject>> playingAudio;
  int audioCount = 1;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  int PlayAudio(const AudioSettings& settings);
  // Plays at once under the given id (0: a new one).
  int PlayAudio(const AudioSettings& settings, int audioNum);
  void StopAudio(int audioNum);
  void ReturnToPool(AudioObject* target, int audioId);
  void RemoveFromAudioPool(AudioObject* target);
  void CreateNewForPool();
  void CheckIfAvailable();
  int GetIntCount();

  static bool SoundOn();

  // The game's one sound player with every clip the game plays by name: made by the boot's first
  // scene and kept until the app quits. Returns the one already there.
  static AudioManager* CreateForGame();
  // Makes the game's sound player with the first scene loaded when no boot made it (a developer
  // scene opened first).
  static void Register();
  // The clips the game's sound player loads at start.
  static const std::vector<std::string>& GameClipNames();

 private:
  engine::Routine PlayAfterDelay(AudioSettings settings, int id);
};

}  // namespace game
