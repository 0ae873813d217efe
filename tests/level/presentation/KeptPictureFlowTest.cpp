#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "tests/engine/render/KeptAndFull.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// A level played by taps with the window's way of drawing (only what changed, onto the kept
// picture) beside every frame drawn whole: the player sees the same picture at every frame, and
// a board waiting for a tap costs next to nothing.
class KeptPictureFlow : public ::testing::Test {
 protected:
  static constexpr int kW = 540, kH = 960;
  void SetUp() override {
    engine::Screen::width = kW;
    engine::Screen::height = kH;
    pictures = std::make_unique<rendertest::KeptAndFull>(kW, kH);
    ASSERT_TRUE(pictures->ok());
  }
  void TearDown() override {
    pictures.reset();
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
  }
  // Runs frames until the condition holds (or the limit), comparing the pictures after each.
  bool RunComparing(const std::function<bool()>& until, float limit, const std::string& what) {
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      scene.app.RunFrames(1);
      const std::string diff = pictures->Difference();
      EXPECT_EQ(diff, "") << what << ", frame " << i;
      if (!diff.empty() || until()) return diff.empty();
    }
    return false;
  }

  void TapBox(int row, int index) {
    scene.app.Tap(scene.Box(row, index)->gameObject());
    RunComparing([&] { return scene.Ready() || scene.gm().GetWonStatus(); }, 6.f,
                 "a card dropped in row " + std::to_string(row));
  }

  GameSceneFixture scene;
  std::unique_ptr<rendertest::KeptAndFull> pictures;
};

TEST_F(KeptPictureFlow, ALevelPlayedToItsClearedDialogLooksTheSameAtEveryFrame) {
  platform::Prefs::SetInt("CurrentLevel", 4);
  ASSERT_TRUE(scene.app.LoadScene("Game"));
  ASSERT_TRUE(RunComparing([&] { return scene.Ready(); }, 6.f, "the level coming in"));
  // The board waiting for a tap: only its attention loops, if any, are redrawn.
  RunComparing([] { return false; }, 1.f, "waiting for a tap");
  const engine::Renderer::Stats before = engine::Renderer::stats();
  RunComparing([] { return false; }, 1.f, "still waiting");
  const engine::Renderer::Stats after = engine::Renderer::stats();
  EXPECT_EQ(after.full, before.full);
  EXPECT_LT(after.pixels - before.pixels, int64_t{60} * kW * kH / 10) << "a waiting board redraws little";

  TapBox(0, 0);
  TapBox(0, 1);
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  ASSERT_TRUE(
      RunComparing([&] { return scene.Read("ScorePopup0/Look/Number") == "18"; }, 3.f, "a word scores"));
  ASSERT_TRUE(RunComparing([&] { return scene.Ready(); }, 6.f, "the points flying to the score"));
  EXPECT_EQ(scene.Score(), "18");
  TapBox(1, 0);
  TapBox(1, 2);
  ASSERT_TRUE(
      RunComparing([&] { return scene.Visible("GoalsLevelClearedDialog"); }, 4.f, "the level cleared"));
  RunComparing([] { return false; }, 1.f, "confetti over the dialog");
}

}  // namespace
}  // namespace game
