/*
 * Checks that the stored bonus level reaches the player's eyes: as filled segments, checks, a
 * count and a picture in the play dialog, and as the picture that arrives on the board. The tests
 * write the bonus to the settings store before the level loads, open the dialog by a real win or
 * by activating its root, and read the objects by path. Moments inside the animation are caught by
 * running until a text or flag changes; end states are read only after the bar reports that it has
 * stopped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "level/dialogs/PlayLevel.h"
#include "level/powerups/AnimatedFTB.h"
#include "platform/settings/SettingsStore.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/support/RemoteValues.h"
#include "tests/support/SoundRecorder.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

const std::string kPart = "PlayLevelDialog/Body/PlayLevelPart/";
// Built from kPart, so it must stay below it: globals of one file are initialised in the order
// they are defined.
const std::string kBonus = kPart + "RevavedBonus/";

// A missing object, image or sprite gives an empty name, so the comparison in the test fails with
// a message and nothing is dereferenced.
std::string SpriteOf(GameSceneFixture& scene, const std::string& path) {
  engine::GameObject* object = scene.Find(path);
  const engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
  return image && image->sprite() ? image->sprite()->name : std::string();
}

// The -1 marks a missing object; it equals neither the empty scale 0 nor the full scale 1 that the
// tests look for.
float ScaleX(GameSceneFixture& scene, const std::string& path) {
  engine::GameObject* object = scene.Find(path);
  return object ? object->transform().localScale().x : -1.f;
}

// Which of the three segments show filled and which checks are lit, as "110/010".
std::string Lit(GameSceneFixture& scene) {
  // Fills add up while only the check of the level reached is lit: a bonus of 2 gives "110/010", a
  // bonus of 3 gives "111/001".
  std::string bars, checks;
  for (int i = 0; i < 3; ++i) {
    const std::string segment = kBonus + "Segment" + std::to_string(i);
    bars += scene.Visible(segment + "/Fill") ? '1' : '0';
    checks += scene.Visible(segment + "/Check") ? '1' : '0';
  }
  return bars + "/" + checks;
}

// A returning player on level 2 with the Revaved bonus at `bonus`, the bonus starting at level 2.
struct BonusPlayer {
  // The scene member is constructed before this body runs, so these values are written on top of
  // the fixture's own set-up and are in place when Play loads the level.
  explicit BonusPlayer(int bonus) {
    platform::Prefs::SetString("INSTALL_DATE", "20260101");
    platform::Prefs::SetInt("revavedBonusLevel", bonus);
    // Met the bonus before: its introduction over the dialog is behind them.
    platform::Prefs::SetInt("revavedBonusViewed", 1);
    vtest::SetRemoteValue("GameValues", R"({"revaved_bonus_unlock":2})");
  }
  // Plays level 2 to its win by taps and opens the next level's play dialog.
  bool WinAndTapNext() {
    // Both rows of three boxes are filled from left to right, and the "levelEnd" event tells that
    // the sixth card has won the level.
    if (!scene.Play(2)) return false;
    for (int row = 0; row < 2; ++row)
      for (int box = 0; box < 3; ++box) scene.TapBox(row, box);
    if (!scene.app.RunUntil([&] { return scene.FindEvent("levelEnd") != nullptr; }, 4.f)) return false;
    scene.app.RunFor(0.6f);
    scene.TapButton(scene.gm().levelClearedDialog->gameObject()->name + "/Body/NextButton");
    // Stops as soon as the play button shows, which leaves the caller time to see the bar before
    // its first segment has filled.
    return scene.app.RunUntil([&] { return scene.Visible("PlayLevelDialog/Body/PlayButton"); }, 2.f);
  }
  // ASSERT_TRUE needs a function that returns void, and a failure here leaves only this function:
  // the test is marked failed but goes on.
  void SaveFrame(const std::string& name) {
    engine::OffscreenTarget shot(540, 960);
    ASSERT_TRUE(shot.ok());
    engine::Renderer::RenderTo(*shot.backend());
    std::filesystem::create_directories(VORNA_GOLDEN_OUT);
    ASSERT_TRUE(shot.SavePng((std::filesystem::path(VORNA_GOLDEN_OUT) / (name + ".png")).string()));
  }
  GameSceneFixture scene;
};

// The window's size, for pictures a reviewer can look at.
struct SmallScreen {
  SmallScreen() {
    engine::Screen::width = 540;
    engine::Screen::height = 960;
  }
  // The size is static and would carry over into later tests. A destructor restores it even when a
  // failed ASSERT leaves the test early.
  ~SmallScreen() {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
  }
};

// The bonus starts at 1 and the win stores 2, so the dialog has to count 0/3, 1/3, 2/3 and stop
// with the third segment empty.
TEST(RevavedProgress, AWinRaisesTheBonusAndTheNextPlayDialogFillsItsSegmentsUpToTwoOfThree) {
  BonusPlayer player(1);
  SmallScreen screen;
  GameSceneFixture& scene = player.scene;
  vtest::SoundRecorder sounds;
  ASSERT_TRUE(player.WinAndTapNext());
  // Playing the level may already have used this clip, so the later counts are measured from here.
  const int plops = sounds.Count("PlopEnhanced");
  EXPECT_EQ(platform::Prefs::GetInt("revavedBonusLevel", -1), 2);
  PlayLevel& dialog = *scene.gm().playLevel;

  // Opened: the bonus background and part in place of the plain star, nothing filled yet.
  EXPECT_TRUE(scene.Visible(kPart + "RevavedBonusBackground"));
  EXPECT_FALSE(scene.Visible(kPart + "NormalBackground"));
  EXPECT_EQ(scene.Read(kBonus + "Caption"), "REVAVED BONUS");
  EXPECT_EQ(scene.Read(kBonus + "Count"), "0/3");
  // The picture belongs to the new level from the first frame, although the count beside it still
  // starts from 0.
  EXPECT_EQ(SpriteOf(scene, kBonus + "Revaved"), "revavedBefore2");
  EXPECT_TRUE(dialog.RevavedBarAnimating());
  EXPECT_EQ(ScaleX(scene, kBonus + "Segment0/Fill"), 0.f);
  player.SaveFrame("revaved_progress_0");

  // The first segment fills before the second starts.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Read(kBonus + "Count") == "1/3"; }, 2.f));
  // The count steps up when a segment is full, not when it begins to fill.
  EXPECT_EQ(ScaleX(scene, kBonus + "Segment0/Fill"), 1.f);
  EXPECT_LT(ScaleX(scene, kBonus + "Segment1/Fill"), 1.f);
  EXPECT_EQ(sounds.Count("PlopEnhanced"), plops + 1);
  scene.app.RunFor(0.2f);
  player.SaveFrame("revaved_progress_1");

  // The end: two of three, the second check lit, the Revaved holding two tokens, nothing moving.
  ASSERT_TRUE(scene.app.RunUntil([&] { return !dialog.RevavedBarAnimating(); }, 3.f));
  scene.app.RunFrames(2);
  player.SaveFrame("revaved_progress_2");
  EXPECT_EQ(scene.Read(kBonus + "Count"), "2/3");
  EXPECT_EQ(Lit(scene), "110/010");
  EXPECT_EQ(sounds.Count("PlopEnhanced"), plops + 2) << "one for each segment filled";
  // Each must rest at exactly full scale, so a tween stopped short of its end value shows up here.
  for (const char* at : {"Segment0/Fill", "Segment1/Fill", "Segment1/Check", "Revaved"})
    EXPECT_EQ(ScaleX(scene, kBonus + at), 1.f) << at;
  EXPECT_EQ(SpriteOf(scene, kBonus + "Revaved"), "revavedBefore2");
}

// The dialog is opened without a win, for a bonus already stored. The picture number stays within
// 1 to 3: a bonus of 0 uses the first, and 5 uses the third with a count of 3/3. With a bonus of 2
// on level 1 the level decides, and the part stays hidden.
TEST(RevavedProgress, TheDialogShowsTheBonusAtEachLevelAndHidesItBelowTheUnlock) {
  struct Case {
    int bonus;
    int level;
    const char* count;
    const char* lit;
    const char* picture;
  };
  // Below the unlock the plain star shows; at 0 the part shows empty.
  const Case cases[] = {{0, 2, "0/3", "000/000", "revavedBefore1"},
                        {1, 2, "1/3", "100/100", "revavedBefore1"},
                        {3, 2, "3/3", "111/001", "revavedBefore3"},
                        {5, 2, "3/3", "111/001", "revavedBefore3"},
                        {2, 1, "", "000/000", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE("bonus " + std::to_string(c.bonus) + " on level " + std::to_string(c.level));
    GameSceneFixture scene;
    platform::Prefs::SetInt("revavedBonusLevel", c.bonus);
    vtest::SetRemoteValue("GameValues", R"({"revaved_bonus_unlock":2})");
    ASSERT_TRUE(scene.Play(c.level));
    engine::GameObject* root = scene.gm().playLevelDialog.get();
    root->SetActive(true);
    scene.app.RunUntil([&] { return !scene.gm().playLevel->RevavedBarAnimating(); }, 3.f);
    scene.app.RunFrames(2);
    // The 2 here has to match the unlock level set as the remote value above.
    const bool shown = c.level >= 2;
    EXPECT_EQ(scene.Visible(kPart + "RevavedBonusBackground"), shown);
    EXPECT_EQ(scene.Visible(kPart + "NormalBackground"), !shown);
    EXPECT_EQ(scene.Read(kBonus + "Count"), c.count);
    EXPECT_EQ(Lit(scene), c.lit);
    if (shown) {
      EXPECT_EQ(SpriteOf(scene, kBonus + "Revaved"), c.picture);
    }
    root->SetActive(false);
  }
}

TEST(RevavedProgress, ClosingTheDialogMidFillLeavesItsEndAndNoTweenAndALostBonusEmptiesIt) {
  GameSceneFixture scene;
  platform::Prefs::SetInt("revavedBonusLevel", 3);
  vtest::SetRemoteValue("GameValues", R"({"revaved_bonus_unlock":2})");
  ASSERT_TRUE(scene.Play(2));
  engine::GameObject* root = scene.gm().playLevelDialog.get();
  PlayLevel& dialog = *scene.gm().playLevel;
  root->SetActive(true);
  // Half a second is inside the fill of three segments; the assertion below makes sure the close
  // really interrupts it.
  scene.app.RunFor(0.5f);
  ASSERT_TRUE(dialog.RevavedBarAnimating());
  const int running = engine::Tweens::Count();
  root->SetActive(false);
  EXPECT_FALSE(dialog.RevavedBarAnimating());
  // Compared with the number before closing and not with zero, since other tweens may be running
  // in the scene.
  EXPECT_LT(engine::Tweens::Count(), running);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ScaleX(scene, kBonus + "Segment" + std::to_string(i) + "/Fill"), 1.f);
  EXPECT_EQ(ScaleX(scene, kBonus + "Segment2/Check"), 1.f);
  EXPECT_EQ(ScaleX(scene, kBonus + "Revaved"), 1.f);

  // The bonus lost since: the next showing lights nothing and counts none.
  platform::Prefs::SetInt("revavedBonusLevel", 0);
  // The close left all three fills at full scale, so this showing must clear them and not just
  // skip the animation.
  root->SetActive(true);
  scene.app.RunFrames(2);
  EXPECT_EQ(scene.Read(kBonus + "Count"), "0/3");
  EXPECT_EQ(Lit(scene), "000/000");
  EXPECT_FALSE(dialog.RevavedBarAnimating());
}

TEST(RevavedProgress, TheRevavedArrivesOnTheBoardHoldingAsManyTokensAsHeHandsOut) {
  for (int bonus : {1, 2, 3}) {
    SCOPED_TRACE(bonus);
    GameSceneFixture scene;
    platform::Prefs::SetInt("revavedBonusLevel", bonus);
    platform::Prefs::SetInt("CurrentLevel", 17);
    ASSERT_TRUE(scene.app.LoadScene("Game"));
    // The manager and its animation are dereferenced right after this, so both must exist first.
    ASSERT_TRUE(
        scene.app.RunUntil([&] { return GameManager::instance && GameManager::instance->animatedFTB; }, 2.f));
    AnimatedFTB& ftb = *scene.gm().animatedFTB;
    ASSERT_TRUE(scene.app.RunUntil([&] { return ftb.revavedGO->enabled(); }, 6.f));
    EXPECT_TRUE(scene.Visible("RevavedBonus/Revaved"));
    EXPECT_EQ(SpriteOf(scene, "RevavedBonus/Revaved"), "revavedBefore" + std::to_string(bonus));
    // The arrival must also end and hand the turn to the player.
    ASSERT_TRUE(scene.WaitForTurn());
  }
}

}  // namespace
}  // namespace game
