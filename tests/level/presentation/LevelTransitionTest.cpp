/*
 * Plays a level through the GameSceneFixture and watches what moves the player on: the walk to the
 * hotel room, the crossfade to the home scene, the per-level object switches and the button pulse.
 * Most checks run the app for a set time and look just before and just after a step is due, so the
 * durations passed in and the times waited belong together. The fixture tests share the stored
 * CurrentLevel with the game code. The overlay and pulse tests need no level and drive their
 * helper directly in a bare TestApp.
 */
#include <gtest/gtest.h>

#include "app/services/AudioManager.h"
#include "app/ui/UiKit.h"
#include "engine/tweening/Tweens.h"
#include "level/dialogs/LevelComplete.h"
#include "level/game/ObjectToggleHelper.h"
#include "level/presentation/AnimateHelper.h"
#include "level/presentation/SceneTransitionHelper.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// The sounds playing now under that clip's name.
int Playing(const std::string& clip) {
  int n = 0;
  if (AudioManager* audio = AudioManager::i.get()) {
    for (const auto& [id, player] : audio->playingAudio) {
      const AudioObject* object = player.get();
      const engine::AudioSource* source = object ? object->source.get() : nullptr;
      // The conditional applies to the whole chain, so a missing player, source or clip adds 0 and
      // never reaches the name comparison.
      n += source && source->isPlaying() && source->clip && source->clip->name == clip ? 1 : 0;
    }
  }
  return n;
}

TEST(LevelTransition, PlayWalksToTheLevelsHotelRoomAndLoadsItOnceTheWalkIsOver) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(7));
  // The id is kept instead of a pointer, since the manager is replaced when the level loads and
  // the id can still be compared afterwards.
  const engine::ObjectId first = scene.gm().id();
  scene.gm().DisplayPlayDialog();
  scene.app.RunFrames(2);
  EXPECT_FALSE(scene.Visible("HotelTransition"));
  // A double tap walks once.
  scene.TapButton("PlayLevelDialog/Body/PlayButton");
  scene.TapButton("PlayLevelDialog/Body/PlayButton");
  EXPECT_TRUE(scene.Visible("HotelTransition/HotelDoor"));
  EXPECT_EQ(scene.Read("HotelTransition/HotelDoor/RoomNumber"), "ROOM\n7");
  // A second walk started by the second tap would make this 2.
  EXPECT_EQ(Playing("revavedWalk"), 1);
  // The door comes in from beyond the right edge to the middle of the screen.
  EXPECT_GT(UiKit::CentreOf(scene.Find("HotelTransition/HotelDoor")).x, 540.f);
  scene.app.RunFor(0.85f);
  // At 0.85 s the old manager is still in place and the door has nearly reached the middle at 540,
  // so the load hasn't cut the walk short.
  EXPECT_TRUE(scene.gm().id() == first);
  const float x = UiKit::CentreOf(scene.Find("HotelTransition/HotelDoor")).x;
  EXPECT_GT(x, 540.f);
  EXPECT_LT(x, 700.f);
  // The level loads a second after the walk began, the walk over by then.
  ASSERT_TRUE(scene.app.RunUntil([&] { return !(scene.gm().id() == first); }, 0.3f));
  EXPECT_EQ(Playing("revavedWalk"), 0);
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_FALSE(scene.Visible("HotelTransition"));
  // One levelStart comes from Play and one from the walk's load. A second load from the double tap
  // would make three.
  EXPECT_EQ(scene.CountEvents("levelStart"), 2);
}

TEST(LevelTransition, AfterLevelFourteenTheBoardCrossfadesToTheHomeScene) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(14));
  // Ends the level as won without playing a word. The dialog follows later, hence the wait for
  // levelEnd before tapping NextButton.
  scene.gm().CheckForWin(true);
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindEvent("levelEnd") != nullptr; }, 5.f));
  scene.app.RunFrames(2);
  ASSERT_TRUE(scene.TapNamed("NextButton"));
  // The level's picture under the cleared dialog's dimming covers the board...
  engine::GameObject* root = engine::SceneManager::GetActiveScene()->Find("SceneTransition");
  ASSERT_NE(root, nullptr);
  // Held through a Ref because the overlay outlives the board and is then destroyed: the wait
  // below needs a handle that turns null instead of dangling.
  const engine::Ref<engine::GameObject> overlay(root->transform().Find("Overlay")->gameObject());
  const engine::Image* tint = overlay->transform().Find("Tint")->gameObject()->GetComponent<engine::Image>();
  EXPECT_TRUE(overlay->activeInHierarchy());
  EXPECT_FLOAT_EQ(tint->color().a, UiStyle::kDim.a);
  EXPECT_EQ(overlay->GetComponent<engine::Image>()->sprite(),
            scene.Find("Background")->GetComponent<engine::Image>()->sprite());
  scene.app.RunFor(0.15f);
  // The home scene must not load before the picture has covered the board, so 0.15 s after the tap
  // the board is still the active scene.
  EXPECT_FALSE(scene.AtHome());
  // ...then stays over the home scene and fades away there.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.AtHome(); }, 0.5f));
  ASSERT_TRUE(overlay);
  // More than half opaque on arrival means the fade out happens over the home scene and not before
  // it.
  EXPECT_GT(overlay->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
  ASSERT_TRUE(scene.app.RunUntil([&] { return !overlay; }, 0.5f));
  EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), 15);
}

TEST(LevelTransition, TheOverlayTintIsBlackWithTheAlphaOfTheColourGiven) {
  vtest::TestApp app;
  SceneTransitionHelper* helper = SceneTransitionHelper::Create("Overlay");
  for (const engine::Color colour : {engine::Color{1, 0, 0, 1}, engine::Color{0.2f, 0.9f, 0.4f, 0.3f}}) {
    helper->SetupOverlay(nullptr, colour);
    const engine::Color tint = helper->overlayTint->color();
    // Colour channels aren't negative here, so a sum of 0 means that each one is 0. The first
    // colour gives 0, 0, 0 with alpha 1, the second 0, 0, 0 with alpha 0.3.
    EXPECT_EQ(tint.r + tint.g + tint.b, 0.f);
    EXPECT_FLOAT_EQ(tint.a, colour.a);
  }
  // Faded in, then out, each ending with its action.
  int ended = 0;
  // The two times add up to 0.3 s, and the checks sit on both sides of it: no action at 0.2 s, one
  // at 0.35 s.
  helper->FadeInOverlay([&] { ++ended; }, 0.1f, 0.2f);
  app.RunFor(0.2f);
  EXPECT_EQ(ended, 0);
  app.RunFor(0.15f);
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(helper->overlayImage->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 1.f);
  helper->FadeOutOverlay([&] { ++ended; }, 0.f, 0.2f);
  app.RunFor(0.25f);
  EXPECT_EQ(ended, 2);
  EXPECT_FLOAT_EQ(helper->overlayImage->gameObject()->GetComponent<engine::CanvasGroup>()->alpha, 0.f);
}

TEST(ObjectToggles, TheFirstEntryOfTheLevelSwitchesItsObjects) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(5));
  ObjectToggleHelper& helper = *scene.gm().objectToggleHelper;
  engine::GameObject* skip = scene.Find("DeckBar/SkipButton");
  engine::GameObject* blocker = scene.gm().boardBlocker.get();
  ASSERT_TRUE(skip && blocker);
  // The first entry whose id equals the level number wins. The empty reference inside it must be
  // skipped without stopping the entry.
  helper.objectToggles = {
      {"five", {{skip, false}}},  // no level number: passed over
      {"4", {{skip, false}}},     // another level
      {"5", {{skip, false}, {blocker, true}, {engine::Ref<engine::GameObject>(), true}}},
      {"5", {{skip, true}, {blocker, false}}},  // a second entry of the level is never read
  };
  scene.gm().ToggleObjects();
  EXPECT_FALSE(scene.Visible("DeckBar/SkipButton"));
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_TRUE(scene.app.HasLog("ObjectToggleHelper: a level id that is no level number: \"five\""));
  // A level without an entry is left alone.
  platform::Prefs::SetInt("CurrentLevel", 6);
  // The button was hidden by level 5's entry. It is shown again by hand so that a wrongly applied
  // entry would hide it and fail the check.
  skip->SetActive(true);
  scene.gm().ToggleObjects();
  EXPECT_TRUE(scene.Visible("DeckBar/SkipButton"));
}

TEST(Pulse, PulsesOutAndBackTheTimesAskedOrWithoutEnd) {
  vtest::TestApp app;
  struct Case {
    int pulses;
    float after;  // seconds
    bool running;
  };
  // Each way takes 0.2 s, so a pulse lasts 0.4 s: one is over at 0.45 s, two still run at 0.75 s
  // and are over at 0.85 s. A count of 0 means no end, still running after 10 s.
  for (const Case c :
       {Case{1, 0.45f, false}, Case{2, 0.75f, true}, Case{2, 0.85f, false}, Case{0, 10.f, true}}) {
    SCOPED_TRACE(std::to_string(c.pulses) + " pulses, after " + std::to_string(c.after) + " s");
    engine::GameObject* button = engine::CreateObject("Button");
    auto* helper = button->AddComponent<AnimateHelper>();
    const int32_t id = helper->PulseObject(c.pulses, {1.5f, 1.5f, 1}, 0.2f);
    app.RunFor(0.2f);
    EXPECT_NEAR(button->transform().localScale().x, 1.5f, 0.05f);
    // The first 0.2 s went on reaching the peak, so only the rest of the case's time is run here.
    app.RunFor(c.after - 0.2f);
    EXPECT_EQ(engine::Tweens::IsTweening(id), c.running);
    // Only a finished pulse has a known scale. A running one may be anywhere between 1 and 1.5.
    if (!c.running) {
      EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.f);
    }
    // The endless case would otherwise go on tweening a button that is about to be destroyed.
    engine::Tweens::Cancel(id);
    engine::Destroy(button);
    app.RunFrames(1);
  }
}

}  // namespace
}  // namespace game
