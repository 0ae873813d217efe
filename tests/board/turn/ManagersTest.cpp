/*
 * Runs the board's managers, card picture, letter boxes and dictionary inside a built scene and
 * reads the results from fake goal boxes, result records and public fields. A test shapes a level,
 * sets scene values such as the mode or player level, calls Start, then taps boxes or calls a
 * manager directly. Settle follows the taps so that a card's effects are done before the next
 * step. The tutorial and the event log are shared through BoardServices, so a test that replaces
 * one puts null back before its local object is gone.
 */
#include <gtest/gtest.h>

#include "board/cards/CardGui.h"
#include "board/cards/GameDeck.h"
#include "board/goals/GoalManager.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "board/rows/StreakHelper.h"
#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "board/words/WordDefinition.h"
#include "board/words/WordManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/board/BoardScene.h"

namespace game {
namespace {

using testing_support::BoardScene;
using testing_support::FakeGoalBox;
using testing_support::OverrideLevel;
using testing_support::QuietTutorial;

// The score goal has a display of its own and takes none of the numbered boxes, so the other three
// goals fill boxes 0 to 2 in a fixed order.
TEST(GoalManager, GoalsTakeTheBoxesFromTheLeftInTheirOrder) {
  Level level = OverrideLevel({"C", "A", "T"}, {5, 5, 4});
  level.winCondition_score = 300;
  level.winCondition_3CardWordsCount = 2;
  level.winCondition_wordCount = 5;
  level.winCondition_vorna = true;
  BoardScene scene(level);
  ASSERT_TRUE(scene.Start());
  EXPECT_EQ(scene.goalBoxes[0].goalName, WORD3);
  EXPECT_EQ(scene.goalBoxes[0].header, "3-CARD:");
  EXPECT_EQ(scene.goalBoxes[1].goalName, WORDS);
  EXPECT_EQ(scene.goalBoxes[2].goalName, FULL);
  // The full-board goal counts the boxes of the level's rows: 5 + 5 + 4 = 14.
  EXPECT_EQ(scene.goalBoxes[2].max, 14);
  for (std::size_t i = 3; i < scene.goalBoxes.size(); ++i) EXPECT_FALSE(scene.goalBoxes[i].shown) << i;
  // The flag says whether the score goal is counted: 3 without it, 4 with it.
  EXPECT_EQ(scene.goals->GetGoalBoxCount(false), 3);
  EXPECT_EQ(scene.goals->GetGoalBoxCount(true), 4);
  EXPECT_EQ(scene.scoreGoalBox.Last().text, "Goal: 300");
  EXPECT_EQ(scene.results.requiredScore, "300");
  // A goal the level does not set is reported to the results as -1, which keeps it apart from a
  // goal that needs 0.
  EXPECT_EQ(scene.results.levelResultGoals["WORD4"].requiredAmount, -1);
  EXPECT_EQ(scene.results.levelResultGoals["WORD3"].requiredAmount, 2);
  EXPECT_EQ(
      scene.goals->GetRemainingGoalAmounts(),
      (std::vector<std::string>{"You need just 300 more for GOAL:!", "You need just 2 more for 3-CARD:!",
                                "You need just 5 more for WORDS:!", "You need just 14 more for VORNA:!"}));
}

TEST(GoalManager, RowGoalsShowOnlyTheRowsThatNeedWords) {
  Level level = OverrideLevel({"C", "A", "T"}, {5, 5});
  level.winCondition_wordsInRows = true;
  // Only row 0 gets a word count. The other rows keep the default, and their goal displays stay
  // hidden.
  level.rowDefinition[0].winCondition_wordsInRowCount = 2;
  BoardScene scene(level);
  ASSERT_TRUE(scene.Start());
  EXPECT_TRUE(scene.rowGoalBoxes[0].parentShown);
  EXPECT_FALSE(scene.rowGoalBoxes[1].parentShown);
  EXPECT_FALSE(scene.rowGoalBoxes[2].parentShown);
  EXPECT_EQ(scene.rowDots[0].shownDots, 2);
  EXPECT_EQ(scene.goalBoxes[0].goalName, ROWWORDS);
  EXPECT_EQ(scene.goalBoxes[0].header, "STARS:");
  EXPECT_FALSE(scene.goals->isAllGoalsComplete());
  EXPECT_EQ(scene.goals->GetRemainingGoalAmounts(), std::vector<std::string>{"You need 2 words on the rows"});
  for (int i = 0; i < 3; ++i) {
    // The deck deals C, A, T, so three taps from the left spell CAT in row 0. Each card settles
    // before the next tap.
    scene.Tap(scene.Box(0, i));
    scene.Settle();
  }
  // CAT counts as one of the two words row 0 needs, which leaves 2 - 1 = 1.
  EXPECT_EQ(scene.results.levelResultGoals["ROWWORDS"].collectedAmount, 1);
  EXPECT_EQ(scene.goals->GetRemainingRowGoalAmount(), 1);
}

TEST(GoalManager, TheDailyChallengeIsPlayedForFifteenHundredPoints) {
  // The level's own score is tried both set and absent, to show that neither case changes the
  // daily goal of 1500.
  for (int levelScore : {800, 0}) {
    Level level = OverrideLevel({"C", "A", "T"}, {5});
    level.levelNumber.reset();
    level.winCondition_score = levelScore;
    level.winCondition_wordCount = 3;
    BoardScene scene(level);
    scene.mode = GameModes::Daily;
    ASSERT_TRUE(scene.Start());
    ASSERT_NE(scene.goals->GetGoal(SCORE), nullptr) << levelScore;
    // The level also asks for 3 words, but that goal is dropped in daily mode and the score goal
    // stands alone.
    EXPECT_EQ(scene.goals->levelGoals.size(), 1u);
    EXPECT_EQ(scene.scoreGoalBox.Last().text, "Goal: 1500");
    // The results record keeps 0 as its required score here, although the goal display says 1500.
    EXPECT_EQ(scene.results.requiredScore, "0");
    EXPECT_FALSE(scene.gameIsWon);  // never won on its first deal
    scene.goals->UpdateAndApplyValueToAllGoals(SCORE, 1500, -1);
    EXPECT_TRUE(scene.goals->isAllGoalsComplete());
  }
}

TEST(GoalManager, AWordsBoxesAreReleasedTogetherWhateverTheGoals) {
  // Goals SCORE, WORDS and FULL: the count of boxes never matches a word's list.
  Level level = OverrideLevel({"C", "A", "T"}, {5});
  level.winCondition_score = 100;
  level.winCondition_wordCount = 3;
  level.winCondition_vorna = true;
  BoardScene scene(level);
  ASSERT_TRUE(scene.Start());
  // Marks the fake boxes by hand, those without a goal included, so that an unmarked box cannot
  // turn the final answer false.
  for (FakeGoalBox& box : scene.goalBoxes) box.marked = true;
  for (int i = 0; i < 3; ++i) {
    scene.Tap(scene.Box(0, i));
    scene.Settle();
  }
  EXPECT_TRUE(scene.goals->GetIsAllGoalsMarkedForUpdate());
}

TEST(WordManager, FoundWordsBestWordBansAndFanWords) {
  BoardScene scene(OverrideLevel({"C"}, {5}));
  ASSERT_TRUE(scene.Start());
  WordManager& words = *scene.words;
  // With no word found yet the best word is a placeholder text, while the last word is an empty
  // string.
  EXPECT_EQ(words.GetHighestScoredWord(), "No Word (0)");
  EXPECT_EQ(words.GetLastWordFound(), "");
  int raised = 0;
  words.AddWordFoundListener([&] { ++raised; });
  words.AddNewWordToList("CAT", 24);
  words.AddNewWordToList("TAB", 24);
  // A repeated word is stored as a further entry, not merged. Its lower score of 18 leaves the
  // best at CAT with 24.
  words.AddNewWordToList("CAT", 18);
  EXPECT_EQ(words.wordListText, "CAT, TAB, CAT");
  EXPECT_EQ(words.GetHighestScoredWord(), "CAT (24)");
  EXPECT_EQ(raised, 3);
  EXPECT_EQ(words.GetWordsFoundCount(), 3);
  // Undo removes just the newest entry, so the first CAT stays. Listeners are not called for it,
  // which is why raised is still 3 below.
  words.Undo();
  EXPECT_EQ(words.wordListText, "CAT, TAB");
  EXPECT_EQ(words.GetLastWordFound(), "TAB");
  EXPECT_EQ(words.GetWordsFoundCount(), 2);
  EXPECT_EQ(raised, 3);

  // "CATS, XXX, COT,,TAB": a blank after a comma never matches.
  EXPECT_TRUE(words.ContainsBanWord("CATS"));
  EXPECT_TRUE(words.ContainsBanWord("TAB"));
  EXPECT_FALSE(words.ContainsBanWord("COT"));
  EXPECT_TRUE(words.ContainsBanWord(" COT"));
  // The comparison is case-sensitive, so callers have to pass the word in the list's upper case.
  EXPECT_FALSE(words.ContainsBanWord("cats"));

  // Every fan word found: a word is still given.
  words.AddNewWordToList("SET", 3);
  const std::string smash = words.GetSmashWord();
  EXPECT_TRUE(smash == "SET" || smash == "CAT" || smash == "TAB") << smash;
  // An empty list gives an empty string, so a caller has to check for that before using the word.
  words.SetSmashWords("[]");
  EXPECT_EQ(words.GetSmashWord(), "");
  // Text that cannot be parsed must not throw. The list was already empty, so the result is the
  // empty string again.
  words.SetSmashWords("not json");
  EXPECT_EQ(words.GetSmashWord(), "");
}

// Stands in for the popup animations and notes what would have been shown. Both methods call done
// at once, so what waits for an animation to end runs inside CreatePopup and the checks can follow
// directly, without a Settle.
class RecordingPresentation final : public IScorePresentation {
 public:
  void ShowPopup(int score, engine::Vector3, int, int, engine::Color color,
                 std::function<void()> done) override {
    popups.push_back(score);
    lastColor = color;
    done();
  }
  void ShowHighScoreWord(const WordScoreBucket& bucket, std::function<void()> done) override {
    celebrated.push_back(bucket.word);
    done();
  }
  std::vector<int> popups;
  std::vector<std::string> celebrated;
  engine::Color lastColor;
};

TEST(ScoreManager, BucketsPopupsAndTheTickUp) {
  // The three values lie on one line, 0.38 seconds plus 0.15 for each unit: 3 gives 0.38 + 0.45 =
  // 0.83, and 6 gives 0.38 + 0.90 = 1.28.
  EXPECT_FLOAT_EQ(ScoreManager::TickUpDuration(3), 0.83f);
  EXPECT_FLOAT_EQ(ScoreManager::TickUpDuration(1), 0.53f);
  EXPECT_FLOAT_EQ(ScoreManager::TickUpDuration(6), 1.28f);
  const std::vector<WordScoreBucket> buckets = WordScoreBucket::ParseSorted(
      R"([{"minScore":50,"word":"Nice","numStars":3},{"minScore":200,"word":"Wow","numStars":10},{"minScore":100,"word":"Great","numStars":5}])");
  // The input order is 50, 200, 100, and the highest minimum must come out first. A score of 250
  // meets all three minimums but has to be celebrated as Wow.
  ASSERT_EQ(buckets.size(), 3u);
  EXPECT_EQ(buckets[0].ToString(), "WordScoreBucket = 200, Wow, 10");
  // Broken JSON gives an empty list, not an exception.
  EXPECT_TRUE(WordScoreBucket::ParseSorted("{oops").empty());

  struct Case {
    int levelNumber;
    int wordScore;
    bool banned;
    const char* celebrated;
  };
  // With minimums 50, 100 and 200, a score of 150 reaches Great and 40 reaches nothing. The same
  // 150 is not celebrated on level 9 or for a banned word.
  for (const Case c : {Case{12, 150, false, "Great"}, Case{12, 40, false, ""}, Case{9, 150, false, ""},
                       Case{12, 150, true, ""}, Case{12, 250, false, "Wow"}}) {
    Level level = OverrideLevel({"C"}, {5});
    level.levelNumber = c.levelNumber;
    BoardScene scene(level);
    ASSERT_TRUE(scene.Start());
    RecordingPresentation presentation;
    scene.score->presentation = &presentation;
    scene.score->wordScoreBuckets = buckets;
    // No word is played here, so the score and the ban flag that a played word would leave behind
    // are set by hand before the popup.
    scene.score->wordScore = c.wordScore;
    scene.score->isBannedWord = c.banned;
    scene.score->CreatePopup(c.wordScore, {}, c.wordScore, 0);
    EXPECT_EQ(presentation.celebrated.empty() ? "" : presentation.celebrated[0], std::string(c.celebrated))
        << c.wordScore;
    // CreatePopup resets the flag, so one banned word does not silence the celebration of the
    // next.
    EXPECT_FALSE(scene.score->isBannedWord);
  }

  // A score of 0 shows no popup before level 15, except on a test level.
  BoardScene scene(OverrideLevel({"C"}, {5}));
  scene.playerLevel = 12;
  ASSERT_TRUE(scene.Start());
  RecordingPresentation presentation;
  scene.score->presentation = &presentation;
  scene.score->CreatePopup(0, {}, 0, 0);
  EXPECT_TRUE(presentation.popups.empty());
  scene.testLevel = true;
  scene.scoreBonus = true;
  scene.score->CreatePopup(0, {}, 0, 0);
  EXPECT_EQ(presentation.popups, std::vector<int>{0});
  // The bonus is switched on, yet the colour is the off one: it follows the bonus points of this
  // popup, which are 0. The next popup has 21 + 3 = 24 and gets the on colour.
  EXPECT_EQ(presentation.lastColor, scene.score->scoreBoostOffColor);
  scene.score->CreatePopup(24, {}, 21, 3);
  EXPECT_EQ(presentation.lastColor, scene.score->scoreBoostOnColor);
}

TEST(CardGui, DrawsTheCardItIsGiven) {
  BoardScene scene(OverrideLevel({"C"}, {5}));
  ASSERT_TRUE(scene.Start());
  CardGui& gui = *scene.Box(0, 0)->cardGui;
  gui.TurnOnCard();
  // A null card hides the picture even though it was just turned on and the last argument asks for
  // it to be shown.
  gui.UpdateCardGui(nullptr, 0, true);
  EXPECT_FALSE(gui.cardObjectShown);
  const Card four("E", 4, 3);
  // The last argument governs only whether the picture is visible. With false, the texts, colours
  // and badges are still brought up to date.
  gui.UpdateCardGui(&four, 2, false);
  EXPECT_FALSE(gui.cardObjectShown);
  EXPECT_EQ(gui.cardText, "E");
  // The value shown is the letter's plain one. The multiplier of 4 appears beside it as 4x and is
  // not multiplied in.
  EXPECT_EQ(gui.cardValue, "1");
  EXPECT_EQ(gui.cardMultiplier, "4x");
  // A 4x letter has no border colour of its own in this check and uses the x3 one.
  EXPECT_EQ(gui.multiplierBorderColor, gui.x3MultiplierColor);
  EXPECT_EQ(gui.cardMultiplierColor, (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(gui.tripleWordShown);
  EXPECT_TRUE(gui.lockBadgeShown);
  EXPECT_EQ(gui.cardLockValue, "2");
  const Card doubled("QU", 2, 1);
  gui.UpdateCardGui(&doubled, 0, true);
  EXPECT_TRUE(gui.cardObjectShown);
  EXPECT_EQ(gui.cardValue, "20");
  EXPECT_EQ(gui.multiplierBorderColor, gui.x2MultiplierColor);
  EXPECT_EQ(gui.cardMultiplierColor, (engine::Color{0, 0, 0, 1}));
  // The same picture is reused for card after card, so each update must also switch off what the
  // last one showed: here the triple word mark and the lock badge.
  EXPECT_FALSE(gui.tripleWordShown);
  EXPECT_FALSE(gui.lockBadgeShown);

  struct HidesValues final : QuietTutorial {
    bool HidesCardPointValue() const override { return true; }
  } tutorial;
  BoardServices::SetTutorial(&tutorial);
  gui.UpdateCardGui(&four, 0, true);
  EXPECT_FALSE(gui.cardValueShown);
  // The tutorial is a local object, so the shared pointer to it must be cleared before the test
  // ends.
  BoardServices::SetTutorial(nullptr);
  gui.UpdateCardGui(&four, 0, true);
  EXPECT_FALSE(gui.cardValueShown);  // a hidden value stays hidden

  // The picture's parts show it.
  engine::GameObject* face = engine::CreateObject("Face", &gui.transform());
  gui.cardObject = face;
  gui.cardTextLabel = engine::CreateObject("Letters", &face->transform())->AddComponent<engine::Text>();
  // The lock label hangs under a badge object, and the checks below look at the badge. Showing or
  // hiding the lock is thus a matter of the label's parent.
  engine::GameObject* badge = engine::CreateObject("Badge", &face->transform());
  gui.cardLockValueLabel = engine::CreateObject("Lock", &badge->transform())->AddComponent<engine::Text>();
  gui.UpdateCardGui(&doubled, 3, true);
  EXPECT_TRUE(face->activeSelf());
  EXPECT_EQ(gui.cardTextLabel->text(), "QU");
  EXPECT_EQ(gui.cardLockValueLabel->text(), "3");
  EXPECT_TRUE(badge->activeSelf());
  gui.UpdateCardGui(nullptr, 0, true);
  EXPECT_FALSE(face->activeSelf());
}

TEST(LetterBox, DropsLocksAndTheHammer) {
  BoardScene scene(OverrideLevel({"C", "A", "T", "S"}, {5}));
  ASSERT_TRUE(scene.Start());
  LetterBox* first = scene.Box(0, 0);
  LetterBox* second = scene.Box(0, 1);

  // The dragged card over two boxes: the first box's exit keeps the second's target.
  scene.dragging = true;
  first->OnDragTriggerEnter();
  second->OnDragTriggerEnter();
  first->OnDragTriggerExit();
  ASSERT_EQ(scene.dragTarget, second);
  // Calling OnDragTarget on the remembered box is the drop itself. The deck's first card, C, lands
  // in the second box.
  scene.dragTarget->OnDragTarget();
  scene.dragging = false;
  scene.Settle();
  EXPECT_EQ(second->GetCard()->CardLetters(), "C");
  // A drop outside every box places nothing.
  second->OnDragTriggerExit();
  EXPECT_EQ(scene.dragTarget, nullptr);

  // AddToLock replaces the count; the hammer takes one lock a blow, then the card.
  second->AddToLock(3);
  second->AddToLock(1);
  EXPECT_EQ(second->GetLockCount(), 1);
  // Two locks take three blows to clear the box: 2 to 1, 1 to 0, and only the third blow removes
  // the card.
  second->AddToLock(2);
  second->HammerBox();
  EXPECT_EQ(second->GetLockCount(), 1);
  EXPECT_NE(second->GetCard(), nullptr);
  second->HammerBox();
  EXPECT_EQ(second->GetLockCount(), 0);
  second->HammerBox();
  EXPECT_EQ(second->GetCard(), nullptr);
  scene.Settle();

  // A press that slides off before the release places nothing.
  first->OnPointerDown();
  first->OnPointerExit();
  first->OnPointerUp();
  scene.Settle();
  EXPECT_EQ(first->GetCard(), nullptr);
  // The press flag is static and shared by the boxes, so one left set here would carry over to
  // another box and to later tests.
  EXPECT_FALSE(LetterBox::clickedOn);
}

TEST(WordDefinition, BannerPopupAndFeedback) {
  BoardScene scene(OverrideLevel({"C", "A", "T", "S"}, {5}));
  scene.playerLevel = 19;
  ASSERT_TRUE(scene.Start());
  std::vector<std::pair<std::string, BoardServices::EventParameters>> events;
  // The recorder captures the local list by reference, so the log has to be set back to null
  // before this test returns.
  BoardServices::SetEventLog([&](const std::string& name, const BoardServices::EventParameters& p, bool) {
    events.emplace_back(name, p);
  });
  auto* dictionary = engine::CreateObject("Dictionary", nullptr)->AddComponent<WordDefinition>();
  scene.Settle(0.1f);
  EXPECT_FALSE(dictionary->dictionaryButtonShown);  // before level 20 only the tutorial starts it
  // An explicit Init shows the button below level 20 as well, since it does not go through the
  // level check.
  dictionary->Init("kip");
  EXPECT_EQ(dictionary->dictionaryBannerText, "kip");
  EXPECT_TRUE(dictionary->dictionaryButtonShown);
  dictionary->OnDictionaryButtonClick();
  EXPECT_TRUE(dictionary->popupShown);
  // The definitions are numbered from 1, one to a line, with the part of speech in italic markup.
  EXPECT_EQ(dictionary->popupBottomText, "1. (<i>verb</i>) sleep\n2. (<i>noun</i>) sleep or slumber");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "dictionaryTapped");
  EXPECT_EQ(events[0].second.at("word"), "kip");

  for (int i = 0; i < 3; ++i) {
    scene.Tap(scene.Box(0, i));
    scene.Settle();
  }
  // No Init call is made this time: finding CAT on the board is enough to change the banner.
  EXPECT_EQ(dictionary->dictionaryBannerText, "CAT");
  dictionary->OnDictionaryButtonClick();
  EXPECT_EQ(dictionary->popupWordText, "CAT");
  EXPECT_EQ(dictionary->popupTopText, "");
  EXPECT_EQ(dictionary->popupBottomText.substr(0, 3), "1. ");
  dictionary->OnUnhelpfulDefClick();
  EXPECT_EQ(dictionary->popupUnhelpfulDefButtonText, "Thank you! Your feedback is appreciated.");
  EXPECT_EQ(events.back().first, "definitionNotHelpful");
  // The definition sent with the feedback is cut short, and 99 characters is the most the event
  // may carry.
  EXPECT_LE(events.back().second.at("definition").size(), 99u);

  // CATS is banned: its definition is never shown.
  scene.Tap(scene.Box(0, 3));
  scene.Settle();
  dictionary->OnDictionaryButtonClick();
  EXPECT_EQ(dictionary->popupWordText, "CATS");
  EXPECT_EQ(dictionary->popupBottomText, "No definition found!");
  BoardServices::SetEventLog(nullptr);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Builds a bare WordManager without a board scene, so nothing supplies its lists and they must be
// filled by the time AddComponent returns.
TEST(WordManager, TheShippedBanAndFanListsAreReadWhenTheSceneGivesNone) {
  vtest::TestApp app;
  auto* words = engine::CreateObject("Words", nullptr)->AddComponent<WordManager>();
  EXPECT_FALSE(words->banList.empty());
  // Ban entries are split at commas and not trimmed, so a blank in the list would keep the word
  // after it from matching, as COT does in the scene's list.
  EXPECT_EQ(words->banList.find(' '), std::string::npos);
  ASSERT_FALSE(words->smashWordList.empty());
  // A fan word fills three boxes, one letter each, so an entry of another length could not be
  // used.
  for (const std::string& word : words->smashWordList) EXPECT_EQ(word.size(), 3u) << word;
}

}  // namespace
}  // namespace game
