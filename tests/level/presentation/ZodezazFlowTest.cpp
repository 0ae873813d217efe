/*
 * Breaks a finished word on a small downloaded board and follows what comes of it: another box is
 * locked, or the shield turns the lock away. The lock count changes at once, while ZodezazSequence
 * shows the lock flying and holds back the next card until it is done. WatchRun therefore samples
 * every frame of that show, and the tests compare the flags it collects with the board's state
 * before and after. The rest covers the tip, the refusal notices and the AnimateShield component,
 * which is built by hand without a level.
 */
#include <gtest/gtest.h>

#include "board/cards/CardGui.h"
#include "board/goals/GoalManager.h"
#include "engine/ui/Image.h"
#include "level/dialogs/ZodezazLockPopup.h"
#include "level/powerups/AnimateShield.h"
#include "level/presentation/ZodezazSequence.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

using testing_support::GameSceneFixture;

// A downloaded (test) level, where every zodezaz locks: two rows that start as words.
const char* kTwoWords = R"({"levelId":901,"winCondition_wordCount":3,
    "deckOverride":["X","E","B","S"],
    "rowDefinition":[
      {"spaceCount":3,"startsAsValidWord":true,"startingCards":[{"letter":"C"},{"letter":"A"},{"letter":"T"}]},
      {"spaceCount":3,"startsAsValidWord":true,"startingCards":[{"letter":"D"},{"letter":"O"},{"letter":"G"}]}]})";

// A box's place on the board, counted from 0. The -1 defaults are no valid place.
struct LockedBox {
  int row = -1;
  int box = -1;
};

std::vector<LockedBox> LockedBoxes(const GameSceneFixture& scene) {
  std::vector<LockedBox> locked;
  // The limits fit the boards used here, two rows of three boxes. A larger board would need them
  // raised.
  for (int r = 0; r < 2; ++r) {
    for (int b = 0; b < 3; ++b) {
      if (scene.Box(r, b)->GetLockCount() > 0) locked.push_back({r, b});
    }
  }
  return locked;
}

// Covers the rules with the show left to finish: which box may be locked, what its card displays,
// and that a tap on it plays nothing.
TEST(ZodezazFlow, BreakingAWordLocksAnotherBoxWhichThenRefusesTheNextCard) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = kTwoWords;
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(20));
  // Both rows start as words, so all 2 x 3 boxes can be hit.
  EXPECT_EQ(scene.gm().validZodezazTargets.size(), 6u);
  EXPECT_EQ(scene.FaceUp(), "X");

  scene.TapBox(0, 1);  // CAT becomes CXT
  // The log counts rows from 1, so row 0 of the board is row 1 here.
  EXPECT_TRUE(scene.app.HasLog("GameManager: zodezaz on row 1, a box is locked"));
  const std::vector<LockedBox> locked = LockedBoxes(scene);
  ASSERT_EQ(locked.size(), 1u);
  // The card that broke the word is never the one locked.
  EXPECT_FALSE(locked[0].row == 0 && locked[0].box == 1);
  LetterBox* box = scene.Box(locked[0].row, locked[0].box);
  // Kept to show after the refused tap that the card on the box hasn't been replaced.
  const std::string letters = box->GetCard()->CardLetters();
  // The player sees the lock on the card.
  ASSERT_TRUE(box->cardGui);
  EXPECT_TRUE(box->cardGui->lockBadgeShown);
  EXPECT_EQ(box->cardGui->cardLockValue, "1");
  EXPECT_EQ(scene.gm().zodezazLock.zodezazdBoxes.size(), 1u);
  EXPECT_EQ(scene.gm().validZodezazTargets.size(), 4u);

  ASSERT_EQ(scene.FaceUp(), "E");
  // E is face up. A refused tap must leave both the box's card and the face-up card as they were,
  // so that no card is lost.
  scene.TapBox(locked[0].row, locked[0].box);
  EXPECT_EQ(box->GetCard()->CardLetters(), letters);
  EXPECT_EQ(scene.FaceUp(), "E");
}

// The lock the player sees on a box's card: its picture and count, or "" while it is hidden.
std::string LockShown(const LetterBox* box) {
  const CardGui* gui = box->cardGui.get();
  const engine::GameObject* badge = gui->cardLockValueLabel->gameObject()->parent();
  // The badge can be hidden through its object, a parent or only its picture, and each of these
  // counts as hidden.
  if (!badge->activeInHierarchy() || !badge->GetComponent<engine::Image>()->enabled()) return "";
  // The label can also be faded out while everything is still active, which the player can't see
  // either.
  if (gui->cardLockValueLabel->color().a <= 0.f) return "";
  return gui->cardLockValueLabel->text();
}

// What was seen during one run. Most flags stay set once true, as the moments they record last
// only some frames. noticeAboveRow is written anew on each frame the notice is up, so it ends with
// the latest position.
struct Watched {
  bool noticeTyped = false;
  bool noticeAboveRow = false;
  bool lockHiddenWhileFlying = false;
  bool shieldGrew = false;
  bool dealtDuringRun = false;
};

// Steps the frames of one run of the lock's show, until the next card is up.
Watched WatchRun(GameSceneFixture& scene, LetterBox* locked, float rowY) {
  Watched seen;
  ZodezazSequence& run = *scene.gm().animatedZodezaz;
  // The reference for dealtDuringRun: any other face-up card while the run lasts means that the
  // turn went on too early.
  const std::string faceUp = scene.FaceUp();
  scene.app.RunUntil(
      [&] {
        const engine::Text& notice = *run.zodezazText;
        // The notice counts only once the whole word is there, not while its first letters are
        // being typed.
        if (notice.enabled() && notice.text().find("ZODEZAZ") != std::string::npos) {
          seen.noticeTyped = true;
          seen.noticeAboveRow = notice.transform().position().y > rowY;
        }
        // Pass null for locked when no box gets a lock, as with the shield, and this check is left
        // out.
        if (run.IsRunning() && locked && LockShown(locked).empty()) seen.lockHiddenWhileFlying = true;
        // The shield rests at scale 0, so passing half size shows that it really opened.
        if (run.shieldGO->transform().localScale().x > 0.5f) seen.shieldGrew = true;
        if (run.IsRunning() && scene.FaceUp() != faceUp) seen.dealtDuringRun = true;
        // The show being over isn't enough: the board must also be ready for a tap. After 8 s the
        // flags gathered so far are returned anyway.
        return !run.IsRunning() && scene.Ready();
      },
      8.f);
  return seen;
}

TEST(ZodezazFlow, TheLockFliesToTheBoxAndTheTurnGoesOnWhenItHasLanded) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = kTwoWords;
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(20));
  ZodezazSequence& run = *scene.gm().animatedZodezaz;
  scene.app.Tap(scene.Box(0, 1)->gameObject());  // CAT becomes CXT
  // The tapped card is played first and the show begins after it, so the run can't be checked
  // right after the tap.
  ASSERT_TRUE(scene.app.RunUntil([&] { return run.IsRunning(); }, 3.f));
  const std::vector<LockedBox> locked = LockedBoxes(scene);
  ASSERT_EQ(locked.size(), 1u);
  LetterBox* box = scene.Box(locked[0].row, locked[0].box);
  // The lock is counted at once; the player sees it only when it lands.
  EXPECT_EQ(box->GetLockCount(), 1);
  // LockShown is empty although the lock count is already 1: the card's badge is held back for the
  // flying lock.
  EXPECT_EQ(LockShown(box), "");
  EXPECT_TRUE(run.clickBlockerGO->activeSelf());
  const Watched seen = WatchRun(scene, box, scene.gm().GetGameRows()[0]->transform().position().y);
  EXPECT_TRUE(seen.noticeTyped);
  EXPECT_TRUE(seen.noticeAboveRow);
  EXPECT_TRUE(seen.lockHiddenWhileFlying);
  // Without an active shield, the shield's part of the show must not play.
  EXPECT_FALSE(seen.shieldGrew);
  EXPECT_FALSE(seen.dealtDuringRun);
  EXPECT_EQ(LockShown(box), "1");
  EXPECT_FALSE(run.clickBlockerGO->activeSelf());
  EXPECT_EQ(scene.FaceUp(), "E");
  // The row that lost its word counts no more: the board is one word short.
  EXPECT_EQ(scene.Goals(), std::vector<std::string>{"WORDS 0/3"});
}

TEST(ZodezazFlow, TheShieldTurnsTheLockAwayWithItsOwnShowAndLocksNothing) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = kTwoWords;
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(20));
  // Switched on after the level has loaded and before the word is broken, which is when it is
  // consulted.
  scene.gm().zodezazShieldActive = true;
  ZodezazSequence& run = *scene.gm().animatedZodezaz;
  scene.app.Tap(scene.Box(0, 1)->gameObject());
  ASSERT_TRUE(scene.app.RunUntil([&] { return run.IsRunning(); }, 3.f));
  EXPECT_TRUE(scene.app.HasLog("the shield turned the lock away"));
  // The box the lock was meant for. As nothing gets locked, LockedBoxes can't find it and the
  // sequence has to name it.
  ASSERT_TRUE(run.currentLetterBox);
  LetterBox* spared = run.currentLetterBox.get();
  // The flying lock aims at the card itself, not at its lock's place.
  const engine::Transform& path = run.flyLockTargets->transform();
  // The children of flyLockTargets are the points of the flight in order, so the last one is where
  // it ends.
  const engine::Vector3 end = path.GetChild(path.childCount() - 1)->position();
  EXPECT_NEAR(end.x, spared->CardPosition().x, 0.5f);
  EXPECT_NEAR(end.y, spared->CardPosition().y, 0.5f);
  const Watched seen = WatchRun(scene, nullptr, scene.gm().GetGameRows()[0]->transform().position().y);
  EXPECT_TRUE(seen.noticeTyped);
  EXPECT_TRUE(seen.shieldGrew);
  EXPECT_FALSE(seen.dealtDuringRun);
  // The shield saves the box in the rules as well as in the picture: no lock count anywhere and no
  // badge on the spared card.
  EXPECT_TRUE(LockedBoxes(scene).empty());
  EXPECT_EQ(LockShown(spared), "");
  // At rest again: the shield gone, the bouncing lock unseen.
  EXPECT_EQ(run.shieldGO->transform().localScale().x, 0.f);
  EXPECT_EQ(scene.FaceUp(), "E");
}

TEST(ZodezazFlow, ALockWhoseSceneHasGoneEndsSilently) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = kTwoWords;
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(20));
  scene.app.Tap(scene.Box(0, 1)->gameObject());
  ASSERT_TRUE(scene.app.RunUntil([&] { return scene.gm().animatedZodezaz->IsRunning(); }, 3.f));
  // Half a second into the show, so its later steps are still waiting when the scene is replaced.
  scene.app.RunFor(0.5f);
  ASSERT_TRUE(scene.app.LoadScene("Home"));
  // Long enough for any step left over from the old scene to come due and log an error if it
  // touched a destroyed object.
  scene.app.RunFor(4.f);
  EXPECT_TRUE(scene.AtHome());
  EXPECT_FALSE(scene.app.HasLog("rror"));
}

TEST(ZodezazFlow, TheTipShowsASecondAfterItIsCalledAndLetsThePlayerTapIt) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = kTwoWords;
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(20));
  ZodezazLockPopup& tip = *scene.gm().zodezazTip;
  // Set by hand so the test can see the tip lift it. Left on, it would keep the player from
  // tapping the tip's button.
  scene.gm().ToggleClickBlocker(true);
  tip.ActivateZodezazLockDialog();
  // Just short of the one-second delay: the tip's root is already active, but its box isn't. The
  // next 0.2 s bring the time to 1.1 s, past the delay.
  scene.app.RunFor(0.9f);
  EXPECT_TRUE(scene.Visible("ZodezazTip"));
  EXPECT_FALSE(scene.Visible("ZodezazTip/DialogBox"));
  EXPECT_TRUE(scene.gm().clickBlocker->activeSelf());
  scene.app.RunFor(0.2f);
  EXPECT_TRUE(scene.Visible("ZodezazTip/GreyBack"));
  EXPECT_TRUE(scene.Visible("ZodezazTip/DialogBox"));
  EXPECT_FALSE(scene.gm().clickBlocker->activeSelf());
  scene.TapButton("ZodezazTip/DialogBox/Body/GotItButton");
  scene.app.RunFrames(2);
  EXPECT_FALSE(scene.Visible("ZodezazTip"));
}

TEST(ZodezazFlow, ALockedBoxExplainsItselfEvenAfterThreeSameLetterNotices) {
  GameSceneFixture scene;
  LevelServices::downloadedLevelData = R"({"levelId":905,"winCondition_wordCount":3,
      "deckOverride":["X","T","E","B","S"],
      "rowDefinition":[
        {"spaceCount":3,"startsAsValidWord":true,"startingCards":[{"letter":"C"},{"letter":"A"},{"letter":"T"}]},
        {"spaceCount":3,"startsAsValidWord":true,"startingCards":[{"letter":"D"},{"letter":"O"},{"letter":"G"}]}]})";
  GameManager::testLevelPromptShown = true;
  ASSERT_TRUE(scene.Play(20));
  // X goes on the A of CAT and breaks the word, which leaves T as the next face-up card for the
  // same-letter taps.
  scene.TapBox(0, 1);  // CXT: a box of the board is locked
  const std::vector<LockedBox> locked = LockedBoxes(scene);
  ASSERT_EQ(locked.size(), 1u);
  ASSERT_EQ(scene.FaceUp(), "T");
  // Find a T to refuse the face-up T on, other than the locked box.
  int sameRow = -1, sameBox = -1;
  for (int r = 0; r < 2; ++r) {
    for (int b = 0; b < 3; ++b) {
      const Card* card = scene.Box(r, b)->GetCard();
      if (card && card->CardLetters() == "T" && scene.Box(r, b)->GetLockCount() == 0)
        sameRow = r, sameBox = b;
    }
  }
  // This board has one T, the last letter of CAT at row 0, box 2. The test can go on only if the
  // lock fell elsewhere.
  ASSERT_GE(sameRow, 0);
  const std::string notice = "Notice/Text";
  // The same-letter notice is shown three times at most: tries 0, 1 and 2 read it, try 3 reads
  // nothing.
  for (int i = 0; i < 4; ++i) {
    scene.app.Tap(scene.Box(sameRow, sameBox)->gameObject());
    // The result is ignored on purpose, since on the fourth try no notice comes and the wait runs
    // out after 1 s.
    scene.app.RunUntil([&] { return !scene.Read(notice).empty(); }, 1.f);
    EXPECT_EQ(scene.Read(notice), i < 3 ? "You can't play the same letter on itself." : "") << i;
    scene.app.RunFor(5.f);  // the notice goes away
    EXPECT_EQ(scene.Read(notice), "");
  }
  // The locked-card notice isn't held back by the three same-letter notices already used up.
  scene.app.Tap(scene.Box(locked[0].row, locked[0].box)->gameObject());
  scene.app.RunFor(0.5f);
  EXPECT_EQ(scene.Read(notice), "You can't play a card \non top of a locked card.");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The component works on plain objects set into its fields, so the parts are created here, each at
// the origin unless moved.
TEST(AnimateShield, TheShieldGrowsAndShrinksAwayAndTheLockFliesToItsSpot) {
  vtest::TestApp app;
  engine::GameObject* effect = engine::CreateObject("Shield", nullptr);
  auto* shield = effect->AddComponent<AnimateShield>();
  shield->shield = engine::CreateObject("Picture", &effect->transform());
  shield->lockObject = engine::CreateObject("Lock", &effect->transform());
  shield->startSpot = engine::CreateObject("Start", &effect->transform());
  shield->flyToSpot = engine::CreateObject("FlyTo", &effect->transform());
  shield->tossSpot = engine::CreateObject("Toss", &effect->transform());
  // The lock's target. Starting from 0, it has to end near x = 100.
  shield->flyToSpot->transform().SetLocalPosition({100, 40, 0});
  shield->shield->transform().SetLocalScale({0, 0, 0});
  shield->TweenShield();
  shield->TweenLock();
  // Grown in 0.4 s, then shrunk away: at 0 after 0.75 s, still shown.
  EXPECT_TRUE(app.RunUntil([&] { return shield->shield->transform().localScale().x >= 0.99f; }, 0.45f));
  // Up to 0.4 s of growing plus this 0.45 s passes the 0.75 s at which the shield is back at 0.
  app.RunFor(0.45f);
  EXPECT_EQ(shield->shield->transform().localScale().x, 0.f);
  EXPECT_TRUE(shield->shield->activeSelf());
  EXPECT_NEAR(shield->lockObject->transform().localPosition().x, 100.f, 0.5f);
  // Shrinking leaves the shield active at scale 0, and only the reset switches the effect and the
  // lock off. It also moves the lock back to its start at x = 0, ready for another run.
  shield->ResetAnimation();
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_FALSE(shield->lockObject->activeSelf());
  EXPECT_EQ(shield->lockObject->transform().localPosition().x, 0.f);
  EXPECT_TRUE(app.HasLog("Playing Animation"));
}

}  // namespace
}  // namespace game
