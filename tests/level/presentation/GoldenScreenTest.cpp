#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/rows/LetterBox.h"
#include "engine/core/Clock.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/ui/Screen.h"
#include "level/powerups/HammerSequence.h"
#include "platform/settings/SettingsStore.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing_support::GameSceneFixture;

constexpr int kWidth = 540, kHeight = 960;
// A pixel differs when a channel is off by more than this; a picture matches while few do.
constexpr int kChannelTolerance = 24;
constexpr double kMaxDifferingShare = 0.002;

// The game scene at the window's size, drawn by the software renderer `vorna --screenshot` uses,
// against its reference in tests/golden/. VORNA_UPDATE_GOLDEN=1 writes the references instead.
class GoldenScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::width = kWidth;
    engine::Screen::height = kHeight;
    fs::create_directories(VORNA_GOLDEN_OUT);
  }
  void TearDown() override {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
  }

  void ExpectLooksLike(const std::string& name) {
    scene.app.RunFrames(1);  // the layout of the frame the state was reached in
    const fs::path actual = fs::path(VORNA_GOLDEN_OUT) / (name + ".png");
    const fs::path reference = fs::path(VORNA_GOLDEN_DIR) / (name + ".png");
    {
      engine::OffscreenTarget shot(kWidth, kHeight);
      ASSERT_TRUE(shot.ok());
      engine::Renderer::RenderTo(*shot.backend());
      ASSERT_TRUE(shot.SavePng(actual.string()));
    }
    if (const char* update = std::getenv("VORNA_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      fs::copy_file(actual, reference, fs::copy_options::overwrite_existing);
      return;
    }
    engine::PngPixels want, got;
    ASSERT_TRUE(engine::PngPixels::Load(reference.string(), want)) << "no reference " << reference;
    ASSERT_TRUE(engine::PngPixels::Load(actual.string(), got));
    ASSERT_EQ(want.width, got.width);
    ASSERT_EQ(want.height, got.height);
    SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, got.width, got.height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(diff, nullptr);
    long differing = 0;
    for (int y = 0; y < got.height; ++y) {
      for (int x = 0; x < got.width; ++x) {
        const uint8_t* a = want.At(x, y);
        const uint8_t* b = got.At(x, y);
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
        const bool off = worst > kChannelTolerance;
        differing += off ? 1 : 0;
        // Differences in red over a faded copy of the reference.
        const uint8_t grey = static_cast<uint8_t>((a[0] + a[1] + a[2]) / 9 + 40);
        auto* px = static_cast<uint8_t*>(diff->pixels) + y * diff->pitch + x * 4;
        px[0] = off ? 255 : grey, px[1] = off ? 0 : grey, px[2] = off ? 0 : grey, px[3] = 255;
      }
    }
    const double share = static_cast<double>(differing) / (got.width * got.height);
    if (share > kMaxDifferingShare) {
      const fs::path diffPath = fs::path(VORNA_GOLDEN_OUT) / (name + ".diff.png");
      IMG_SavePNG(diff, diffPath.string().c_str());
      ADD_FAILURE()
          << name << ": " << differing << " pixels differ from " << reference << "; see " << actual << " and "
          << diffPath
          << ". When the art or the layout changed on purpose, re-make the references with "
             "VORNA_UPDATE_GOLDEN=1 ./build/debug/tests/level/test_level --gtest_filter='GoldenScreen*' "
             "and look at them before committing.";
    }
    SDL_FreeSurface(diff);
  }

  GameSceneFixture scene;
};

TEST_F(GoldenScreen, LevelOneAtItsStart) {
  ASSERT_TRUE(scene.Play(1));
  scene.app.RunFor(1.f);
  ExpectLooksLike("level1_start");
}

TEST_F(GoldenScreen, LevelFourWithAScoredWordThenItsClearedDialog) {
  ASSERT_TRUE(scene.Play(4));
  scene.TapBox(0, 0);
  scene.TapBox(0, 1);
  // The word's points on their way up, its stars on their way to the score.
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Read("ScorePopup0/Look/Number") == "18"; }, 3.f));
  scene.app.RunFor(0.3f);
  ExpectLooksLike("level4_word");
  ASSERT_TRUE(scene.WaitForTurn());
  ASSERT_EQ(scene.Score(), "18");
  scene.TapBox(1, 0);
  scene.TapBox(1, 2);
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Visible("GoalsLevelClearedDialog"); }, 4.f));
  scene.app.RunFor(0.3f);  // the confetti falling over the dialog
  ExpectLooksLike("level4_cleared");
}

TEST_F(GoldenScreen, AScoredRowMidPopWithItsSmokeThenItsGoalDotLighting) {
  // CA_T over a row goal of three words, and a row of three with a goal of two.
  LevelServices::downloadedLevelData = R"({"levelId":903,"winCondition_wordsInRows":true,
    "deckOverride":["R","S","E","N","T","O"],"rowDefinition":[
      {"spaceCount":4,"winCondition_wordsInRowCount":3,"startingCards":[
        {"letter":"C"},{"letter":"A"},null,{"letter":"T"}]},
      {"spaceCount":3,"winCondition_wordsInRowCount":2}]})";
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(20));
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  // The cards shrinking back, the smoke and the ring of light just out.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Box(0, 0)->poof->particleCount() > 0; }, 4.f));
  scene.app.RunFor(0.1f);
  ExpectLooksLike("row_word_pop");
  engine::GameObject* lit = scene.Find("Board/Row0/RowGoal/Dots/Dot0/Lit");
  ASSERT_TRUE(scene.app.RunUntil([&] { return lit->activeInHierarchy(); }, 4.f));
  scene.app.RunFor(0.25f);  // the gold mark overshooting as it pops in
  ExpectLooksLike("row_goal_dot");
}

TEST_F(GoldenScreen, TheHammerStrikingACard) {
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetString("Items", "105=2");
  ASSERT_TRUE(scene.Play(17));
  scene.TapButton("PowerupBar/HammerButton");
  scene.app.RunFrames(2);
  scene.TapButton("Board/Row1/Boxes/Box0/HammerTarget");
  const HammerSequence* hammer = scene.gm().GetAnimatedHammer();
  ASSERT_TRUE(scene.app.RunUntil(
      [&] { return !hammer->PhaseLog().empty() && hammer->PhaseLog().back() == "HS - AnimateHammerImpact"; },
      6.f));
  scene.app.RunFor(0.05f);
  ExpectLooksLike("hammer_strike");
}

TEST_F(GoldenScreen, TheExtraCardsFlyingOntoTheOutOfCardsPile) {
  // A player who lost the last levels and has no continue videos: level 2's plain pile.
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetInt("NumCoins", 500);
  platform::Prefs::SetInt("LossesInARow", 2);
  platform::Prefs::SetString("AdsEnabledToContinue", "false");
  ASSERT_TRUE(scene.Play(2));
  for (int card = 0; card < 40 && scene.DeckCount() != "0"; ++card) {
    scene.TapButton("DeckBar/SkipButton");
    scene.app.RunUntil([&] { return scene.Ready() || scene.gm().outOfCards; }, 6.f);
  }
  scene.TapButton("DeckBar/SkipButton");
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindActive("CardsToAddTrail") != nullptr; }, 8.f));
  scene.app.RunFor(0.45f);  // the "+5" card on its way down, shedding sparks
  ExpectLooksLike("out_of_cards_flight");
}

TEST_F(GoldenScreen, TheDailyAllDoneDialogWithItsCardsFlyingOntoThePile) {
  // A daily challenge whose day has used every continue: the deck runs out onto the all-done
  // dialog, its one key lit and the next go's cards arriving.
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetInt("2026Mar7", 6);
  platform::Prefs::SetString("DatePowerupOfferSeen", engine::Clock::Now().ToStoredString());
  platform::Prefs::SetString("AdsEnabledToContinue", "false");
  LevelServices::mode = GameModes::Daily;
  GameManager::testLevelPromptShown = true;
  LevelServices::downloadedLevelData = R"({"levelId":904,"dailyChallengeDate":"20260307",
      "deckOverride":["T","S","E","N","O","R"],
      "rowDefinition":[{"spaceCount":3,"startingCards":[{"letter":"C"},{"letter":"A"},null]}]})";
  ASSERT_TRUE(scene.Play(30));
  for (int card = 0; card < 40 && scene.DeckCount() != "0"; ++card) {
    scene.TapButton("DeckBar/SkipButton");
    scene.app.RunUntil([&] { return scene.Ready() || scene.gm().outOfCards; }, 6.f);
  }
  scene.TapButton("DeckBar/SkipButton");
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindActive("CardsToAddTrail") != nullptr; }, 10.f));
  ASSERT_TRUE(scene.Visible("AllDoneDialog"));
  scene.app.RunFor(0.7f);  // the "+25" card on its way to the pile, shedding sparks
  ExpectLooksLike("all_done_cards");
}

}  // namespace
}  // namespace game
