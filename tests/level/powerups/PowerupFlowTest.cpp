/*
 * Drives the game scene through its own buttons and boxes and checks what a power-up does to the
 * board, the score, the player's stock and coins, and the recorded analytics. A typical test
 * builds a fixture, writes the player's holdings into preferences, starts a level and then works
 * through Powerups, which taps buttons and reads back what the screen shows. Holdings, rewards and
 * board overrides have to be in place before Play. Power-ups run over many frames, so a test waits
 * for the board to settle before it reads the result. The tutorial tests add a stage built from
 * JSON and step through it with the same helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/economy/Items.h"
#include "app/economy/MissionReward.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/economy/PowerupOffers.h"
#include "board/cards/RulesRandom.h"
#include "board/cards/WildCard.h"
#include "board/goals/GoalManager.h"
#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "board/words/WordDefinitionHelper.h"
#include "board/words/WordManager.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "level/game/LevelCompleteData.h"
#include "level/powerups/HammerSequence.h"
#include "level/powerups/LetterBoxTweenObject.h"
#include "level/tutorial/TutorialStageBuilder.h"
#include "platform/backend/Analytics.h"
#include "tests/level/GameSceneFixture.h"
#include "tests/level/TutorialFixture.h"
#include "tests/support/RemoteValues.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;
using testing_support::TutorialPlayer;

// What the player owns before the level: coins and the four power-ups (Undo, Wild Card, Fan,
// Hammer), on an install that has already had its starting gifts.
void Stock(int coins, int undo, int wild, int fan, int hammer) {
  // Tests that stock the player do so between building the fixture and calling Play, so the level
  // starts with these values already stored.
  platform::Prefs::SetString("INSTALL_DATE", "20260101");
  platform::Prefs::SetInt("NumCoins", coins);
  // The stock is one string of id=count pairs split by semicolons. Undo 2 and Hammer 1 with
  // nothing else gives "100=2;102=0;104=0;105=1"; an item the player lacks is written as 0 and not
  // left out.
  platform::Prefs::SetString("Items", "100=" + std::to_string(undo) + ";102=" + std::to_string(wild) +
                                          ";104=" + std::to_string(fan) + ";105=" + std::to_string(hammer));
}

// A running mission reward: the first use of the item in each level is free.
void FreeUse(const std::string& item) {
  // This replaces the reward list with a single entry. Sixty minutes is far longer than a test
  // plays, so the reward cannot run out midway; a test about expiry sets its own shorter end time.
  LevelServices::Player().SetMissionRewards(
      MissionReward::ToJson({MissionReward{item, engine::Clock::Now().AddMinutes(60)}}));
}

// Four rows: DOGS (a word), a C with two locks, and empty rows of three and six boxes.
std::string FourRowBoard() {
  // The first row is full, so knocking out its last card leaves DOG, itself a word. The goal of 40
  // words is far beyond what a test on this board finds, which keeps the level from being won
  // partway. The empty rows give a place for the next card after the turn.
  return R"({"levelNumber":30,"levelId":930,"winCondition_wordCount":40,
    "deckOverride":["S","A","T","E","R","O","N","L","D","C","P","M","B","I","U","G"],
    "rowDefinition":[
      {"spaceCount":4,"startsAsValidWord":true,"startingCards":[
        {"letter":"D","modifier":"","modifierRequirement":0},{"letter":"O","modifier":"","modifierRequirement":0},
        {"letter":"G","modifier":"","modifierRequirement":0},{"letter":"S","modifier":"","modifierRequirement":0}]},
      {"spaceCount":5,"startingCards":[{"letter":"C","modifier":"lock","modifierRequirement":2}]},
      {"spaceCount":3},
      {"spaceCount":6}]})";
}

// The offer results sent to analytics, in order, each with its text parameters.
std::vector<std::map<std::string, std::string>> OfferResults() {
  std::vector<std::map<std::string, std::string>> results;
  for (const platform::AnalyticsRecord& record : platform::Analytics::Recorded()) {
    // Other events are skipped, so an index into the result counts offers and not analytics
    // records.
    if (record.name != "iap_offerSeen_OutOfPowerup") continue;
    auto& shown = results.emplace_back();
    // Parameters that do not hold text are dropped. A later at() on such a name would throw, so a
    // test can ask only for values sent as strings; even the level number is compared as "20".
    for (const platform::AnalyticsParameter& p : record.parameters)
      if (const auto* text = std::get_if<std::string>(&p.value)) shown[p.name] = *text;
  }
  return results;
}

// Holds a reference to the fixture and no state of its own, so each read shows the scene as it is
// at that moment. It must not outlive the fixture.
struct Powerups {
  GameSceneFixture& scene;

  std::string Coins() const { return scene.Read("PowerupBar/CoinCount/Value"); }
  // The owned count on a button, its price when none is owned, or "FREE".
  std::string Badge(const std::string& button) const {
    // The order decides the answer: a free use hides what is owned, and an owned count comes
    // before a price. The dollar sign is added here to tell a price from a count, so "$30" is a
    // cost of 30 coins and "30" would be thirty owned.
    const std::string at = "PowerupBar/" + button;
    if (scene.Visible(at + "/Free")) return "FREE";
    if (scene.Visible(at + "/Count")) return scene.Read(at + "/Count/Text");
    if (scene.Visible(at + "/Cost")) return "$" + scene.Read(at + "/Cost/Text");
    return "";
  }
  void Tap(const std::string& button) {
    scene.TapButton("PowerupBar/" + button);
    scene.app.RunFrames(2);
  }
  // The row as the player reads it, a dot for an empty box.
  std::string Row(int row) const {
    std::string shown;
    // The box count comes from the game's row, but the letters come from the drawn cards, so a
    // card that the model holds and the screen does not show reads as a dot. DOG in a row of four
    // boxes gives "DOG.".
    const GameRow* r = scene.gm().GetGameRows()[static_cast<std::size_t>(row)].get();
    for (int i = 0; i < r->GetBoxCount(); ++i) {
      const std::string letters = scene.Read("Board/Row" + std::to_string(row) + "/Boxes/Box" +
                                             std::to_string(i) + "/Card/Face/Letters");
      shown += letters.empty() ? "." : letters;
    }
    return shown;
  }
  bool Settled() const {
    // The sequence and the flying card may both be null, which counts as not running. The two
    // trigger flags and the ticking score are checked as well, because the turn is not over until
    // those have finished too.
    const HammerSequence* hammer = scene.gm().GetAnimatedHammer();
    const WildCard* wild = scene.gm().flyingWildCard.get();
    return scene.Ready() && !(hammer && hammer->IsRunning()) && !(wild && wild->IsFlying()) &&
           !scene.gm().smashTriggered && !scene.gm().hammerTriggered &&
           !ScoreManager::instance->scoreIsTickingUp;
  }
  bool WaitSettled(float limit = 8.f) {
    // Gives false when the limit passes first, which is why callers assert on it. It tests only
    // the present state, so a wait begun before a power-up has taken hold could end at once;
    // Hammer and Fan run a frame after their tap for that reason.
    return scene.app.RunUntil([this] { return Settled(); }, limit);
  }
  void Hammer(int row, int box) {
    // Arms the hammer and then picks the box. It returns while the blow is still to come, so the
    // card is still in the row until the caller waits. On an empty box the second tap is refused
    // and the hammer stays armed.
    Tap("HammerButton");
    scene.TapButton("Board/Row" + std::to_string(row) + "/Boxes/Box" + std::to_string(box) + "/HammerTarget");
    scene.app.RunFrames(1);
  }
  void Fan(int row) {
    // Works like Hammer but aims at a whole row, so one target per row is enough. The new word is
    // there only after a wait.
    Tap("FanButton");
    scene.TapButton("Board/Row" + std::to_string(row) + "/FanTarget");
    scene.app.RunFrames(1);
  }
  bool UndoUsable() const { return scene.gm().undoBtnGroup->interactable; }
};

// ---- The hammer ----

TEST(PowerupFlow, TheHammerKnocksACardOutAndTheRowLosesItsWord) {
  GameSceneFixture scene;
  Stock(500, 0, 0, 0, 1);
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  ASSERT_EQ(p.Row(1), "DOG.");
  EXPECT_EQ(p.Badge("HammerButton"), "1");
  EXPECT_EQ(p.Coins(), "500");
  // Taking the D away leaves ".OG.", which is no word, so this score must come out unchanged at
  // the end.
  const int scoreBefore = ScoreManager::instance->currentScore;

  p.Tap("HammerButton");
  EXPECT_TRUE(scene.Visible("HammerSequence/Hammer"));  // waiting above the board
  EXPECT_TRUE(scene.Visible("Board/Row1/Boxes/Box0/HammerTarget"));
  // Boxes count from 0, so Box3 is the last one of this row.
  EXPECT_FALSE(scene.Visible("Board/Row1/Boxes/Box4/HammerTarget")) << "row 1 has four boxes";
  scene.TapButton("Board/Row1/Boxes/Box0/HammerTarget");
  scene.app.RunFrames(1);
  EXPECT_FALSE(scene.Visible("Board/Row1/Boxes/Box0/HammerTarget"));
  // The card stays until the blow lands.
  EXPECT_EQ(p.Row(1), "DOG.");
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(p.Row(1), ".OG.");
  EXPECT_FALSE(scene.gm().GetGameRows()[1]->IsWordValid());
  EXPECT_EQ(ScoreManager::instance->currentScore, scoreBefore);
  // The one owned hammer is gone, so the badge turns from a count to the price. The coins stay at
  // 500 because the stock paid for this use.
  EXPECT_EQ(p.Badge("HammerButton"), "$30");
  EXPECT_EQ(p.Coins(), "500");
  EXPECT_EQ(GameManager::levelAnalyticData->hammerCount, 1);
  EXPECT_FALSE(p.UndoUsable()) << "a hammer blow cannot be undone";
  EXPECT_FALSE(scene.Visible("HammerSequence/Hammer"));
}

// The shake and the swell come and go within the sequence, so checking the end alone would miss
// them. The test keeps the largest value seen on any frame and compares it with the resting place
// taken before the blow.
TEST(PowerupFlow, TheStruckRowShakesAndPulsesAtTheBlowThenRestsWhereItWas) {
  GameSceneFixture scene;
  Stock(500, 0, 0, 0, 1);
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  engine::GameObject* row = scene.Find("Board/Row1");
  engine::GameObject* other = scene.Find("Board/Row2");
  const engine::Vector3 rest = row->transform().localPosition();
  const engine::Vector3 otherRest = other->transform().localPosition();

  p.Hammer(1, 0);
  float shake = 0, pulse = 0, otherMoved = 0;
  bool fellAboveTheRows = false;
  // Looked up before the blow and used again after the fall, so it follows the same card object
  // even once the row reads an empty box there.
  engine::GameObject* card = scene.Find("Board/Row1/Boxes/Box0/Card");
  ASSERT_TRUE(scene.app.RunUntil(
      [&] {
        const auto* own = card->GetComponent<engine::Canvas>();
        // Once true it stays true, so a single frame with the card drawn on its own raised canvas
        // is enough. The component may be missing before the fall, hence the null check first.
        fellAboveTheRows |= own && own->enabled() && own->overrideSorting && own->sortingOrder > 0;
        shake = std::max(shake, std::abs(row->transform().localPosition().x - rest.x));
        pulse = std::max(pulse, row->transform().localScale().x);
        otherMoved = std::max(otherMoved, std::abs(other->transform().localPosition().x - otherRest.x));
        // The wait's condition doubles as the sampler. The measurements come before this return,
        // so the last frame is counted too.
        return p.Settled();
      },
      8.f));
  // Gives any motion still left after settling the time to end before the resting values are
  // compared.
  scene.app.RunFor(0.5f);
  EXPECT_GT(shake, 8.f) << "the row is knocked sideways";
  EXPECT_LT(shake, 20.f) << "by a little, about its own place";
  EXPECT_GT(pulse, 1.02f) << "and swells at the blow";
  // An exact comparison works here because a row that is not moved gives the very same coordinate
  // each frame, and the difference is then exactly zero.
  EXPECT_EQ(otherMoved, 0.f) << "the other rows stay still";
  EXPECT_TRUE(fellAboveTheRows) << "the knocked card falls over the rows below";
  // Looked up afresh, because the canvas may have been either removed or switched off; both leave
  // the card drawn with its box.
  const auto* own = card->GetComponent<engine::Canvas>();
  EXPECT_TRUE(!own || !own->enabled()) << "then the box draws in its place again";
  EXPECT_NEAR(row->transform().localPosition().x, rest.x, 0.01f);
  EXPECT_NEAR(row->transform().localPosition().y, rest.y, 0.01f);
  EXPECT_EQ(row->transform().localScale().x, 1.f);
  EXPECT_EQ(p.Row(1), ".OG.");
}

TEST(PowerupFlow, TheHammerRescoresWhatIsLeftAsANewWord) {
  GameSceneFixture scene;
  Stock(500, 0, 0, 0, 2);
  // The board has to be handed over before Play, which then builds this one in place of the
  // level's usual rows.
  LevelServices::downloadedLevelData = FourRowBoard();
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(19));  // below the offers' level
  Powerups p{scene};
  GameRow* row = scene.gm().GetGameRows()[0].get();
  ASSERT_EQ(p.Row(0), "DOGS");
  const int before = ScoreManager::instance->currentScore;
  // The full word was on the board from the start, so the list is measured against its size now
  // and not against zero.
  const std::size_t found = WordManager::instance->wordsFound.size();

  // Box 3 holds the S, so DOGS becomes DOG, a word that has not been scored yet.
  p.Hammer(0, 3);
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(p.Row(0), "DOG.");
  EXPECT_TRUE(row->IsWordValid());
  EXPECT_GT(ScoreManager::instance->currentScore, before);
  EXPECT_EQ(scene.Score(), std::to_string(ScoreManager::instance->currentScore));
  // One more and no further: the blow must not score the row twice. Asserting the size first also
  // means back() is not called on an empty list.
  ASSERT_EQ(WordManager::instance->wordsFound.size(), found + 1);
  EXPECT_EQ(WordManager::instance->wordsFound.back().word, "DOG");
  EXPECT_FALSE(p.UndoUsable()) << "the rescored word is not undone either";
  EXPECT_EQ(p.Badge("HammerButton"), "1");
  // The turn is over: the next card goes down as usual.
  const std::string next = scene.FaceUp();
  // The face-up card is read before this tap, since placing it brings up another. With T on top
  // the row would read "T..".
  scene.TapBox(2, 0);
  EXPECT_EQ(p.Row(2), next + "..");
}

TEST(PowerupFlow, TheHammerOnALockTakesOneLockOffAndTheTurnEnds) {
  GameSceneFixture scene;
  Stock(500, 0, 0, 0, 2);
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  LetterBox* locked = scene.Box(2, 0);
  ASSERT_EQ(locked->GetCard()->CardLetters(), "C");
  ASSERT_GE(locked->GetLockCount(), 1);
  // Kept as a number because the strike changes the box itself; the later checks all compare with
  // this count less one.
  const int locks = locked->GetLockCount();
  ASSERT_GE(locks, 2) << "the lock stays shown after one strike";

  p.Hammer(2, 0);
  // Waits for the lock to drop and not for the board to settle, because the badge's swell begins
  // around then and would be over by the time the turn ends.
  ASSERT_TRUE(scene.app.RunUntil([&] { return locked->GetLockCount() == locks - 1; }, 8.f));
  // The struck lock swells and shrinks back, still showing what is left of it.
  engine::GameObject* badge = scene.Find("Board/Row2/Boxes/Box0/Card/Face/LockBadge");
  float pulse = 0;
  // The condition always answers false, so this runs the full 0.9 seconds and samples the badge on
  // each frame. Its result is the expected timeout and is ignored.
  scene.app.RunUntil(
      [&] {
        pulse = std::max(pulse, badge->transform().localScale().x);
        return false;
      },
      0.9f);
  // The peak is read from whole frames, which may fall just beside the true top, so it has a small
  // tolerance. The resting scale below is compared exactly.
  EXPECT_NEAR(pulse, 1.5f, 0.02f);
  EXPECT_EQ(badge->transform().localScale().x, 1.f);
  EXPECT_EQ(scene.Read("Board/Row2/Boxes/Box0/Card/Face/LockBadge/LockCount"), std::to_string(locks - 1));
  ASSERT_TRUE(p.WaitSettled()) << "the turn after a hammered lock ends";
  EXPECT_EQ(locked->GetLockCount(), locks - 1);
  EXPECT_EQ(p.Row(2), "C....");
  EXPECT_FALSE(p.UndoUsable()) << "the lock the hammer took stays off";
  // The next power-up works: the hammer's turn is over.
  p.Hammer(1, 0);
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(p.Row(1), ".OG.");
  // A strike on a lock counts as a use just as a knocked-out card does, so the two blows make two.
  EXPECT_EQ(GameManager::levelAnalyticData->hammerCount, 2);
}

TEST(PowerupFlow, AnEmptyBoxRefusesTheHammerAndNothingIsSpent) {
  GameSceneFixture scene;
  Stock(500, 0, 0, 0, 1);
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  p.Hammer(1, 3);  // no card there
  // A fixed second is run because nothing is expected to happen. If a sequence had started by
  // mistake, it would have had time to take down the targets or spend the hammer.
  scene.app.RunFor(1.f);
  EXPECT_TRUE(scene.Visible("Board/Row1/Boxes/Box3/HammerTarget")) << "the targets stay up";
  EXPECT_EQ(p.Badge("HammerButton"), "1");
  EXPECT_EQ(GameManager::levelAnalyticData->hammerCount, 0);
  // Tapping beside the board puts the hammer away.
  scene.TapButton("HammerCover");
  scene.app.RunFrames(2);
  EXPECT_FALSE(scene.Visible("Board/Row1/Boxes/Box3/HammerTarget"));
  EXPECT_FALSE(scene.Visible("HammerSequence/Hammer"));
  EXPECT_EQ(p.Row(1), "DOG.");
}

// Records how often the round ends and compares the whole phase log, so a phase that is missing,
// repeated or out of order fails the test.
TEST(PowerupFlow, TheHammerSequencePlaysItsPhasesInOrderAndEndsOnce) {
  GameSceneFixture scene;
  Stock(500, 0, 0, 0, 2);
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  int rounds = 0;
  // The listener holds a reference to the local counter, so it is removed before the test returns;
  // the event is static and outlives this function.
  const auto handle = GameManager::roundComplete.AddListener([&] { ++rounds; });
  const std::vector<std::string> cardFall = {
      "HS - AnimateHammerPop",       "HS - AnimateHammerFlyDown",   "HS - AnimateHammerPullBack",
      "HS - AnimateHammerSwingDown", "HS - AnimateHammerImpact",    "HS - AnimateCardFall",
      "HS - AnimateHammerLiftUp",    "HS - AnimateHammerShrinkOut", "HS - WaitToEnd"};
  // The card leaves the box only when its fall ends, not at the strike.
  p.Hammer(1, 0);
  const HammerSequence* hammer = scene.gm().GetAnimatedHammer();
  // The sixth entry is the card's fall. The log reaches it when that phase begins, so the card
  // must still be in its box here.
  ASSERT_TRUE(scene.app.RunUntil([&] { return hammer->PhaseLog().size() >= 6; }, 4.f));
  EXPECT_NE(scene.Box(1, 0)->GetCard(), nullptr);
  EXPECT_TRUE(scene.Visible("HammerSequence/Hammer/Head")) << "the hammer is seen striking";
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(hammer->PhaseLog(), cardFall);
  EXPECT_EQ(rounds, 1);

  std::vector<std::string> lockHit = cardFall;
  // Index 5 is the sixth phase, the only one that differs between a plain card and a locked one.
  // The comparison after the second blow also shows that the log starts afresh for each use: it
  // holds nine entries, not eighteen.
  lockHit[5] = "HS - AnimateLockHit";
  p.Hammer(2, 0);
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(hammer->PhaseLog(), lockHit);
  EXPECT_EQ(rounds, 2);
  // Two idle seconds after the end give a late second call the chance to show up in the counter.
  scene.app.RunFor(2.f);
  EXPECT_EQ(rounds, 2) << "the end runs exactly once";
  GameManager::roundComplete.RemoveListener(handle);
}

// ---- The fan ----

TEST(PowerupFlow, TheFanLeavesANewThreeLetterWordThatScoresAndIsNotUndone) {
  GameSceneFixture scene;
  Stock(500, 0, 0, 1, 0);
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  // The fan fills the row with its own cards, so the card waiting on the deck must be the same one
  // afterwards.
  const std::string faceUp = scene.FaceUp();
  const int before = ScoreManager::instance->currentScore;
  // Row 2 holds a locked C in five boxes and no word.
  p.Fan(2);
  EXPECT_FALSE(scene.Visible("Board/Row2/FanTarget"));
  ASSERT_TRUE(p.WaitSettled());
  const std::string shown = p.Row(2);
  // The row has five boxes and the fan's word takes three. If it left CAT, the row would read
  // "CAT..", which splits into "CAT" and "..".
  EXPECT_EQ(shown.substr(3), "..");
  const std::string word = shown.substr(0, 3);
  EXPECT_TRUE(WordManager::instance->wordDefinitionHelper->CheckIfWordExist(word)) << word;
  EXPECT_TRUE(scene.gm().GetGameRows()[2]->IsWordValid());
  EXPECT_EQ(scene.Box(2, 0)->GetLockCount(), 0);
  EXPECT_GT(ScoreManager::instance->currentScore, before);
  EXPECT_EQ(scene.Score(), std::to_string(ScoreManager::instance->currentScore));
  EXPECT_EQ(WordManager::instance->wordsFound.back().word, word);
  EXPECT_EQ(scene.FaceUp(), faceUp) << "the fan does not deal";
  EXPECT_EQ(p.Badge("FanButton"), "$50");
  EXPECT_EQ(GameManager::levelAnalyticData->fanCount, 1);
  // Nothing of the fan can be taken back (and no Undo is charged for it).
  EXPECT_FALSE(p.UndoUsable());
  // An empty undo list is a stronger check than a greyed-out button: no earlier step remains that
  // a later tap could take back.
  EXPECT_EQ(UndoManager::instance->GetCount(), 0);
}

// Cutting the word list down makes the outcome certain. DOG is ruled out because the row already
// reads it, so CAT is all that is left to choose.
TEST(PowerupFlow, TheFanNeverLeavesTheWordTheRowAlreadyRead) {
  GameSceneFixture scene;
  Stock(500, 0, 0, 1, 0);
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  // A fan list of the row's own word and one more: only the other can be left.
  WordManager::instance->smashWordList = {"DOG", "CAT"};
  p.Fan(1);
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(p.Row(1), "CAT.");
}

// DOG is already in the row and QXZ is not in the dictionary, so no candidate remains. The use
// must then be dropped before payment, with the stock and the counter unchanged.
TEST(PowerupFlow, AFanWithNoWordThatCanScoreIsNotUsedAndCostsNothing) {
  GameSceneFixture scene;
  Stock(500, 0, 0, 1, 0);
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  // Only the row's own word, and words the word list does not hold.
  WordManager::instance->smashWordList = {"DOG", "QXZ"};
  p.Fan(1);
  // The second passes first and only then is the board checked, so a fan that had wrongly started
  // would have had time to change the row.
  scene.app.RunFor(1.f);
  EXPECT_TRUE(p.Settled()) << "the board takes input again";
  EXPECT_EQ(p.Row(1), "DOG.");
  EXPECT_EQ(p.Badge("FanButton"), "1");
  EXPECT_EQ(GameManager::levelAnalyticData->fanCount, 0);
}

// ---- The wild card ----

TEST(PowerupFlow, AWildCardBecomesTheChosenLetterAndIsPlacedAsIt) {
  // Each letter gets a fresh scene and a fresh wild card, since the one in stock is spent by its
  // use.
  for (const std::string letter : {"A", "Q", "Z"}) {
    GameSceneFixture scene;
    Stock(500, 0, 1, 0, 0);
    ASSERT_TRUE(scene.Play(2));
    Powerups p{scene};
    // Makes the undo usable first. Without this step the later check that it is not usable would
    // hold even if the wild card had cleared nothing.
    scene.TapBox(0, 0);  // something to undo before the wild card
    ASSERT_TRUE(p.UndoUsable());
    p.Tap("WildCardButton");
    ASSERT_TRUE(scene.Visible("LetterPicker")) << letter;
    scene.TapButton("LetterPicker/Body/Letter" + letter);
    scene.app.RunFrames(1);
    EXPECT_FALSE(scene.Visible("LetterPicker"));
    ASSERT_TRUE(p.WaitSettled()) << letter;
    // Checks both the card the game deals from and the face drawn on the deck, as the chosen
    // letter has to reach the two of them.
    EXPECT_EQ(scene.FaceUp(), letter);
    EXPECT_EQ(scene.Read("DeckBar/Deck/ActiveCard/Face/Letters"), letter);
    EXPECT_FALSE(p.UndoUsable()) << "the placement before the wild card stays";
    EXPECT_EQ(p.Badge("WildCardButton"), "$30");
    EXPECT_EQ(GameManager::levelAnalyticData->wildCardCount, 1);
    scene.TapBox(1, 1);
    EXPECT_EQ(p.Row(1), "." + letter + ".") << letter;
  }
}

TEST(PowerupFlow, TheHammerComesFromTheOtherSideForTheRightHandBoxes) {
  // Active boxes in the row, and the first box index that is mirrored (-1: none).
  const std::vector<std::pair<int, int>> cases = {{3, 2}, {4, 2}, {5, 3}, {6, 3}, {2, -1}, {7, -1}};
  for (const auto& [boxes, first] : cases) {
    // The test on first is needed because every index is greater than -1; without it a row with no
    // mirrored box would expect all of them mirrored. With {5, 3}, boxes 0 to 2 give false and
    // boxes 3 and 4 give true.
    for (int i = 0; i < boxes; ++i)
      EXPECT_EQ(LetterBoxTweenObject::IsFlipWorthy(boxes, i), first >= 0 && i >= first) << boxes << " " << i;
  }
}

TEST(PowerupFlow, TheSpaceBoostPicksABoxThatCanTakeIt) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    GameSceneFixture scene;
    ASSERT_TRUE(scene.Play(17));
    SeededRandom random(seed);
    // The rules now draw from this local generator. It is unset again right after the boost,
    // before the generator goes out of scope.
    SetRulesRandom(&random);
    GameRow* row = scene.gm().GetGameRows()[2].get();  // five boxes
    // Four of the five boxes get a multiplier, so box 3 is the only one free to take the boost.
    // The pick must land there whatever the seed, which is why six seeds share one expected
    // result.
    for (int i = 0; i < 5; ++i) {
      if (i != 3) scene.Box(2, i)->SetLetterMultiplier(2);
    }
    row->ApplySpaceBoost();
    SetRulesRandom(nullptr);
    EXPECT_EQ(scene.Box(2, 3)->GetLetterMultiplier(), 3) << "seed " << seed;
    EXPECT_EQ(scene.Read("Board/Row2/Boxes/Box3/Multiplier"), "3x L");
    // The boost must not touch a box that already had a multiplier, so the other four still read
    // 2.
    for (int i = 0; i < 5; ++i) {
      if (i == 3) continue;
      EXPECT_EQ(scene.Box(2, i)->GetLetterMultiplier(), 2) << "seed " << seed;
    }
  }
}

// ---- Paying ----

TEST(PowerupFlow, AUseIsPaidByAFreeMissionUseThenByAnOwnedOneThenByCoins) {
  // Three fans are used in turn, each paid another way. The free one leaves the badge at "1", the
  // owned one turns it to "$50", and the last takes 50 of the 100 coins. The count of paid uses
  // runs 0, 1, 2.
  GameSceneFixture scene;
  Stock(100, 0, 0, 1, 0);
  FreeUse("Fan");
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  EXPECT_EQ(p.Badge("FanButton"), "FREE");
  // Drops what the level start recorded, so the search below sees only what the first fan caused.
  platform::Analytics::ClearRecorded();

  p.Fan(1);
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(p.Badge("FanButton"), "1");
  EXPECT_EQ(GameManager::levelAnalyticData->fanCount, 0) << "a free use is not a paid one";
  bool freeLogged = false;
  for (const auto& record : platform::Analytics::Recorded())
    freeLogged |= record.name == "powerup_mission_fan_used";
  EXPECT_TRUE(freeLogged);
  EXPECT_EQ(p.Coins(), "100");

  p.Fan(0);
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(p.Badge("FanButton"), "$50");
  EXPECT_EQ(p.Coins(), "100");
  EXPECT_EQ(GameManager::levelAnalyticData->fanCount, 1);

  p.Fan(2);
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(p.Coins(), "50");
  // The stock stays at 0 when coins pay, and does not fall below it.
  EXPECT_EQ(PlayerManager::instance->GetItemCount(ItemIDs::Fan), 0);
  EXPECT_EQ(GameManager::levelAnalyticData->fanCount, 2);
}

// With nothing owned and no coins, any other way of paying would be refused, so a blow that lands
// proves the reward paid. The reward still has most of its hour left, yet the badge shows the
// price again: the free use is good once per level.
TEST(PowerupFlow, AFreeMissionUseWorksWithNoStockAndNoCoins) {
  GameSceneFixture scene;
  Stock(0, 0, 0, 0, 0);
  FreeUse("Hammer");
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  ASSERT_EQ(p.Badge("HammerButton"), "FREE");
  p.Hammer(1, 0);
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(p.Row(1), ".OG.");
  EXPECT_FALSE(scene.Visible("PowerupOfferPopup"));
  EXPECT_EQ(p.Badge("HammerButton"), "$30");
  EXPECT_EQ(p.Coins(), "0");
}

TEST(PowerupFlow, TheFreeUseCountsDownUnderItsButtonAndEndsWithTheReward) {
  GameSceneFixture scene;
  Stock(0, 0, 0, 0, 2);
  LevelServices::Player().SetMissionRewards(
      MissionReward::ToJson({MissionReward{"Hammer", engine::Clock::Now().AddSeconds(100)}}));
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  ASSERT_EQ(p.Badge("HammerButton"), "FREE");
  // Time is shown in whole minutes, rounded down, so up to 100 seconds left reads "1m". Below a
  // minute it shows seconds. "59s" is thus due about 41 seconds after the start, well within the
  // 60 allowed for it.
  EXPECT_EQ(scene.Read("PowerupBar/HammerButton/Countdown/Text"), "1m");
  EXPECT_EQ(scene.Read("PowerupBar/HammerButton/Text"), "") << "in place of the caption";
  EXPECT_FALSE(scene.Visible("PowerupBar/FanButton/Countdown")) << "no reward runs for the fan";
  // Under a minute the seconds count down.
  ASSERT_TRUE(scene.app.RunUntil(
      [&] { return scene.Read("PowerupBar/HammerButton/Countdown/Text") == "59s"; }, 60.f));
  // The countdown follows the time the app is run for, so ten seconds after "59s" it must read
  // exactly "49s".
  scene.app.RunFor(10.f);
  EXPECT_EQ(scene.Read("PowerupBar/HammerButton/Countdown/Text"), "49s");
  EXPECT_EQ(p.Badge("HammerButton"), "FREE");

  ASSERT_TRUE(scene.app.RunUntil([&] { return !scene.Visible("PowerupBar/HammerButton/Countdown"); }, 60.f));
  EXPECT_EQ(p.Badge("HammerButton"), "2") << "the reward is over: the button shows the player's own";
  EXPECT_EQ(scene.Read("PowerupBar/HammerButton/Text"), "HAMMER");
  p.Hammer(1, 0);
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(p.Row(1), ".OG.");
  // The free use was never taken and ended with the reward, so this blow comes out of the two
  // owned.
  EXPECT_EQ(p.Badge("HammerButton"), "1") << "paid from the stock";
  EXPECT_EQ(GameManager::levelAnalyticData->hammerCount, 1);
}

// Twenty coins fall short of the hammer's price of 30. On level 17 the tap asks for the store; on
// level 20 it opens the offer. Either way the hammer must not be armed and nothing may be spent.
TEST(PowerupFlow, TooFewCoinsOpenTheOfferFromItsLevelAndNothingIsUsed) {
  struct Case {
    int level;
    bool offer;
  };
  for (const Case c : {Case{17, false}, Case{20, true}}) {
    GameSceneFixture scene;
    Stock(20, 0, 0, 0, 0);
    ASSERT_TRUE(scene.Play(c.level));
    Powerups p{scene};
    // On level 20 an offer can already be open from the level start. It is closed first so that
    // the popup checked below is the one the tap brings up; its refusal is the first of the two
    // results counted later.
    if (scene.Visible("PowerupOfferPopup")) scene.TapButton("PowerupOfferPopup/Body/CloseButton");
    p.Tap("HammerButton");
    EXPECT_FALSE(scene.Visible("HammerSequence/Hammer")) << c.level;
    EXPECT_FALSE(scene.Visible("Board/Row0/Boxes/Box0/HammerTarget")) << c.level;
    EXPECT_EQ(scene.Visible("PowerupOfferPopup"), c.offer) << c.level;
    if (c.offer) {
      EXPECT_EQ(scene.Read("PowerupOfferPopup/Body/Title"), "STUCK ON A LOCK?");
      EXPECT_EQ(scene.Read("PowerupOfferPopup/Body/PercentOff"), "40% OFF");
      EXPECT_TRUE(scene.Visible("PowerupOfferPopup/Body/Icon_hammer"));
      EXPECT_FALSE(scene.Visible("PowerupOfferPopup/Body/Icon_fan"));
      scene.TapButton("PowerupOfferPopup/Body/CloseButton");
      scene.app.RunFrames(2);
      EXPECT_FALSE(scene.Visible("PowerupOfferPopup"));
      const auto results = OfferResults();
      ASSERT_EQ(results.size(), 2u) << "the level start's, then the tap's";
      // Results are in the order they were sent, so the last one belongs to the tap.
      const auto& refused = results.back();
      EXPECT_EQ(refused.at("playerAction"), "refused");
      EXPECT_EQ(refused.at("triggeredBy"), "powerupTapped");
      EXPECT_EQ(refused.at("powerupType"), "hammer");
      EXPECT_EQ(refused.at("levelType"), "main");
      EXPECT_EQ(refused.at("levelNumber"), "20");
    } else {
      EXPECT_TRUE(scene.app.HasLog("gameboard_selectPowerupWithoutEnoughCoins")) << "the store is asked for";
    }
    EXPECT_EQ(p.Coins(), "20") << c.level;
    EXPECT_EQ(GameManager::levelAnalyticData->hammerCount, 0);
  }
}

// Two digits are the limit of the badge: 99 is shown as it is and 100 becomes "99+". None owned
// gives the price, and the coins are grouped in thousands.
TEST(PowerupFlow, ButtonsShowTheOwnedCountOrThePrice) {
  GameSceneFixture scene;
  Stock(1234, 99, 100, 0, 3);
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  EXPECT_EQ(p.Badge("UndoButton"), "99");
  EXPECT_EQ(p.Badge("WildCardButton"), "99+");
  EXPECT_EQ(p.Badge("FanButton"), "$50");
  EXPECT_EQ(p.Badge("HammerButton"), "3");
  EXPECT_EQ(p.Coins(), "1,234");
}

TEST(PowerupFlow, ALevelsPriceIsPaidWithoutChangingTheSharedCatalogue) {
  // Read before the level applies its own price, so the last check can tell whether the shared
  // entry was altered. The level charges 75, leaving 25 of the 100 coins.
  const int catalogueCost = Items::Find(ItemIDs::Fan)->Cost;
  GameSceneFixture scene;
  // The remote tuning with one price changed; everything else as shipped.
  vtest::SetRemoteValue("GameValues", R"({"cost_fan":75})");
  Stock(100, 0, 0, 0, 0);
  ASSERT_TRUE(scene.Play(17));
  Powerups p{scene};
  EXPECT_EQ(p.Badge("FanButton"), "$75");
  p.Fan(0);
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(p.Coins(), "25");
  EXPECT_EQ(Items::Find(ItemIDs::Fan)->Cost, catalogueCost);
}

// The first five cases show the order in which a missing item is offered: hammer, fan, undo, wild
// card, and nothing when all are owned. The others show the cooldown: an offer two days old holds
// the next one back and one four days old does not. A stored text that is no date counts as no
// earlier offer.
TEST(PowerupFlow, TheLevelStartOffersThePowerUpNotOwnedOncePerCooldown) {
  struct Case {
    const char* owned;   // Undo, Wild Card, Fan, Hammer
    int daysAgo;         // the last offer's stored date; -1 for none, -2 for a text that is no date
    const char* header;  // "" for no offer
  };
  const std::vector<Case> cases = {
      {"0000", -1, "STUCK ON A LOCK?"},
      {"0001", -1, "CLEAR THE ROW!"},
      {"0011", -1, "OUT OF UNDOS?"},
      {"1011", -1, "NEED A WILD CARD?"},
      {"1111", -1, ""},
      {"0000", 2, ""},
      {"0000", 4, "STUCK ON A LOCK?"},
      {"0000", -2, "STUCK ON A LOCK?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.owned) + " seen " + std::to_string(c.daysAgo));
    GameSceneFixture scene;
    // Each digit character becomes its number, so "1011" stocks one Undo, no Wild Card, one Fan
    // and one Hammer.
    Stock(0, c.owned[0] - '0', c.owned[1] - '0', c.owned[2] - '0', c.owned[3] - '0');
    std::string seen;
    if (c.daysAgo >= 0) seen = engine::Clock::Now().AddDays(-c.daysAgo).ToStoredString();
    if (c.daysAgo == -2) seen = "not a date";
    if (!seen.empty()) platform::Prefs::SetString("DatePowerupOfferSeen", seen);
    ASSERT_TRUE(scene.Play(20));
    const bool offered = std::string(c.header) != "";
    // When no offer is due this runs the whole three seconds and comes back false, so an offer
    // that opens late is caught as well.
    ASSERT_EQ(scene.app.RunUntil([&] { return scene.Visible("PowerupOfferPopup"); }, 3.f), offered);
    if (!offered) {
      // An offer that was not shown must not restart the cooldown. With no date stored, both sides
      // are the empty text.
      EXPECT_EQ(platform::Prefs::GetString("DatePowerupOfferSeen", ""), seen);
      continue;
    }
    EXPECT_EQ(scene.Read("PowerupOfferPopup/Body/Title"), c.header);
    // Checked before the popup is closed: the cooldown starts when the offer is shown, not when it
    // is answered.
    EXPECT_EQ(platform::Prefs::GetString("DatePowerupOfferSeen", ""), engine::Clock::Now().ToStoredString());
    scene.TapButton("PowerupOfferPopup/Body/CloseButton");
    scene.app.RunFrames(2);
    EXPECT_FALSE(scene.Visible("PowerupOfferPopup"));
    const auto results = OfferResults();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].at("triggeredBy"), "levelStart");
    EXPECT_EQ(results[0].at("playerAction"), "refused");
  }
}

// The real balance and the drawn one part ways here. The balance goes 40, 140, 141, 142, while the
// bar stays at 40 until the hold is lifted and the next change redraws it.
TEST(PowerupFlow, TheCoinCountWaitsWhileTheOfferShowsAndFollowsAgainOnceItIsAnswered) {
  GameSceneFixture scene;
  Stock(40, 0, 0, 0, 0);
  ASSERT_TRUE(scene.Play(20));
  Powerups p{scene};
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Visible("PowerupOfferPopup"); }, 3.f));
  PlayerManager::instance->AdjustCoins(100, "test", "");
  EXPECT_EQ(p.Coins(), "40") << "the offer's own coin wave will count them in";
  // A bought offer keeps the count for its coin wave; any other answer gives it back.
  PowerupOffers::SetOfferProperty("powerupType", "hammer");
  // After a success the hold stays on, so the coin added next is not drawn.
  PowerupOffers::SendOfferResultsAnalytics("purchaseSuccess");
  PlayerManager::instance->AdjustCoins(1, "test", "");
  EXPECT_EQ(p.Coins(), "40");
  PowerupOffers::SetOfferProperty("powerupType", "hammer");
  PowerupOffers::SendOfferResultsAnalytics("purchaseFailed");
  EXPECT_EQ(p.Coins(), "40") << "cleared without a rewrite";
  // The failed purchase lifted the hold but redrew nothing. This change makes the bar catch up in
  // one go: 40 + 100 + 1 + 1 = 142.
  PlayerManager::instance->AdjustCoins(1, "test", "");
  EXPECT_EQ(p.Coins(), "142");
}

// The same blow as on the later level, but here the score arrives without flying stars. A turn
// that waited for them would hang, and the wait for the board would run into its limit.
TEST(PowerupFlow, OnTheFirstLevelsAHammeredWordStillEndsTheTurn) {
  GameSceneFixture scene;
  Stock(0, 0, 0, 0, 1);
  LevelServices::downloadedLevelData = FourRowBoard();
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(3));  // a player still on the third level: no stars fly
  Powerups p{scene};
  ASSERT_EQ(p.Row(0), "DOGS");
  const int before = ScoreManager::instance->currentScore;
  p.Hammer(0, 3);
  ASSERT_TRUE(p.WaitSettled()) << "the round ends without the stars these levels do not send";
  EXPECT_EQ(p.Row(0), "DOG.");
  EXPECT_GT(ScoreManager::instance->currentScore, before);
  // Placing another card is the real proof that the turn ended, since the board takes it only when
  // it is ready for input.
  const std::string next = scene.FaceUp();
  scene.TapBox(2, 0);
  EXPECT_EQ(p.Row(2), next + "..");
}

TEST(PowerupFlow, TheStoreOpensOverTheLevelAndClosingItGivesTheLevelBack) {
  GameSceneFixture scene;
  Stock(20, 0, 0, 0, 0);
  ASSERT_TRUE(scene.Play(17));  // below the offers' level: the store is the way
  Powerups p{scene};
  p.Tap("HammerButton");
  ASSERT_TRUE(
      scene.app.RunUntil([] { return engine::SceneManager::GetSceneByName("Store") != nullptr; }, 2.f));
  // The store is a scene of its own, loaded beside the level, so its objects are looked up there
  // and not through the fixture's paths.
  engine::GameObject* store = engine::SceneManager::GetSceneByName("Store")->Find("StoreCanvas");
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->transform().Find("StoreDialog")->gameObject()->activeInHierarchy());
  EXPECT_EQ(p.Row(1), "DOG.") << "the level stays under the store";
  // Bought in the store.
  PlayerManager::instance->AdjustItems(ItemIDs::Hammer, 2, "test", "");
  scene.app.Tap(store->transform().Find("StoreDialog/Body/CloseButton")->gameObject());
  ASSERT_TRUE(
      scene.app.RunUntil([] { return engine::SceneManager::GetSceneByName("Store") == nullptr; }, 2.f));
  // The level was not restarted, so its button must have picked up the new count while the store
  // was open or as it closed.
  EXPECT_EQ(p.Badge("HammerButton"), "2");
  EXPECT_EQ(p.Coins(), "20");
  p.Hammer(1, 0);
  ASSERT_TRUE(p.WaitSettled());
  EXPECT_EQ(p.Row(1), ".OG.");
  EXPECT_EQ(p.Badge("HammerButton"), "1");
}

// Level 16 is the control: it is watched just as long and its bands must not move. Each band's
// start is timed from the placed card, which makes both the ten-second delay and the gaps between
// buttons measurable.
TEST(PowerupFlow, TheShimmerComesTenSecondsAfterATurnFromLevelSeventeenOn) {
  for (const int level : {16, 17}) {
    SCOPED_TRACE("level " + std::to_string(level));
    GameSceneFixture scene;
    Stock(500, 1, 1, 1, 1);
    ASSERT_TRUE(scene.Play(level));
    // The band of light on each button, in the order the shimmer takes them.
    const char* buttons[] = {"UndoButton", "FanButton", "WildCardButton", "HammerButton"};
    std::vector<engine::GameObject*> bands;
    for (const char* button : buttons) {
      bands.push_back(scene.Find(std::string("PowerupBar/") + button + "/Shine/Band"));
      ASSERT_NE(bands.back(), nullptr) << button;
    }
    const float rest = bands[0]->transform().localPosition().x;
    scene.TapBox(0, 1);
    const float tapped = engine::Time::time;
    // When each band first leaves its place beside the button, and whether it came back.
    std::vector<float> swept(bands.size(), -1.f);
    float furthest = rest;
    scene.app.RunUntil(
        [&] {
          for (std::size_t i = 0; i < bands.size(); ++i) {
            const float x = bands[i]->transform().localPosition().x;
            // Only the first departure is kept, as -1 marks a band that has not moved yet. The
            // margin of one unit keeps a tiny drift from counting as a start.
            if (swept[i] < 0 && x > rest + 1.f) swept[i] = engine::Time::time - tapped;
            furthest = std::max(furthest, x);
          }
          return false;
        },
        12.f);
    // The preference must be set by the shimmer itself, so on level 16 the key must not exist at
    // all.
    EXPECT_EQ(platform::Prefs::HasKey("HasSeenShimmer"), level == 17);
    if (level == 16) {
      EXPECT_EQ(furthest, rest) << "no shimmer below level 17";
      continue;
    }
    // Ten seconds after the turn (counted from its card's placement), then 0.2 s apart.
    EXPECT_GT(swept[0], 9.f);
    EXPECT_LE(swept[0], 10.05f);
    // The bands start one after another: the second at about 0.2 seconds after the first, the
    // third at 0.4 and the last at 0.6. The 12 seconds watched leave that last band time to
    // return.
    for (std::size_t i = 0; i < bands.size(); ++i) {
      EXPECT_NEAR(swept[i] - swept[0], 0.2f * static_cast<float>(i), 0.04f) << buttons[i];
      EXPECT_FLOAT_EQ(bands[i]->transform().localPosition().x, rest) << buttons[i] << " back in its place";
    }
    // The band rests to the left of the button's middle, so its place is negative and the far side
    // is its mirror. From a rest of -80 it would have to pass 79.
    EXPECT_GT(furthest, -rest - 1.f) << "the band crosses the whole button";
  }
  // Seen once: it comes back only after two level-start dialogs.
  GameSceneFixture scene;
  Stock(500, 1, 1, 1, 1);
  platform::Prefs::SetInt("HasSeenShimmer", 1);
  // One dialog short of the two that are needed, so the shimmer must stay away even after its ten
  // seconds have passed.
  platform::Prefs::SetInt("TimesSeenBoostPopupAfterShimmer", 1);
  ASSERT_TRUE(scene.Play(17));
  scene.TapBox(0, 1);
  scene.app.RunFor(10.5f);
  EXPECT_EQ(platform::Prefs::GetInt("TimesSeenBoostPopupAfterShimmer", -1), 1) << "no shimmer, nothing reset";
}

// ---- Undo after the power-ups ----

TEST(PowerupFlow, AnUndoAfterAPlacementIsPaidAndCounted) {
  GameSceneFixture scene;
  Stock(500, 2, 0, 0, 0);
  ASSERT_TRUE(scene.Play(2));
  Powerups p{scene};
  EXPECT_FALSE(p.UndoUsable());
  // The undo has to bring back this very card, so it is noted before the tap that places it.
  const std::string placed = scene.FaceUp();
  scene.TapBox(0, 0);
  ASSERT_TRUE(p.UndoUsable());
  p.Tap("UndoButton");
  ASSERT_TRUE(scene.WaitForTurn());
  EXPECT_EQ(scene.FaceUp(), placed);
  EXPECT_EQ(p.Row(0), "...");
  EXPECT_EQ(p.Badge("UndoButton"), "1");
  EXPECT_EQ(GameManager::levelAnalyticData->undoCount, 1);
  // A single card was placed and taken back, so nothing is left to undo although one Undo is still
  // owned.
  EXPECT_FALSE(p.UndoUsable());
}

// ---- Tutorials ----

// Level 17 (rows "O..", "DOG.", a locked "C....") with a tutorial of the given stage.
void TutorialOnLevel17(const std::string& stage) {
  // Both this list and the template have to be registered before Play, which looks the tutorial
  // up. The stage text is captured by value because the builder runs later, after this function's
  // argument is gone.
  TutorialManager::levelListOverride = R"(["17"])";
  engine::Templates::Register("Tut17", [stage](engine::Transform* parent) {
    return TutorialStageBuilder::Build(stage, "Tut17", parent);
  });
}

// Bundles the tutorial player and the power-up helper over one fixture. The reference has to stay
// the first member, since the initialisers of the other two use it and members are set up in
// order.
struct Tutorial {
  GameSceneFixture& scene;
  TutorialPlayer player{scene};
  Powerups p{scene};

  // Level 17 with the stage as its tutorial, up to the stage's first step.
  bool Start(const std::string& stage) {
    TutorialOnLevel17(stage);
    // Waits for a step only if the level started, and the result is true only when the first step
    // is showing.
    return scene.Play(17) && player.WaitForStep();
  }
  // Steps count from 0, and -1 means that no stage is running.
  int Step() const { return TutorialPlayer::Stage() ? TutorialPlayer::Stage()->stepNum : -1; }
  void TapSpot(const std::string& id) {
    // The id is the one given to the hotspot in the stage's JSON, so "fan" presses Hotspot_fan.
    // The tap goes to the tutorial's hotspot and not to the button beneath it.
    scene.TapButton("TutorialManager/Tut17/Hotspot_" + id);
    scene.app.RunFrames(2);
  }
};

// The fan and the wild card taught step by step: the fan button, the fan on the top row, a
// look at the player's fans, the wild card and its letter.
constexpr const char* kPowerupStage = R"({
  "displayDelayed": false,
  "tutorialText": ["Tap the fan.", "Blow the top row away.", "Now the wild card.", "Pick a letter.", "Done!"],
  "hotspots": [{"id": "fan", "target": 6}, {"id": "row", "target": 75}, {"id": "wild", "target": 4}],
  "inventoryChecks": [{"id": "fanStock", "item": "Fan", "inv": 53, "cost": 52}],
  "steps": [
    {"activeTargets": ["fan"]},
    {"deactivateTargets": ["fan"], "activeTargets": ["row"], "objectsOff": [52, 53]},
    {"deactivateTargets": ["row"], "cutOutsOn": ["fanStock"], "activeTargets": ["wild"]},
    {"deactivateTargets": ["wild"]},
    {"cutOutsOn": ["next"]}
  ]})";

// Each action moves the stage on by one: the fan button to step 1, the row to 2, the wild card
// button to 3 and the chosen letter to 4. The player owns neither item and has 500 coins, so any
// charge would show.
TEST(PowerupFlow, ATutorialTeachesTheFanAndTheWildCardStepByStepFreeOfCharge) {
  GameSceneFixture scene(true);
  Stock(500, 0, 0, 0, 0);
  Tutorial t{scene};
  ASSERT_TRUE(t.Start(kPowerupStage));
  EXPECT_EQ(t.player.Says(), "Tap the fan.");

  t.TapSpot("fan");
  EXPECT_EQ(t.Step(), 1);
  EXPECT_EQ(t.player.Says(), "Blow the top row away.");
  EXPECT_TRUE(scene.Visible("Board/Row0/FanTarget"));
  EXPECT_FALSE(scene.Visible("PowerupBar/FanButton/Cost")) << "the step hides the fan's price";

  t.TapSpot("row");
  ASSERT_TRUE(t.p.WaitSettled());
  EXPECT_EQ(t.p.Row(0), "SET") << "the tutorial's fan leaves its own word";
  EXPECT_FALSE(scene.Visible("Board/Row0/FanTarget"));
  EXPECT_TRUE(TutorialManager::i->fanUsed);
  EXPECT_EQ(t.Step(), 2);
  EXPECT_EQ(t.player.Says(), "Now the wild card.");
  // The player owns no fan: the stage's look at the stock shows the price.
  EXPECT_TRUE(scene.Visible("PowerupBar/FanButton/Cost"));
  EXPECT_FALSE(scene.Visible("PowerupBar/FanButton/Count"));

  t.TapSpot("wild");
  EXPECT_EQ(t.Step(), 3);
  ASSERT_TRUE(scene.Visible("LetterPicker"));
  scene.TapButton("LetterPicker/Body/LetterQ");
  ASSERT_TRUE(t.p.WaitSettled());
  EXPECT_EQ(scene.FaceUp(), "Q");
  EXPECT_EQ(t.Step(), 4);
  EXPECT_EQ(t.player.Says(), "Done!");

  // Taught uses are on the house.
  EXPECT_EQ(scene.Read("PowerupBar/CoinCount/Value"), "500");
  EXPECT_EQ(PlayerManager::instance->GetItemCount(ItemIDs::Fan), 0);
  EXPECT_EQ(PlayerManager::instance->GetItemCount(ItemIDs::WildCard), 0);
  // Taught uses are counted although they cost nothing, unlike a free mission use, which leaves
  // the fan count as it was.
  EXPECT_EQ(GameManager::levelAnalyticData->fanCount, 1);
  EXPECT_EQ(GameManager::levelAnalyticData->wildCardCount, 1);

  t.player.PressNext();
  EXPECT_FALSE(TutorialManager::i) << "the level is handed back";
}

// The counterpart for a player who has fans: the same stock look shows the number and hides the
// price. It still reads 2 after the lesson, because the taught fan was not taken from the stock.
TEST(PowerupFlow, ATutorialsStockLookShowsTheCountOfAnOwnedPowerUp) {
  GameSceneFixture scene(true);
  Stock(500, 0, 0, 2, 0);
  Tutorial t{scene};
  ASSERT_TRUE(t.Start(kPowerupStage));
  t.TapSpot("fan");
  t.TapSpot("row");
  ASSERT_TRUE(t.p.WaitSettled());
  ASSERT_EQ(t.Step(), 2);
  EXPECT_TRUE(scene.Visible("PowerupBar/FanButton/Count"));
  EXPECT_EQ(scene.Read("PowerupBar/FanButton/Count/Text"), "2");
  EXPECT_FALSE(scene.Visible("PowerupBar/FanButton/Cost"));
  EXPECT_EQ(PlayerManager::instance->GetItemCount(ItemIDs::Fan), 2);
}

TEST(PowerupFlow, ATutorialsUndoGivesWayToThePlayersOwnWhenTheLevelIsHandedBack) {
  GameSceneFixture scene(true);
  Stock(0, 1, 0, 0, 0);
  Tutorial t{scene};
  ASSERT_TRUE(t.Start(R"({"displayDelayed": false, "tutorialText": ["Place a card.", "Take it back."],
    "steps": [{}, {}]})"));
  const std::string first = scene.FaceUp();
  // A real placement on the board moves the tutorial on; this stage has no hotspot to tap.
  scene.TapBox(0, 1);
  ASSERT_TRUE(t.player.WaitForStep());
  EXPECT_EQ(t.player.Says(), "Take it back.");
  scene.TapButton("PowerupBar/UndoButton");
  // Waits for both: the tutorial must be gone and the board ready, since the next part is played
  // without it.
  ASSERT_TRUE(scene.app.RunUntil([&] { return !TutorialManager::i && scene.Ready(); }, 6.f));
  EXPECT_EQ(t.p.Row(0), "O..") << "the tutorial's undo took the card back";
  EXPECT_EQ(scene.FaceUp(), first);
  EXPECT_EQ(PlayerManager::instance->GetItemCount(ItemIDs::Undo), 1) << "free while the tutorial runs";

  // Back in plain play the undo is the player's own, and is paid.
  scene.TapBox(0, 1);
  scene.TapButton("PowerupBar/UndoButton");
  // The row is checked along with readiness, because the board may still count as ready just after
  // the tap, before the undo has done its work.
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.Ready() && t.p.Row(0) == "O.."; }, 6.f));
  EXPECT_EQ(scene.FaceUp(), first);
  // The same button and the same move as before, but now the one owned Undo is spent. This shows
  // that the tutorial's free undo did not stay in force.
  EXPECT_EQ(PlayerManager::instance->GetItemCount(ItemIDs::Undo), 0);
}

}  // namespace
}  // namespace game
