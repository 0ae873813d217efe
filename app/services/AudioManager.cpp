/*
 * Plays sounds by clip name on reusable players and tracks each by an id. A request reserves an
 * id, waits out its delay if it has one, then takes the front player of the pool; that player
 * removes itself from the pool and comes back through ReturnToPool when it ends or is stopped. The
 * map of playing ids is the shared state: an entry without a player is a sound still waiting, and
 * removing that entry cancels it. Clips are loaded in Start, so a name cannot play until its clip
 * has arrived.
 */
#include "app/services/AudioManager.h"

#include <algorithm>

#include "app/services/ResourceHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/Templates.h"
#include "engine/media/AudioSource.h"
#include "platform/settings/SettingsStore.h"

namespace game {
using engine::Debug;

engine::Ref<AudioManager> AudioManager::i;

bool AudioManager::SoundOn() { return platform::Prefs::GetInt("Sound", 1) != 0; }

void AudioManager::Awake() {
  // A second manager takes over.
  i = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::Start() {
  // Clips may arrive after this manager is destroyed; the Ref then tests false and the callback
  // does nothing.
  engine::Ref<AudioManager> self(this);
  for (const auto& name : audioSoundNames) {
    ResourceHelper::GetAudioClip(name, [self, name](std::shared_ptr<engine::AudioClip> clip) {
      // A name listed twice keeps the clip that arrived first.
      if (self && clip) self->audioFiles.emplace(name, std::move(clip));
    });
  }
  for (int n = 0; n < poolCount; ++n) CreateNewForPool();
}

void AudioManager::OnDestroy() {
  // A newer manager may already have taken over i, and it must not be cleared by the old one.
  if (i.get() == this) i.reset();
}

// Returns 0 without using up an id when the clip is not loaded or sound is off.
int AudioManager::PlayAudio(const AudioSettings& settings) {
  if (!audioFiles.count(settings.audioFile) || !SoundOn()) return 0;
  const int id = audioCount++;
  // The empty entry must exist before the wait starts: StopAudio cancels by erasing it, and
  // PlayAfterDelay starts only if it is still there.
  playingAudio[id] = nullptr;
  if (settings.delay > 0)
    StartCoroutine(PlayAfterDelay(settings, id));
  else
    PlayAudio(settings, id);
  return id;
}

// The settings are taken by value because the caller's object may be gone when the wait ends.
engine::Routine AudioManager::PlayAfterDelay(AudioSettings settings, int id) {
  co_await engine::WaitForSeconds{settings.delay};
  // Stopped during its wait: it never starts.
  if (!playingAudio.count(id)) co_return;
  PlayAudio(settings, id);
}

// Sound may have been switched off during a delay, so the switch and the clip are checked again
// here.
int AudioManager::PlayAudio(const AudioSettings& settings, int audioNum) {
  auto clip = audioFiles.find(settings.audioFile);
  if (!SoundOn() || clip == audioFiles.end()) {
    // Nothing will play under that id: forget it.
    if (audioNum != 0) playingAudio.erase(audioNum);
    return 0;
  }
  CheckIfAvailable();
  if (audioPlayerPool.empty()) {
    Debug::LogError("AudioManager - no sound player could be made; \"" + settings.audioFile +
                    "\" does not play");
    if (audioNum != 0) playingAudio.erase(audioNum);
    return 0;
  }
  const int id = audioNum != 0 ? audioNum : audioCount++;
  // The player is only read from the front here; its own PlayAudio takes it out of the pool. The
  // map entry is set first, since ReturnToPool accepts a player only under an id mapped to it.
  engine::Ref<AudioObject> player = audioPlayerPool.front();
  playingAudio[id] = player;
  player->PlayAudio(clip->second, settings.volume, settings.loop, id);
  return id;
}

void AudioManager::StopAudio(int audioNum) {
  auto it = playingAudio.find(audioNum);
  if (it == playingAudio.end()) return;
  if (it->second) {
    // The player calls back into ReturnToPool, which erases this entry, so the iterator must not
    // be used afterwards.
    it->second->StopAudio();
    return;
  }
  // Still waiting for its delay: forgetting the id cancels it.
  playingAudio.erase(it);
}

// A return counts only if the id still maps to this player, so a late or repeated one changes
// nothing. Returned players join the back, and the one idle longest is used next.
void AudioManager::ReturnToPool(AudioObject* target, int audioId) {
  auto it = playingAudio.find(audioId);
  if (it == playingAudio.end() || it->second.get() != target) return;
  playingAudio.erase(it);
  if (std::find(audioPlayerPool.begin(), audioPlayerPool.end(), engine::Ref<AudioObject>(target)) ==
      audioPlayerPool.end())
    audioPlayerPool.push_back(target);
}

void AudioManager::RemoveFromAudioPool(AudioObject* target) {
  std::erase(audioPlayerPool, engine::Ref<AudioObject>(target));
}

// Adds one idle player, from the template if it exists, else a plain one. If the template has no
// AudioObject the pool stays as it was, and PlayAudio reports the sound as not playable.
void AudioManager::CreateNewForPool() {
  engine::GameObject* go = nullptr;
  if (!poolObject.empty() && engine::Templates::Has(poolObject)) {
    go = engine::Instantiate(poolObject, &transform());
  } else {
    if (!poolObject.empty())
      Debug::LogWarning("AudioManager - no player template \"" + poolObject + "\"; using a plain player");
    go = engine::CreateObject("AudioObject", &transform());
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<AudioObject>();
  }
  auto* player = go ? go->GetComponent<AudioObject>() : nullptr;
  if (!player) {
    Debug::LogError("AudioManager - the player template \"" + poolObject + "\" has no AudioObject");
    return;
  }
  player->manager = this;
  audioPlayerPool.push_back(player);
  player->Initialize();
}

// Players destroyed elsewhere are dropped first, so the front of the pool is a live one. With all
// six starting players busy, a seventh is made and stays in the pool after its sound.
void AudioManager::CheckIfAvailable() {
  std::erase_if(audioPlayerPool, [](const engine::Ref<AudioObject>& p) { return !p; });
  if (audioPlayerPool.empty()) CreateNewForPool();
}

// Uses up the id it returns, so no later sound gets the same one.
int AudioManager::GetIntCount() { return audioCount++; }

// CreateForGame loads exactly these names; a clip played by name must be listed here, or PlayAudio
// returns 0 for it.
const std::vector<std::string>& AudioManager::GameClipNames() {
  static const std::vector<std::string> names = {
      // Played by name across the game.
      "airplaneFlyby", "barFilling", "revavedWalk", "BlipTap", "BoingBubble", "boxEarned", "boxGift",
      "bubblePop", "buttonClick", "cantPlaceCard", "cardFlip", "CartoonSparkle", "ClearSwish", "closeHit",
      "CoinDrop", "CoinFlipShimmer", "cometLaunch", "confettiPop", "DingHit", "Dummm", "fanTravel",
      "gameOver", "GlassTink2", "goalComplete", "hammerHit", "heartRestore", "hsw5", "hsw6", "hsw7", "hsw8",
      "levelUp", "lockBounce", "lockFly", "MagicSparkle", "MarimbaCorrect", "Paperflip", "Pecked",
      "placeCard", "PlopEnhanced", "popOpen", "powerUpClick", "rewardClaim", "ShrinkImpulse", "Shwing",
      "SlowPunch", "SoftSwish", "SpoonSwish", "Thump", "undo", "unlock", "Whoosh", "Whoosh2", "wildCard",
      "win", "win3", "WinkPlop", "wordFormed",
      // Set on the scenes' own objects: the Zodezaz lock's show and the out-of-cards sequence.
      "zodezazLockSlam", "zodezazShieldHum", "zodezazSlide", "zodezazBuzz", "MuffShort", "CardFlick",
      "Thump4", "PercNot"};
  return names;
}

AudioManager* AudioManager::CreateForGame() {
  if (AudioManager* existing = i.get()) return existing;
  engine::GameObject* object = engine::CreateObject("AudioManager", nullptr);
  auto* audio = object->AddComponent<AudioManager>();
  // Both fields must be filled before Start runs, which loads the clips and builds the pool from
  // them.
  audio->audioSoundNames = GameClipNames();
  // Enough for a celebration's overlapping sounds; more are made when all are busy.
  audio->poolCount = 6;
  return audio;
}

void AudioManager::Register() {
  // The check runs at each scene load, so a manager that was destroyed is also replaced at the
  // next one.
  engine::SceneManager::AddSceneLoadedListener([](engine::Scene&, engine::LoadSceneMode) {
    if (!i) CreateForGame();
  });
}

namespace {
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("AudioManager", [] { AudioManager::i.reset(); });
}  // namespace

}  // namespace game
