// A new player's first levels, played through their tutorials as a player follows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "app/ui/UiKit.h"
#include "board/goals/GoalManager.h"
#include "engine/core/Templates.h"
#include "level/game/LevelServices.h"
#include "level/tutorial/TutorialStageBuilder.h"
#include "tests/level/TutorialFixture.h"
#include "tests/support/SoundRecorder.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;
using testing_support::TutorialPlayer;

std::string WithScoreGoal(std::string text, int goal) {
  const std::string key = "{score}";
  if (const auto at = text.find(key); at != std::string::npos)
    text.replace(at, key.size(), std::to_string(goal));
  return text;
}

// The popup in front, once its opening has settled.
PopupCode* Question(GameSceneFixture& scene) {
  scene.app.RunFor(0.3f);
  engine::GameObject* shown = PopupService::shownPopup();
  return shown ? shown->GetComponent<PopupCode>() : nullptr;
}

void Answer(GameSceneFixture& scene, const std::string& caption) {
  PopupCode* popup = Question(scene);
  ASSERT_NE(popup, nullptr) << caption;
  for (engine::Button* button : popup->gameObject()->GetComponentsInChildren<engine::Button>()) {
    engine::Text* text = button->gameObject()->GetComponentInChildren<engine::Text>();
    if (text && text->text() == caption && button->gameObject()->activeInHierarchy()) {
      scene.app.Tap(button->gameObject());
      scene.app.RunFrames(2);
      return;
    }
  }
  FAIL() << "no button " << caption;
}

// What a finished tutorial level leaves: its report and where the player goes next.
struct EndCase {
  int level;
  std::string firstCard;            // the scripted or rigged card dealt first
  std::vector<std::string> hidden;  // scene objects the tutorial hides, by their path
  int nextLevel;
  std::string nextScene;  // "Game" or "Home"
};

const EndCase kEndCases[] = {
    {1, "A", {"DeckBar/SkipButton", "PowerupBar"}, 2, "Game"},
    {2, "S", {"DeckBar/SkipButton", "PowerupBar"}, 3, "Game"},
    {3, "C", {"DeckBar/SkipButton", "PowerupBar"}, 4, "Game"},
    {4, "C", {"DeckBar/SkipButton", "PowerupBar"}, 5, "Game"},
    {5, "S", {"DeckBar/SkipButton"}, 6, "Game"},
    {7, "B", {"PowerupBar/HammerButton", "PowerupBar/FanButton"}, 8, "Home"},
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << "level " << c.level; }

class TutorialEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(TutorialEnd, IsPlayedByItsOwnStepsAndEndsTheLevelAsAWin) {
  const EndCase& c = GetParam();
  GameSceneFixture scene(true);
  TutorialPlayer player(scene);
  ASSERT_TRUE(scene.Play(c.level));
  ASSERT_TRUE(TutorialManager::i) << "level " << c.level << " has a tutorial";
  const engine::ObjectId firstGame = scene.gm().id();
  // Leaving a first tutorial level unfinished costs no heart.
  EXPECT_FALSE(platform::Prefs::HasKey("InGameScene"));
  ASSERT_TRUE(player.WaitForStep());
  EXPECT_EQ(scene.FaceUp(), c.firstCard);
  EXPECT_TRUE(player.Masked());
  for (const std::string& path : c.hidden) EXPECT_FALSE(scene.Visible(path)) << path;
  EXPECT_TRUE(scene.Visible("TutorialManager"));
  const int coins = PlayerManager::instance->GetCoins();
  const int scoreGoal = scene.gm().CurrentLevelData()->winCondition_score;

  vtest::SoundRecorder heard;
  const std::vector<std::string> read = player.FollowToTheEnd();
  std::vector<std::string> expected = testing_support::ShippedTexts(c.level);
  ASSERT_FALSE(expected.empty());
  for (std::string& text : expected) text = WithScoreGoal(text, scoreGoal);
  EXPECT_EQ(read, expected);
  if (c.nextScene == "Home") {
    // The tutorial's end has its party and a word on what comes next; home only after it.
    ASSERT_TRUE(scene.app.RunUntil([] { return PopupService::popupShowing(); }, 5.f));
    EXPECT_TRUE(scene.Visible("Confetti"));
    EXPECT_FALSE(scene.Visible("TutorialManager")) << "the last step's bubble has gone";
    EXPECT_GE(heard.Count("confettiPop"), 1);
    PopupCode* done = Question(scene);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->titleText->text(), "You're ready to travel!");
    scene.app.RunFor(2.f);
    EXPECT_FALSE(scene.AtHome());
    Answer(scene, "LET'S GO");
  }

  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        return c.nextScene == "Home" ? scene.AtHome() : GameManager::instance && scene.gm().id() != firstGame;
      },
      4.f));
  EXPECT_EQ(LevelServices::CurrentLevel(), c.nextLevel);
  ASSERT_EQ(scene.CountEvents("levelEnd"), 1);
  EXPECT_EQ(scene.FindEvent("levelEnd")->parameters.at("levelEndResult"), "win");
  EXPECT_EQ(scene.FindEvent("levelEnd")->parameters.at("levelNumber"), std::to_string(c.level));
  // The win record goes with the report: its last field is the win status.
  const std::string& results = scene.FindEvent("levelEnd")->parameters.at("levelResults");
  EXPECT_EQ(results.substr(results.rfind(',') + 1), "W");
  // The third level's end is the first change of location: the next place's picture shows.
  EXPECT_EQ(platform::Prefs::HasKey("displayedChanged"), c.level == 3);
  // Only the fifth level's end pays its suitcase.
  EXPECT_EQ(PlayerManager::instance->GetCoins() - coins, c.level == 5 ? 20 : 0);
  // Every animation the stage built has its object: none is skipped with a warning.
  EXPECT_FALSE(scene.app.HasLog("no object to tween"));
  if (c.nextScene == "Game") {
    // The next level starts its own tutorial from its first step.
    TutorialPlayer next(scene);
    ASSERT_TRUE(next.WaitForStep());
    EXPECT_EQ(next.Says(), testing_support::ShippedTexts(c.nextLevel).front());
  }
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, TutorialEnd, ::testing::ValuesIn(kEndCases),
                         [](const auto& param) { return "Level" + std::to_string(param.param.level); });

TEST(TutorialFlow, AWordSpelledWhileTheTutorialHidesObjectsWinsOnlyWithItsLastStep) {
  GameSceneFixture scene(true);
  TutorialPlayer player(scene);
  ASSERT_TRUE(scene.Play(1));
  ASSERT_TRUE(player.WaitForStep());
  // The point values are hidden on the cards while the first tutorial teaches placing.
  EXPECT_EQ(scene.Read("DeckBar/Deck/ActiveCard/Face/Value"), "");
  // The mask takes a tap beside the glowing box: nothing is placed there.
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  scene.app.RunFor(0.5f);
  EXPECT_EQ(scene.Read("Board/Row0/Boxes/Box2/Card/Face/Letters"), "");
  EXPECT_EQ(scene.FaceUp(), "A");
  player.TapWherePointed();
  ASSERT_TRUE(player.WaitForStep());
  EXPECT_EQ(scene.Read("Board/Row0/Boxes/Box1/Card/Face/Letters"), "A");
  player.TapWherePointed();
  ASSERT_TRUE(player.WaitForStep());
  // CAT meets the level's goal, yet the level waits for the guide's last word.
  EXPECT_TRUE(GoalManager::instance->isAllGoalsComplete());
  EXPECT_TRUE(player.NextShown());
  scene.app.RunFor(3.f);
  EXPECT_FALSE(scene.gm().GetWonStatus());
  EXPECT_FALSE(scene.Visible("NoGoalsLevelClearedDialog"));
  EXPECT_EQ(scene.CountEvents("levelEnd"), 0);
  player.PressNext();
  EXPECT_EQ(scene.CountEvents("levelEnd"), 1);
  EXPECT_EQ(LevelServices::CurrentLevel(), 2);
}

TEST(TutorialFlow, RunningOutOfCardsInAStepShowsTryAgainAndCostsNoHeart) {
  GameSceneFixture scene(true);
  TutorialPlayer player(scene);
  ASSERT_TRUE(scene.Play(2));
  ASSERT_TRUE(player.WaitForStep());
  const int hearts = LevelServices::Player().NumHearts();
  // The player keeps dropping every card on the first box: SUN never comes.
  engine::GameObject* first = player.Pointed().front();
  for (int k = 0; k < 12 && !player.TryAgainShown(); ++k) {
    scene.app.Tap(first);
    scene.app.RunUntil([&] { return scene.Ready() || player.TryAgainShown(); }, 6.f);
  }
  ASSERT_TRUE(player.TryAgainShown());
  EXPECT_FALSE(player.NextShown());
  EXPECT_EQ(player.Says(), "Oh no, you're out of cards! Tap TRY AGAIN and we'll take that trip once more.");
  ASSERT_EQ(scene.CountEvents("levelEnd"), 1);
  EXPECT_EQ(scene.FindEvent("levelEnd")->parameters.at("levelEndResult"), "loss");
  // The game's own out-of-cards loss is held back while the tutorial hides objects.
  scene.app.RunFor(3.f);
  EXPECT_EQ(LevelServices::Player().NumHearts(), hearts);
  EXPECT_FALSE(scene.Visible("PlayLevelDialog"));
  EXPECT_EQ(scene.CountEvents("levelEnd"), 1);

  const engine::ObjectId lost = scene.gm().id();
  scene.app.Tap(TutorialPlayer::Stage()->tryAgainButton.get());
  ASSERT_TRUE(scene.app.RunUntil([&] { return GameManager::instance && scene.gm().id() != lost; }, 3.f));
  ASSERT_TRUE(player.WaitForStep());
  EXPECT_EQ(LevelServices::CurrentLevel(), 2);
  EXPECT_EQ(player.Says(), testing_support::ShippedTexts(2).front());
  EXPECT_EQ(scene.FaceUp(), "S");
}

TEST(TutorialFlow, TheUndoOfTheFifthTutorialIsFreeAndBringsTheCardBack) {
  GameSceneFixture scene(true);
  TutorialPlayer player(scene);
  ASSERT_TRUE(scene.Play(5));
  ASSERT_TRUE(player.WaitForStep());
  player.TapWherePointed();  // SUN
  ASSERT_TRUE(player.WaitForStep());
  player.TapWherePointed();  // the T in the bottom row
  ASSERT_TRUE(player.WaitForStep());
  EXPECT_EQ(scene.Read("Board/Row2/Boxes/Box0/Card/Face/Letters"), "T");
  EXPECT_TRUE(scene.Visible("PowerupBar/UndoButton"));
  const int undos = PlayerManager::instance->GetItemCount(ItemIDs::Undo);
  const int coins = PlayerManager::instance->GetCoins();
  player.TapWherePointed();  // UNDO
  ASSERT_TRUE(player.WaitForStep());
  EXPECT_EQ(scene.FaceUp(), "T");
  EXPECT_EQ(scene.Read("Board/Row2/Boxes/Box0/Card/Face/Letters"), "");
  EXPECT_EQ(player.Says(), testing_support::ShippedTexts(5)[3]);
  // A grant and a use: the stock and the coins stay as they were.
  EXPECT_EQ(PlayerManager::instance->GetItemCount(ItemIDs::Undo), undos);
  EXPECT_EQ(PlayerManager::instance->GetCoins(), coins);
  EXPECT_TRUE(scene.app.HasLog("TutorialManager: report 8 reaches step 2"));
}

// Tutorials that hand the level back to normal play, each with what its level's branch does.
TEST(TutorialFlow, TheSkipTutorialRigsAZAndHandsTheLevelBack) {
  GameSceneFixture scene(true);
  TutorialPlayer player(scene);
  ASSERT_TRUE(scene.Play(6));
  ASSERT_TRUE(player.WaitForStep());
  EXPECT_EQ(scene.FaceUp(), "Z");
  player.TapWherePointed();  // SKIP
  ASSERT_TRUE(player.WaitForStep());
  EXPECT_EQ(scene.FaceUp(), "D");
  EXPECT_EQ(player.Says(), testing_support::ShippedTexts(6)[1]);
  player.FollowToTheEnd();
  EXPECT_FALSE(TutorialManager::i);
  EXPECT_TRUE(TutorialManager::tutorialTracking.empty());
  EXPECT_EQ(scene.gm().GetCreatedWords(), std::vector<std::string>{"DOG"});
  // Normal play: the board takes a plain tap again, and the goals are on show.
  ASSERT_TRUE(scene.WaitForTurn());
  const std::string card = scene.FaceUp();
  scene.TapBox(1, 0);
  EXPECT_EQ(scene.Read("Board/Row1/Boxes/Box0/Card/Face/Letters"), card);
  EXPECT_EQ(scene.Goals().size(), 2u);
  EXPECT_EQ(scene.CountEvents("levelEnd"), 0);
  EXPECT_EQ(LevelServices::CurrentLevel(), 6);
}

TEST(TutorialFlow, TheLockTutorialLocksOneBoxButNeverAThirdOne) {
  GameSceneFixture scene(true);
  TutorialPlayer player(scene);
  ASSERT_TRUE(scene.Play(15));
  ASSERT_TRUE(player.WaitForStep());
  EXPECT_EQ(scene.FaceUp(), "X");
  player.TapWherePointed();
  ASSERT_TRUE(player.WaitForStep());
  int locked = 0;
  for (int r = 0; r < 2; ++r) {
    for (int b = 0; b < 4; ++b) locked += scene.Box(r, b)->GetLockCount() > 0 ? 1 : 0;
  }
  EXPECT_EQ(locked, 1);
  // While the lock is taught, the third box of a row is never the one locked.
  EXPECT_EQ(scene.Box(1, 2)->GetLockCount(), 0);
  player.FollowToTheEnd();
  EXPECT_FALSE(TutorialManager::i);
}

TEST(TutorialFlow, TheMultiplierTutorialDealsItsFirstCardAtDoubleLetterValue) {
  GameSceneFixture scene(true);
  TutorialPlayer player(scene);
  ASSERT_TRUE(scene.Play(16));
  ASSERT_TRUE(player.WaitForStep());
  ASSERT_NE(scene.gm().GetActiveCard(), nullptr);
  EXPECT_EQ(scene.gm().GetActiveCard()->LetterMultiplier(), 2);
  EXPECT_TRUE(scene.Visible("DeckBar/Deck/ActiveCard/Face/MultiplierBand"));
  player.FollowToTheEnd();
  EXPECT_FALSE(TutorialManager::i);
  EXPECT_EQ(scene.Box(0, 1)->GetCard()->LetterMultiplier(), 2);
}

TEST(TutorialFlow, TheDefinitionTutorialOpensTheWordPanelOnKip) {
  GameSceneFixture scene(true);
  TutorialPlayer player(scene);
  ASSERT_TRUE(scene.Play(19));
  ASSERT_TRUE(player.WaitForStep());
  EXPECT_EQ(scene.FaceUp(), "K");
  player.FollowToTheEnd();
  EXPECT_FALSE(TutorialManager::i);
  EXPECT_EQ(scene.gm().GetCreatedWords(), std::vector<std::string>{"KIP"});
  EXPECT_EQ(scene.Read("DictionaryBanner/Word"), "kip");
}

TEST(TutorialFlow, TheShieldTutorialFinishesMapsAndHandsTheLevelBack) {
  GameSceneFixture scene(true);
  TutorialPlayer player(scene);
  platform::Prefs::SetInt("shieldBoostViewed", 1);
  ASSERT_TRUE(scene.Play(23));
  // Every attempt at level 23 shows the shield's introduction again.
  EXPECT_EQ(platform::Prefs::GetInt("shieldBoostViewed", 1), 0);
  ASSERT_TRUE(player.WaitForStep());
  EXPECT_EQ(scene.FaceUp(), "S");
  // A level past the first tutorials costs a heart when left.
  EXPECT_EQ(platform::Prefs::GetInt("InGameScene", 0), 1);
  player.FollowToTheEnd();
  EXPECT_FALSE(TutorialManager::i);
  EXPECT_EQ(scene.gm().GetCreatedWords(), std::vector<std::string>{"MAPS"});
}

// The guide's bubble is as tall as its words; over a row the hand ends on the first box to fill.
TEST(TutorialFlow, TheBubbleFitsItsWordsAndTheHandRestsOnTheFirstBoxToFill) {
  GameSceneFixture scene(true);
  TutorialPlayer player(scene);
  ASSERT_TRUE(scene.Play(2));
  ASSERT_TRUE(player.WaitForStep());
  scene.app.RunFor(4.f);  // the hand's glide over the row is over
  TutorialStage* stage = TutorialPlayer::Stage();
  engine::Text* text = stage->tutorialTextObject.get();
  text->ForceMeshUpdate();
  float top = -1e9f, bottom = 1e9f;
  for (const engine::TextCharacterInfo& c : text->textInfo().characterInfo) {
    if (!c.isVisible) continue;
    top = std::max(top, text->transform().TransformPoint(c.topLeft).y);
    bottom = std::min(bottom, text->transform().TransformPoint(c.bottomLeft).y);
  }
  const engine::Rect bubble = text->gameObject()->parent()->transform().worldRect();
  EXPECT_EQ(text->textInfo().lineCount, 2);
  EXPECT_LT(bottom - bubble.yMin(), 60.f) << "blank space under the words";
  EXPECT_LT(bubble.yMax() - top, 60.f) << "blank space above the words";
  EXPECT_GT(bottom, bubble.yMin());
  EXPECT_LT(top, bubble.yMax());
  std::vector<MovingPointer*> hands;
  for (MovingPointer* hand : stage->gameObject()->GetComponentsInChildren<MovingPointer>())
    if (hand->gameObject()->activeInHierarchy()) hands.push_back(hand);
  ASSERT_EQ(hands.size(), 1u);
  const engine::Vector3 at = hands[0]->transform().position(),
                        first = scene.Box(0, 0)->transform().position();
  EXPECT_NEAR(at.x, first.x, 1.f);
  EXPECT_NEAR(at.y, first.y, 1.f);
}

// Level 7's glow lights the bottom row's boxes and stays on the screen.
TEST(TutorialFlow, TheSwapTutorialsGlowStaysOnTheScreen) {
  GameSceneFixture scene(true);
  TutorialPlayer player(scene);
  ASSERT_TRUE(scene.Play(7));
  for (int step = 0; step < 2; ++step) {
    ASSERT_TRUE(player.WaitForStep());
    player.TapWherePointed();
  }
  ASSERT_TRUE(player.WaitForStep());
  scene.app.RunFrames(2);
  engine::GameObject* ring = scene.Find("TutorialManager/Tut7/Mask_mask2/Ring");
  ASSERT_NE(ring, nullptr);
  ASSERT_TRUE(ring->activeInHierarchy());
  const engine::Rect glow = ring->transform().worldRect();
  EXPECT_GE(glow.xMin(), 0.f);
  EXPECT_LE(glow.xMax(), 1080.f);
  // Around the row's boxes, not the whole width of the row.
  EXPECT_LT(glow.xMin(), scene.Box(1, 0)->transform().worldRect().xMin());
  EXPECT_GT(glow.xMax(), scene.Box(1, 3)->transform().worldRect().xMax());
  EXPECT_LT(glow.width, 1000.f);
}

// The skip throws the first tutorials away, so it reads as its own button and asks first.
TEST(TutorialFlow, TheSkipAsksFirstAndLeavesForHomeOnlyOnAYes) {
  GameSceneFixture scene(true);
  TutorialPlayer player(scene);
  ASSERT_TRUE(scene.Play(2));
  ASSERT_TRUE(player.WaitForStep());
  const std::string says = player.Says();
  const std::string skip = "TutorialManager/Tut2/SkipTutorialButton";
  EXPECT_EQ(scene.Read(skip + "/Text"), "Skip tutorial");
  // Nowhere near the card's own SKIP at the deck.
  EXPECT_GT(UiKit::CentreOf(scene.Find(skip)).y - UiKit::CentreOf(scene.Find("DeckBar/SkipButton")).y,
            1000.f);

  scene.TapButton(skip);
  PopupCode* question = Question(scene);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->titleText->text(), "Skip the tutorial?");
  EXPECT_EQ(question->messageText->text(),
            "Levels 1 to 7 show you how to play. Skip them and go straight to level 8?");

  Answer(scene, "KEEP LEARNING");
  scene.app.RunFor(1.f);
  EXPECT_FALSE(PopupService::popupShowing());
  EXPECT_FALSE(scene.AtHome());
  EXPECT_EQ(LevelServices::CurrentLevel(), 2);
  EXPECT_EQ(player.Says(), says);
  // The tutorial goes on where it was: its next tap is taken.
  player.TapWherePointed();
  ASSERT_TRUE(player.WaitForStep());
  EXPECT_NE(player.Says(), says);

  scene.TapButton(skip);
  Answer(scene, "SKIP");
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.AtHome(); }, 2.f));
  EXPECT_EQ(LevelServices::CurrentLevel(), 8);
}

TEST(TutorialFlow, AStageThatCannotBeLoadedLeavesTheLevelToNormalPlay) {
  GameSceneFixture scene(true);
  // Stage data that is no stage: its steps are not a list.
  engine::Templates::Register("Tut2", [](engine::Transform* parent) {
    return TutorialStageBuilder::Build(R"({"steps": 5})", "Tut2", parent);
  });
  ASSERT_TRUE(scene.Play(2));
  EXPECT_FALSE(TutorialManager::i);
  EXPECT_TRUE(scene.app.HasLog("TutorialManager: the tutorial of level 2 cannot be loaded"));
  // The level is a bare level: a word in each row wins it.
  for (int b = 0; b < 3; ++b) scene.TapBox(0, b);  // SUN
  for (int b = 0; b < 3; ++b) scene.TapBox(1, b);  // TEA
  EXPECT_TRUE(scene.gm().GetWonStatus());
}

}  // namespace
}  // namespace game
