#include <gtest/gtest.h>

#include "board/cards/CardGui.h"
#include "board/goals/GoalManager.h"
#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "engine/ui/RectTransform.h"
#include "level/dialogs/LevelComplete.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
bool Shown(const engine::Ref<LevelComplete>& dialog) {
  return dialog && dialog->gameObject()->activeInHierarchy();
}
// The letters a card picture shows, or nothing while it is hidden.
std::string Shows(const CardGui& gui) {
  return gui.cardObject && gui.cardObject->activeInHierarchy() ? gui.cardTextLabel->text() : std::string();
}
// A field of the level's comma-joined result line.
std::string ResultField(const std::string& line, std::size_t index) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return index < fields.size() ? fields[index] : std::string("(no field)");
}
constexpr std::size_t kRevavedBonusLastFailLevelField = 22;
constexpr std::size_t kWinStatusField = 31;

TEST(GameFlow, LevelOneIsPlayedByTapsToAWinAndTheNextLevelLoads) {
  GameSceneFixture scene;
  // A first attempt used up on level 1 earlier, as the player data stores it.
  platform::Prefs::SetInt("firstAttemptUsedLevel", 1);
  ASSERT_TRUE(scene.Play(1));
  GameManager& gm = scene.gm();
  const engine::ObjectId firstManager = gm.id();
  EXPECT_EQ(platform::Prefs::GetInt("InGameScene", 0), 1);
  EXPECT_EQ(gm.tutorialHeaderText->text(), "Level 1");
  EXPECT_TRUE(gm.tutorialHeaderText->gameObject()->activeSelf());
  EXPECT_EQ(gm.scoreBar->alpha, 0.f);  // levels 1 to 3 keep the score bar hidden
  EXPECT_EQ(gm.headerBar->alpha, 1.f);
  ASSERT_EQ(gm.GetGameRows().size(), 1u);
  EXPECT_EQ(scene.Box(0, 0)->GetCard()->CardLetters(), "C");
  ASSERT_NE(scene.FindEvent("levelStart"), nullptr);
  EXPECT_EQ(scene.FindEvent("levelStart")->parameters.at("levelNumber"), "1");
  EXPECT_EQ(GameManager::levelAnalyticData->levelID, "101");
  EXPECT_EQ(GameManager::levelAnalyticData->deckSize, "8");
  EXPECT_EQ(scene.FaceUp(), "A");
  // What the player sees: the level's name, the card to place, the deck's count; no score yet.
  EXPECT_EQ(scene.Read("HeaderBar/TutorialHeader"), "Level 1");
  EXPECT_EQ(scene.Read("DeckBar/Deck/ActiveCard/Face/Letters"), "A");
  EXPECT_EQ(scene.DeckCount(), "7");
  EXPECT_EQ(scene.Score(), "");
  EXPECT_EQ(scene.Read("Board/Row0/Boxes/Box0/Card/Face/Letters"), "C");

  scene.TapBox(0, 1);
  EXPECT_EQ(scene.FaceUp(), "T");
  EXPECT_EQ(scene.Read("Board/Row0/Boxes/Box1/Card/Face/Letters"), "A");
  EXPECT_EQ(scene.Read("DeckBar/Deck/ActiveCard/Face/Letters"), "T");
  EXPECT_EQ(scene.DeckCount(), "6");
  EXPECT_EQ(GameManager::levelAnalyticData->cardsRemaining, 7);
  scene.TapBox(0, 2);
  EXPECT_TRUE(gm.GetWonStatus());
  EXPECT_EQ(gm.GetCreatedWords(), std::vector<std::string>{"CAT"});
  EXPECT_TRUE(Shown(gm.boardBlocker));

  // 1 s to the confetti and the cheer typed over it, 2 s more to the dialog, which puts the cheer
  // away and counts the level as done.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Visible("Confetti/Cheer"); }, 1.5f));
  EXPECT_EQ(scene.Read("Confetti/Cheer"), "Brilliant!");
  EXPECT_FALSE(Shown(gm.levelClearedDialog));
  ASSERT_TRUE(scene.app.RunUntil([&] { return Shown(gm.levelClearedDialog); }, 4.f));
  EXPECT_FALSE(scene.Visible("Confetti/Cheer"));
  EXPECT_EQ(gm.levelClearedDialog.get(), gm.noGoalsLevelClearedDialog.get());
  EXPECT_EQ(scene.Read("NoGoalsLevelClearedDialog/Body/Title"), "LEVEL CLEARED!");
  EXPECT_EQ(scene.Read("NoGoalsLevelClearedDialog/Body/Score"), "18");
  EXPECT_EQ(scene.Read("NoGoalsLevelClearedDialog/Body/BestWord"), "Your best word: CAT (18)");
  EXPECT_EQ(scene.Read("NoGoalsLevelClearedDialog/Body/NextButton/Text"), "NEXT");
  EXPECT_EQ(scene.Read("NoGoalsLevelClearedDialog/Body/Flavor"), "On to the next stop!");
  EXPECT_FALSE(scene.Visible("NoGoalsLevelClearedDialog/Body/EndOfLevels"));
  EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), 2);
  EXPECT_FALSE(platform::Prefs::HasKey("InGameScene"));
  // Next waits the half second for the win's records.
  scene.TapButton("NoGoalsLevelClearedDialog/Body/NextButton");
  EXPECT_TRUE(Shown(gm.levelClearedDialog));
  EXPECT_FALSE(Shown(gm.playLevelDialog));
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindEvent("levelEnd") != nullptr; }, 1.f));
  const auto& end = scene.FindEvent("levelEnd")->parameters;
  EXPECT_EQ(end.at("levelNumber"), "1");
  EXPECT_EQ(end.at("levelEndResult"), "win");
  EXPECT_EQ(end.at("score"), "18");
  EXPECT_EQ(end.at("cardsRemaining_count"), "6");
  EXPECT_EQ(ResultField(end.at("levelResults"), kRevavedBonusLastFailLevelField), "1");
  EXPECT_EQ(ResultField(end.at("levelResults"), kWinStatusField), "W");
  EXPECT_EQ(scene.CountEvents("levelEnd"), 1);
  EXPECT_FALSE(Shown(gm.clickBlocker));

  // Next opens the play dialog of level 2 in the same scene; PLAY loads it.
  scene.app.RunFrames(2);
  scene.TapButton("NoGoalsLevelClearedDialog/Body/NextButton");
  ASSERT_TRUE(Shown(gm.playLevelDialog));
  EXPECT_EQ(scene.Read("PlayLevelDialog/Body/Title"), "Level 2");
  EXPECT_EQ(scene.Read("PlayLevelDialog/Body/PlayButton/Text"), "PLAY");
  scene.TapButton("PlayLevelDialog/Body/PlayButton");
  EXPECT_EQ(scene.WalkToNextLevel(), "ROOM\n2");
  ASSERT_TRUE(scene.WaitForTurn());
  // A new scene's manager: told apart by its object id, since an address may be reused.
  EXPECT_FALSE(scene.gm().id() == firstManager);
  EXPECT_EQ(scene.gm().GetGameRows().size(), 2u);
  EXPECT_EQ(scene.gm().tutorialHeaderText->text(), "Level 2");
  EXPECT_EQ(scene.FaceUp(), "S");
}

TEST(GameFlow, DragsAndSkipsPlayLevelFourToAWinWithTheGoalsDialog) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(4));
  GameManager& gm = scene.gm();
  EXPECT_EQ(gm.headerText->text(), "Level 4");
  EXPECT_FALSE(gm.tutorialHeaderText->gameObject()->activeSelf());
  EXPECT_EQ(gm.scoreBar->alpha, 1.f);
  EXPECT_EQ(scene.Box(1, 1)->GetCard()->CardLetters(), "E");
  EXPECT_EQ(scene.Read("HeaderBar/Strip/Title"), "Level 4");
  EXPECT_EQ(scene.Score(), "0");
  EXPECT_EQ(scene.ScoreGoal(), "Goal: 30");
  EXPECT_EQ(scene.Goals(), std::vector<std::string>{"WORDS 0/2"});

  const engine::Vector2 faceUp =
      engine::RectTransformUtility::WorldCenter(gm.GetGameDeck()->activeCardGui->transform()).xy();
  auto drop = [&](int row, int index) {
    // The card rides one unit (100 px) above the finger.
    const engine::Vector2 box =
        engine::RectTransformUtility::WorldCenter(scene.Box(row, index)->transform()).xy();
    scene.app.Drag(faceUp, box - engine::Vector2{0, 100});
    scene.app.RunUntil([&] { return scene.Ready() || gm.GetWonStatus(); }, 6.f);
  };
  drop(0, 0);
  drop(0, 1);
  drop(0, 2);
  EXPECT_EQ(gm.GetGameRows()[0]->GetWord(), "CAT");
  EXPECT_EQ(ScoreManager::instance->GetLevelScore(), 18);
  // The counters move with the word: the score, its goal and the word goal.
  EXPECT_EQ(scene.Score(), "18");
  EXPECT_EQ(scene.ScoreGoal(), "Goal: 30");
  EXPECT_EQ(scene.Goals(), std::vector<std::string>{"WORDS 1/2"});

  // T on T is refused, and the board takes the next tap.
  scene.app.Tap(scene.Box(0, 2)->gameObject());
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.FaceUp(), "T");
  EXPECT_EQ(GameManager::levelAnalyticData->cardsRemaining, 7);

  // A dragged card dropped nowhere flies home and the turn is not spent.
  scene.app.Drag(faceUp, {900, 1800});
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.FaceUp(), "T");

  drop(1, 0);
  drop(1, 2);
  EXPECT_EQ(gm.GetGameRows()[1]->GetWord(), "TEA");
  EXPECT_TRUE(gm.GetWonStatus());
  ASSERT_TRUE(scene.app.RunUntil([&] { return Shown(gm.levelClearedDialog); }, 4.f));
  // A score goal and a word goal: the dialog with the goals.
  EXPECT_EQ(gm.levelClearedDialog.get(), gm.goalsLevelClearedDialog.get());
  const std::string dialog = "GoalsLevelClearedDialog/Body/";
  EXPECT_EQ(scene.Read(dialog + "Score"), scene.Score());
  EXPECT_EQ(scene.Read(dialog + "RequiredScore"), "Goal: 30");
  EXPECT_EQ(scene.Read(dialog + "BestWord").rfind("Your best word: ", 0), 0u);
  // Every goal line reads full; the lines of goals the level lacks stay hidden.
  EXPECT_EQ(scene.Read(dialog + "GoalLines/GoalLine0/Count"), "2/2");
  EXPECT_FALSE(scene.Visible(dialog + "GoalLines/GoalLine1"));
  EXPECT_EQ(platform::Prefs::GetInt("CurrentLevel", 0), 5);
}

TEST(GameFlow, TheStoredCardDistanceLiftsTheDraggedCardAboveTheFinger) {
  // {stored "CardDistance", pixels the card rides above the finger}
  const std::vector<std::pair<std::string, float>> cases = {
      {"0", 0.f}, {"1", 100.f}, {"inf", 100.f}, {"1e300", 100.f}, {"abc", 100.f}};
  for (const auto& [stored, lift] : cases) {
    SCOPED_TRACE(stored);
    GameSceneFixture scene;
    platform::Prefs::SetString("CardDistance", stored);
    ASSERT_TRUE(scene.Play(2));
    GameManager& gm = scene.gm();
    const engine::Vector2 faceUp =
        engine::RectTransformUtility::WorldCenter(gm.GetGameDeck()->activeCardGui->transform()).xy();
    const engine::Vector2 box = engine::RectTransformUtility::WorldCenter(scene.Box(0, 1)->transform()).xy();
    scene.app.Drag(faceUp, box - engine::Vector2{0, lift});
    ASSERT_TRUE(scene.WaitForTurn());
    EXPECT_EQ(Shows(*scene.Box(0, 1)->cardGui), "S");
    EXPECT_EQ(Shows(*gm.GetGameDeck()->activeCardGui), "U");
  }
}

TEST(GameFlow, ASkipDealsTheNextCardAndCountsTheCardSpent) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(2));
  GameManager& gm = scene.gm();
  EXPECT_EQ(scene.FaceUp(), "S");
  EXPECT_EQ(scene.DeckCount(), "9");
  scene.TapButton("DeckBar/SkipButton");
  EXPECT_TRUE(gm.skipExecuted || scene.FaceUp() == "U");
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.FaceUp(), "U");
  EXPECT_FALSE(gm.skipExecuted);
  EXPECT_EQ(GameManager::levelAnalyticData->cardsRemaining, 9);
  EXPECT_EQ(scene.Read("DeckBar/Deck/ActiveCard/Face/Letters"), "U");
  EXPECT_EQ(scene.DeckCount(), "8");
  // The first card after a skip still lands where tapped.
  scene.TapBox(0, 0);
  EXPECT_EQ(scene.Box(0, 0)->GetCard()->CardLetters(), "U");
  EXPECT_EQ(scene.FaceUp(), "N");
}

TEST(GameFlow, UndoingASkipHoldsTheBoardUntilTheSkippedCardIsBack) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(2));
  GameManager& gm = scene.gm();
  GameDeck& deck = *gm.GetGameDeck();
  scene.app.Tap(deck.transform().parent()->Find("SkipButton")->gameObject());
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(Shows(*deck.activeCardGui), "U");
  EXPECT_EQ(deck.cardCountLabel->text(), "8");

  // The scene has no undo button yet: the undo manager is asked as the button asks it.
  UndoManager::instance->ExecuteUndo();
  scene.app.RunFrames(2);
  EXPECT_TRUE(Shown(gm.clickBlocker));
  // A tap while S flies back places nothing.
  scene.app.Tap(scene.Box(0, 0)->gameObject());
  EXPECT_EQ(Shows(*scene.Box(0, 0)->cardGui), "");
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(Shows(*scene.Box(0, 0)->cardGui), "");
  EXPECT_EQ(Shows(*deck.activeCardGui), "S");
  EXPECT_EQ(deck.cardCountLabel->text(), "9");
  EXPECT_EQ(GameManager::levelAnalyticData->cardsRemaining, 10);

  // The turn is the skipped card's again: it goes where it is tapped, and U follows.
  scene.TapBox(0, 0);
  EXPECT_EQ(Shows(*scene.Box(0, 0)->cardGui), "S");
  EXPECT_EQ(Shows(*deck.activeCardGui), "U");
  EXPECT_FALSE(Shown(gm.clickBlocker));
}

TEST(GameFlow, NextAfterLevelTenPaysTheSuitcaseThenOpensThePlayDialog) {
  GameSceneFixture scene;
  platform::Prefs::SetString("INSTALL_DATE", "20260101");  // a returning player's balance
  platform::Prefs::SetInt("NumCoins", 100);
  ASSERT_TRUE(scene.Play(2));
  EXPECT_EQ(scene.Read("PowerupBar/CoinCount/Value"), "100");
  GameManager& gm = scene.gm();
  for (int row = 0; row < 2; ++row) {
    for (int box = 0; box < 3; ++box) scene.TapBox(row, box);
  }
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.FindEvent("levelEnd") != nullptr; }, 4.f));
  // The next level's play button carries its label on a second, smaller line.
  scene.app.RunFrames(2);
  EXPECT_EQ(gm.playLevelButtonText->text(), "PLAY\n<size=70%>First points</size>");
  // As if the level won had been level 10.
  platform::Prefs::SetInt("CurrentLevel", 11);
  scene.app.RunFrames(2);
  scene.TapButton(gm.levelClearedDialog->gameObject()->name + "/Body/NextButton");
  scene.app.RunFrames(2);
  EXPECT_EQ(scene.Read("PowerupBar/CoinCount/Value"), "130");
  EXPECT_EQ(platform::Prefs::GetInt("NumCoins", 0), 130);
  EXPECT_TRUE(Shown(gm.playLevelDialog));
  EXPECT_FALSE(Shown(gm.levelClearedDialog));

  // Home with the background update marks the location shown.
  gm.LoadHomeScene(true);
  EXPECT_EQ(platform::Prefs::GetString("displayedChanged"), "Hawaii");
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.AtHome(); }, 1.f));
}

TEST(GameFlow, AGoalBoxRemovedFromTheHudLeavesItsGoalCounting) {
  GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(4));
  Goal* words = GoalManager::instance->GetGoal(WORDS);
  ASSERT_NE(words, nullptr);
  auto* box = dynamic_cast<engine::Component*>(words->GetGoalBox());
  ASSERT_NE(box, nullptr);
  engine::Destroy(box->gameObject());
  scene.app.RunFrames(1);
  EXPECT_EQ(words->GetGoalBox(), nullptr);
  for (int i = 0; i < 3; ++i) scene.TapBox(0, i);
  EXPECT_EQ(scene.gm().GetGameRows()[0]->GetWord(), "CAT");
  EXPECT_EQ(words->GetGoalAmount(), 1);
  EXPECT_EQ(ScoreManager::instance->scoreLabel->text(), "18");
  EXPECT_EQ(scene.FaceUp(), "T");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(GameFlow, TheLastCardDealtLeavesNoCardShowingUnderTheEmptyDecksCount) {
  testing_support::GameSceneFixture scene;
  ASSERT_TRUE(scene.Play(2));
  for (int skips = 0; skips < 20 && scene.DeckCount() != "0"; ++skips) {
    scene.TapButton("DeckBar/SkipButton");
    ASSERT_TRUE(scene.WaitForTurn());
    // While cards remain, the stack shows with its count and no loose card beside it.
    if (scene.DeckCount() != "0") {
      EXPECT_TRUE(scene.Visible("DeckBar/Deck/CardStack"));
    }
  }
  ASSERT_EQ(scene.DeckCount(), "0");
  EXPECT_FALSE(scene.Visible("DeckBar/Deck/CardStack"));
  EXPECT_FALSE(scene.Visible("DeckBar/Deck/FlipperCard/Face"));
  EXPECT_NE(scene.Read("DeckBar/Deck/ActiveCard/Face/Letters"), "");
}

}  // namespace
}  // namespace game
