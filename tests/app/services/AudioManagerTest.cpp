/*
 * Checks a sound manager that plays clips on a pool of child players. PlayAudio returns a growing
 * id, or 0 when the sound is refused, and a player moves from audioPlayerPool to playingAudio
 * until its clip ends or StopAudio hands it back. A delayed sound has its id at once but takes a
 * player only when its wait is over. Clips and players are set up in the first frames, so the
 * tests fill in the manager's fields first, then call Load, then play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/TestApp.h"

using game::AudioManager;
using game::AudioSettings;

namespace {

// A manager on its scene object with the shipped clips, started and loaded.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_ = engine::CreateObject("AudioManager")->AddComponent<AudioManager>();
    // Six names give four playable clips, since one has no file and "win" is listed twice.
    manager_->audioSoundNames = {"buttonClick", "barFilling", "win", "cardFlip", "noSuchClip", "win"};
    // Only a starting value: a test can still change it before Load, as the pool is filled in the
    // first frames.
    manager_->poolCount = 2;
  }
  void Load() { app_.RunFrames(3); }
  // The source of the player that plays a sound now, or null.
  engine::AudioSource* SourceOf(int id) {
    auto it = manager_->playingAudio.find(id);
    // Null covers two cases: the id is no longer known, or its sound is still waiting and has no
    // player yet.
    if (it == manager_->playingAudio.end() || !it->second) return nullptr;
    return it->second->source.get();
  }
  size_t Idle() const { return manager_->audioPlayerPool.size(); }
  // Counts busy and idle players alike, because each one stays a child of the manager.
  size_t Players() const { return manager_->gameObject()->children().size(); }

  vtest::TestApp app_;
  AudioManager* manager_ = nullptr;
};

AudioSettings Sound(const std::string& clip, float delay = 0, bool loop = false, float volume = 1) {
  return AudioSettings(clip, volume, delay, loop, "");
}

}  // namespace

TEST_F(AudioManagerTest, ClipsArriveAfterStartAndSoundsPlayOnPooledPlayersWithGrowingIds) {
  EXPECT_EQ(AudioManager::i.get(), manager_);
  EXPECT_EQ(manager_->PlayAudio(Sound("win")), 0) << "before its clip arrived";
  Load();
  EXPECT_EQ(manager_->audioFiles.size(), 4u)
      << "a missing clip stays unplayable, a twice-listed one loads once";
  EXPECT_EQ(Players(), 2u);
  EXPECT_EQ(manager_->PlayAudio(Sound("noSuchClip")), 0);
  EXPECT_EQ(manager_->PlayAudio(Sound("Win")), 0) << "names compare exactly";

  // The three refused calls above used up no id, so the first sound that plays gets 1.
  const int first = manager_->PlayAudio(Sound("win", 0, false, 0.4f));
  EXPECT_EQ(first, 1);
  ASSERT_NE(SourceOf(first), nullptr);
  EXPECT_TRUE(SourceOf(first)->isPlaying());
  EXPECT_FLOAT_EQ(SourceOf(first)->volume(), 0.4f);
  EXPECT_EQ(Idle(), 1u);
  const int second = manager_->PlayAudio(Sound("cardFlip"));
  EXPECT_EQ(second, 2);
  EXPECT_EQ(Idle(), 0u);
  // Each player returns by itself at its clip's end (cardFlip 0.08 s, win 1.02 s).
  app_.RunFor(0.2f);
  // After 0.2 s the 0.08 s clip is over and the 1.02 s one is not, so just one player is back. The
  // next second takes the longer clip past its end too.
  EXPECT_EQ(manager_->playingAudio.count(second), 0u);
  EXPECT_EQ(Idle(), 1u);
  app_.RunFor(1.0f);
  EXPECT_TRUE(manager_->playingAudio.empty());
  EXPECT_EQ(Idle(), 2u);
  manager_->StopAudio(first);  // long over: harmless
  manager_->StopAudio(0);
  EXPECT_EQ(Idle(), 2u);
  EXPECT_EQ(manager_->PlayAudio(Sound("buttonClick")), 3) << "ids are never reused";
}

TEST_F(AudioManagerTest, ALoopKeepsItsPlayerUntilStopped) {
  Load();
  const int id = manager_->PlayAudio(Sound("barFilling", 0, true, 0.8f));
  ASSERT_EQ(id, 1);
  app_.RunFor(3);  // several passes of a 0.8 s clip
  ASSERT_NE(SourceOf(id), nullptr);
  EXPECT_TRUE(SourceOf(id)->isPlaying());
  EXPECT_EQ(Idle(), 1u);
  // Kept in a variable because SourceOf finds nothing once the sound is stopped and its id
  // forgotten.
  auto* source = SourceOf(id);
  manager_->StopAudio(id);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Idle(), 2u);
  EXPECT_TRUE(manager_->playingAudio.empty());
}

TEST_F(AudioManagerTest, TheSoundSwitchSilencesNewSoundsOnly) {
  Load();
  const int playing = manager_->PlayAudio(Sound("barFilling", 0, true));
  const int delayed = manager_->PlayAudio(Sound("win", 0.5f));
  platform::Prefs::SetInt("Sound", 0);
  EXPECT_EQ(manager_->PlayAudio(Sound("win")), 0);
  EXPECT_EQ(Idle(), 1u) << "no player left the pool for a silenced sound";
  app_.RunFor(1);
  EXPECT_TRUE(SourceOf(playing)->isPlaying()) << "switching off stops nothing that plays";
  // The delayed sound whose wait ended after the switch never plays, and its id is forgotten.
  EXPECT_EQ(manager_->playingAudio.count(delayed), 0u);
  EXPECT_EQ(Idle(), 1u);
  platform::Prefs::SetInt("Sound", 1);
  // The delayed sound had taken id 2 although it never played, and the call refused while the
  // switch was off took none, so the next id is 3.
  EXPECT_EQ(manager_->PlayAudio(Sound("win")), 3);
}

TEST_F(AudioManagerTest, ADelayedSoundAnswersAtOnceStartsLaterAndStopsDuringItsWait) {
  Load();
  const int id = manager_->PlayAudio(Sound("win", 0.5f));
  EXPECT_EQ(id, 1);
  ASSERT_EQ(manager_->playingAudio.count(id), 1u);
  EXPECT_FALSE(manager_->playingAudio[id]) << "no player while it waits";
  app_.RunFor(0.4f);
  // The wait holds no player back: after 0.4 s of 0.5 s both are still free for other sounds.
  EXPECT_EQ(Idle(), 2u);
  app_.RunFor(0.2f);
  ASSERT_NE(SourceOf(id), nullptr);
  EXPECT_TRUE(SourceOf(id)->isPlaying());

  // Stopping a looping sound during its wait cancels it: it would otherwise loop for good.
  const int loop = manager_->PlayAudio(Sound("barFilling", 0.5f, true));
  app_.RunFor(0.2f);
  manager_->StopAudio(loop);
  // Two seconds outlast the rest of the cancelled wait as well as the first sound's 1.02 s clip,
  // so both players must be idle afterwards.
  app_.RunFor(2);
  EXPECT_EQ(manager_->playingAudio.count(loop), 0u);
  EXPECT_EQ(Idle(), 2u);
  for (auto* source : manager_->gameObject()->GetComponentsInChildren<engine::AudioSource>())
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioManagerTest, WithEveryPlayerBusyOneMoreIsMadeAndStays) {
  Load();
  const int a = manager_->PlayAudio(Sound("barFilling", 0, true));
  const int b = manager_->PlayAudio(Sound("barFilling", 0, true));
  EXPECT_EQ(Players(), 2u);
  // Both pooled players are looping, so this call has to make a third. Once stopped it joins the
  // pool like the others, which raises the idle count to 3.
  const int c = manager_->PlayAudio(Sound("barFilling", 0, true));
  EXPECT_EQ(Players(), 3u);
  EXPECT_NE(SourceOf(c), SourceOf(a));
  EXPECT_NE(SourceOf(c), SourceOf(b));
  for (int id : {a, b, c}) manager_->StopAudio(id);
  EXPECT_EQ(Idle(), 3u);
  EXPECT_EQ(Players(), 3u) << "players are never destroyed";
}

// A stopped sound's end-of-clip wait must not hand back the player of a newer sound.
TEST_F(AudioManagerTest, AStoppedSoundsOldEndOfClipWaitLeavesTheNextSoundPlaying) {
  // With a single player the second sound must reuse the one that was just stopped, which is the
  // situation this test needs.
  manager_->poolCount = 1;
  Load();
  const int old = manager_->PlayAudio(Sound("win"));
  app_.RunFor(0.2f);
  // The stopped clip would have ended about 0.8 s from now. If that old wait still returned the
  // player, the loop's player would count as idle and the next sound would take it over.
  manager_->StopAudio(old);
  const int loop = manager_->PlayAudio(Sound("barFilling", 0, true));
  EXPECT_EQ(Players(), 1u) << "the stopped sound's player is reused";
  app_.RunFor(1.5f);  // past the end of the stopped 1.02 s clip
  ASSERT_NE(SourceOf(loop), nullptr);
  EXPECT_TRUE(SourceOf(loop)->isPlaying());
  EXPECT_EQ(Idle(), 0u);
  // A second sound must get a player of its own.
  const int next = manager_->PlayAudio(Sound("cardFlip"));
  EXPECT_NE(SourceOf(next), SourceOf(loop));
  EXPECT_EQ(Players(), 2u);
}

TEST(AudioManager, PlayersComeFromTheTemplateAndASecondManagerTakesOver) {
  vtest::TestApp app;
  // The manager finds the template by this name through poolObject. The builder supplies both the
  // audio source and the AudioObject that a player consists of.
  engine::Templates::Register("Audio Player", [](engine::Transform* parent) {
    auto* go = engine::CreateObject("Audio Player", parent);
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<game::AudioObject>();
    return go;
  });
  auto* first = engine::CreateObject("AudioManager")->AddComponent<AudioManager>();
  first->poolObject = "Audio Player";
  first->poolCount = 2;
  auto* second = engine::CreateObject("AudioManager")->AddComponent<AudioManager>();
  second->poolObject = "Missing Player";
  second->poolCount = 1;
  app.RunFrames(2);
  // The manager that started last becomes the shared instance, while the first keeps running with
  // its own players.
  EXPECT_EQ(AudioManager::i.get(), second);
  EXPECT_TRUE(first->gameObject()->IsAlive()) << "the first is not destroyed";
  ASSERT_EQ(first->gameObject()->children().size(), 2u);
  EXPECT_EQ(first->gameObject()->children()[0]->name, "Audio Player");
  // A missing template still gives a working player, with a log line.
  ASSERT_EQ(second->audioPlayerPool.size(), 1u);
  EXPECT_TRUE(second->audioPlayerPool[0]->source);
  EXPECT_TRUE(app.HasLog("no player template \"Missing Player\""));
  engine::Destroy(second->gameObject());
  app.RunFrames(1);
  // The first manager is still alive, but it does not become the instance again when the second is
  // destroyed.
  EXPECT_FALSE(AudioManager::i);
}
