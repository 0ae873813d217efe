/*
 * Checks what the game scene gets from the app's services: sounds, configured score words, the
 * score keyword in texts and the goal pictures. The tests play level 4 and read the result from
 * live objects. For sounds, a tap is followed frame by frame while SoundLog samples the pooled
 * players, because a finished sound leaves nothing to look at afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/services/AppLocations.h"
#include "app/services/AudioManager.h"
#include "board/goals/GoalManager.h"
#include "board/turn/ScoreManager.h"
#include "level/presentation/GoalBox.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/RemoteValues.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// Every sound that plays on the app's pooled players, by play id.
struct SoundLog {
  // The play id is the key, so a sound seen in many frames is kept once, while two plays of one
  // clip stay apart.
  std::map<int, std::pair<std::string, float>> played;
  // Sees only what is playing at this moment and has to be called again and again; a sound that
  // starts and ends between two calls is missed.
  void Record() {
    AudioManager* audio = AudioManager::i.get();
    if (!audio) return;
    for (const auto& child : audio->gameObject()->children()) {
      auto* player = child->GetComponent<AudioObject>();
      engine::AudioSource* source = player ? player->source.get() : nullptr;
      if (source && source->isPlaying() && source->clip)
        played[player->audioId] = {source->clip->name, source->volume()};
    }
  }
  int Count(const std::string& clip) const {
    int n = 0;
    for (const auto& [id, sound] : played) n += sound.first == clip ? 1 : 0;
    return n;
  }
};

// Taps a box and records the sounds until the next card is up.
void TapAndListen(GameSceneFixture& scene, SoundLog& log, int row, int index) {
  scene.app.Tap(scene.Box(row, index)->gameObject());
  log.Record();
  // The condition doubles as a hook that samples the sounds on each check. A won level ends the
  // wait too, as no next card may come up then.
  scene.app.RunUntil(
      [&] {
        log.Record();
        return scene.Ready() || scene.gm().GetWonStatus();
      },
      6.f);
}

TEST(AppServices, APlacedCardsSoundsPlayByNameOnThePooledPlayers) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(4));
  ASSERT_TRUE(AudioManager::i);
  SoundLog log;
  TapAndListen(scene, log, 0, 0);
  EXPECT_EQ(log.Count("cardFlip"), 1) << "the card's flight to the box";
  ASSERT_EQ(log.Count("placeCard"), 1);
  for (const auto& [id, sound] : log.played) EXPECT_FLOAT_EQ(sound.second, 0.8f) << sound.first;

  // The player survives the reload of the scene and keeps handing out new ids.
  AudioManager* audio = AudioManager::i.get();
  // One log serves both halves of the test: the second "placeCard" adds to the first only if its
  // id is new, so ids must not start over after the reload.
  const int nextId = audio->audioCount;
  ASSERT_TRUE(scene.Play(4));
  EXPECT_EQ(AudioManager::i.get(), audio);
  TapAndListen(scene, log, 0, 0);
  EXPECT_EQ(log.Count("placeCard"), 2);
  EXPECT_GT(audio->audioCount, nextId);
}

TEST(AppServices, WithTheSoundOffNothingPlays) {
  GameSceneFixture scene;
  platform::Prefs::SetInt("Sound", 0);
  ASSERT_TRUE(scene.Play(4));
  ASSERT_TRUE(AudioManager::i);
  // Taken after the level has loaded, so the comparison below covers the tap alone.
  const int nextId = AudioManager::i->audioCount;
  SoundLog log;
  TapAndListen(scene, log, 0, 0);
  EXPECT_TRUE(log.played.empty());
  EXPECT_EQ(AudioManager::i->audioCount, nextId) << "no id is handed out";
}

TEST(AppServices, TheWordScoreBucketsComeFromTheAppConfiguration) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(4));
  // This reference belongs to the score manager of the first scene; after the next Play the list
  // is fetched again through the manager.
  const std::vector<WordScoreBucket>& shipped = scene.gm().scoreManager->wordScoreBuckets;
  ASSERT_EQ(shipped.size(), 4u);
  EXPECT_EQ(shipped.front().minScore, 200);
  EXPECT_EQ(shipped.front().word, "LEGENDARY!");
  EXPECT_EQ(shipped.back().minScore, 50);

  // The fetched list replaces the shipped one as a whole: four buckets become one, with no
  // merging.
  vtest::SetRemoteValue("word_score_buckets", R"([{"minScore":10,"word":"NICE!","numStars":0}])");
  ASSERT_TRUE(scene.Play(4));
  const std::vector<WordScoreBucket>& fetched = scene.gm().scoreManager->wordScoreBuckets;
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched.front().word, "NICE!");
}

TEST(AppServices, TheScoreKeywordReadsTheGoalOfTheLevelBeingPlayed) {
  GameSceneFixture scene;
  const std::string text = "Reach {score} points";
  EXPECT_EQ(AppLocations::TextKeywordReplacer(text), text) << "no level before the game scene";
  ASSERT_TRUE(scene.Play(4));
  ASSERT_TRUE(GameManager::currentLevelData);
  EXPECT_EQ(AppLocations::TextKeywordReplacer(text),
            "Reach " + std::to_string(GameManager::currentLevelData->winCondition_score) + " points");
  // A goal of 0 would let the check above pass on a level whose goal was never read.
  EXPECT_NE(GameManager::currentLevelData->winCondition_score, 0);
  ASSERT_TRUE(scene.app.LoadScene("Home"));
  EXPECT_EQ(AppLocations::TextKeywordReplacer(text), text) << "the home screen has no level";
}

TEST(AppServices, GoalPicturesArriveByAddress) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(4));  // a score goal and a word-count goal
  std::vector<std::string> shown;
  // A copy, so that adding the score box, which the manager keeps outside this list, leaves the
  // manager's own list alone.
  std::vector<SceneTarget<IGoalBox>> boxes = GoalManager::instance->goalBoxes;
  boxes.push_back(GoalManager::instance->scoreGoalBox);
  for (const SceneTarget<IGoalBox>& box : boxes) {
    auto* goal = dynamic_cast<GoalBox*>(box.get());
    // Boxes that the level doesn't use stay inactive and are left out of the comparison.
    if (!goal || !goal->gameObject()->activeSelf()) continue;
    // The animated look carries the picture in its badge.
    const engine::Image* picture = goal->animatedGoalBox->goalFillSprite.get();
    ASSERT_TRUE(picture && picture->sprite());
    shown.push_back(picture->sprite()->name);
    EXPECT_EQ(picture->color().a, 1.f);
  }
  // Sorted because the score box was added last, while the expected names are in alphabetical
  // order.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"SCOREGoal", "WORDSGoal"}));
}

}  // namespace
}  // namespace game
