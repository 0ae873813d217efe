/*
 * Plays six short lessons through a LessonRecorder, mixing captions, holds, card drops and button
 * taps. The moves are fixed, so they depend on the level dealing its cards in the expected order.
 * Helpers compare the board with the expected result after key moves, and the first mismatch ends
 * the lesson with false and a reason. Scripts pairs the lesson functions with their names and
 * stored player values.
 */
#include "tools/lessons/LessonScripts.h"

#include "board/rows/GameRow.h"
#include "board/rows/LetterBox.h"
#include "level/game/GameManager.h"

namespace lessons {

namespace {

using R = LessonRecorder;

// Each check names what the lesson expected to see, so a changed rule stops the tool there.
bool Expect(bool ok, const std::string& what, std::string& why) {
  // The reason is written only on failure, and ok is handed back so that checks can be chained.
  if (!ok) why = what;
  return ok;
}

// A missing game or row gives an empty string, which fails the word checks. Callers pass row 0 or
// 1.
std::string RowWord(int row) {
  game::GameManager* gm = game::GameManager::instance.get();
  if (!gm || row >= static_cast<int>(gm->GetGameRows().size())) return {};
  const game::GameRow* r = gm->GetGameRows()[static_cast<std::size_t>(row)].get();
  return r ? r->GetWord() : std::string();
}

bool Drop(R& r, int row, int box, std::string& why) {
  // Read first, so the message names the card that was dragged and not the one dealt after it.
  const std::string card = r.FaceUp();
  return Expect(r.DropCard(row, box),
                card + " did not land in row " + std::to_string(row) + ", box " + std::to_string(box), why);
}

bool Placing(R& r, std::string& why) {
  r.Caption("Drag the face-up card into a box");
  r.Hold(1.2f);
  // The || stops at the first failed drop, so no later card is played on a wrong board and why
  // keeps the first reason.
  if (!Drop(r, 0, 0, why) || !Drop(r, 0, 1, why)) return false;
  r.Caption("Three cards that read a word score");
  r.Hold(0.6f);
  if (!Drop(r, 0, 2, why)) return false;
  r.Hold(1.f);
  // Checked before the fourth card, which changes the word in this row.
  if (!Expect(RowWord(0) == "CAT", "the top row does not read CAT", why)) return false;
  r.Caption("Add a card and the longer word scores");
  r.Hold(0.6f);
  if (!Drop(r, 0, 3, why)) return false;
  r.Hold(1.2f);
  r.Caption("Any row will do");
  if (!Drop(r, 1, 0, why) || !Drop(r, 1, 1, why) || !Drop(r, 1, 2, why)) return false;
  r.HideHand();
  r.Hold(1.5f);
  return Expect(RowWord(1) == "DOG", "the second row does not read DOG", why);
}

// Starts with C and A already in the top row, so the first drop goes to box 2.
bool Skipping(R& r, std::string& why) {
  r.Caption("Finish the word: drop T after C A");
  r.Hold(1.5f);
  if (!Drop(r, 0, 2, why)) return false;
  r.Hold(1.f);
  r.Caption("No good spot for an X? Tap SKIP");
  r.Hold(1.f);
  // Checked before the tap: on another card the skip would show something the caption does not
  // say.
  if (!Expect(r.FaceUp() == "X", "the second card is not the X", why)) return false;
  r.TapButton("DeckBar/SkipButton");
  // The result is not needed, as the next check on the face-up card also catches a wait that ran
  // out.
  r.WaitForTurn();
  r.Hold(0.8f);
  if (!Expect(r.FaceUp() == "S", "the skip did not deal the next card", why)) return false;
  r.Caption("The next card comes up: S makes CATS");
  r.Hold(0.8f);
  if (!Drop(r, 0, 3, why)) return false;
  r.Hold(1.f);
  r.Caption("A skip costs a card and breaks your streak");
  r.Hold(0.8f);
  r.TapButton("DeckBar/SkipButton");
  r.WaitForTurn();
  r.HideHand();
  r.Hold(2.5f);
  // After the second skip, this makes sure the word in the top row is still there.
  return Expect(RowWord(0) == "CATS", "the top row does not read CATS", why);
}

// Counts boxes, not locks: a box with a lock count of 2 adds one. Looks at positions 0 to 5 of a
// row and passes over missing ones. Without a game it gives 0, the same as a board with no locks.
int LockedBoxes() {
  int locked = 0;
  game::GameManager* gm = game::GameManager::instance.get();
  if (!gm) return 0;
  for (const auto& row : gm->GetGameRows())
    for (int i = 0; row && i < 6; ++i)
      if (game::LetterBox* box = row->GetLetterBox(i); box && box->GetLockCount() > 0) ++locked;
  return locked;
}

bool Zodezaz(R& r, std::string& why) {
  r.Caption("Both rows read words");
  r.Hold(1.8f);
  r.Caption("Cover the O with X: DXG is no word");
  r.Hold(0.6f);
  if (!Drop(r, 0, 1, why)) return false;
  r.Caption("Zodezaz! A broken word locks a box");
  // Leaves as soon as a lock appears, after 6 seconds at most. The result is dropped because the
  // check after the hold looks again.
  r.WaitFor([] { return LockedBoxes() > 0; }, 6.f);
  r.Hold(2.f);
  if (!Expect(LockedBoxes() > 0, "no box locked after the broken word", why)) return false;
  r.Caption("Mend the word with an O");
  r.Hold(0.6f);
  // The same box as the X: the O goes on top and turns DXG back into DOG.
  if (!Drop(r, 0, 1, why)) return false;
  r.Hold(0.6f);
  r.Caption("A word in the locked row opens the lock");
  r.Hold(0.6f);
  if (!Drop(r, 1, 3, why)) return false;
  r.WaitFor([] { return LockedBoxes() == 0; }, 4.f);
  r.HideHand();
  r.Hold(2.f);
  // The word is checked too, since a count of zero alone does not show that SUNS was made.
  return Expect(LockedBoxes() == 0 && RowWord(1) == "SUNS", "SUNS did not open the lock", why);
}

// Drops go to boxes 0 and 2 only, so the level must already hold the middle letters, A and U. The
// checks cover the words, not the points.
bool Multipliers(R& r, std::string& why) {
  r.Caption("A 2x card counts its letter twice");
  r.Hold(1.8f);
  if (!Drop(r, 0, 0, why) || !Drop(r, 0, 2, why)) return false;
  r.Hold(1.5f);
  if (!Expect(RowWord(0) == "CAT", "the top row does not read CAT", why)) return false;
  r.Caption("A 3x card counts its letter three times");
  r.Hold(1.f);
  if (!Drop(r, 1, 0, why) || !Drop(r, 1, 2, why)) return false;
  r.HideHand();
  r.Hold(1.5f);
  r.Caption("More points for the same word");
  r.Hold(2.f);
  return Expect(RowWord(1) == "SUN", "the second row does not read SUN", why);
}

bool TwoLetter(R& r, std::string& why) {
  r.Caption("QU fills two letters with one card");
  r.Hold(1.8f);
  if (!Drop(r, 0, 0, why) || !Drop(r, 0, 1, why)) return false;
  r.Caption("Three cards, four letters: QUIZ");
  if (!Drop(r, 0, 2, why)) return false;
  r.Hold(1.2f);
  if (!Expect(RowWord(0) == "QUIZ", "the top row does not read QUIZ", why)) return false;
  r.Caption("ER, TH, ED and SH work the same way");
  if (!Drop(r, 1, 0, why) || !Drop(r, 1, 1, why) || !Drop(r, 1, 2, why)) return false;
  r.HideHand();
  r.Hold(2.f);
  return Expect(RowWord(1) == "THEN", "the second row does not read THEN", why);
}

bool PowerUps(R& r, std::string& why) {
  r.Caption("A Q in the way? The HAMMER smashes it");
  r.Hold(1.5f);
  r.TapButton("PowerupBar/HammerButton");
  r.Hold(0.6f);
  // The same box as Box(0, 2) in the checks below. Finding the object is not enough, it must also
  // be active, or the tap would hit a target nobody sees.
  engine::GameObject* target = r.Find("Board/Row0/Boxes/Box2/HammerTarget");
  if (!Expect(target && target->activeInHierarchy(), "the hammer shows no target on the Q", why))
    return false;
  r.TapButton("Board/Row0/Boxes/Box2/HammerTarget");
  // Waits for the box to empty and for the board to be ready, because the next drop is refused
  // while it is not.
  r.WaitFor([&r] { return r.Ready() && !r.Box(0, 2)->GetCard(); }, 8.f);
  r.Hold(0.8f);
  if (!Expect(r.Box(0, 2)->GetCard() == nullptr, "the hammer left the Q", why)) return false;
  r.Caption("Now X makes FOX");
  if (!Drop(r, 0, 2, why)) return false;
  r.Hold(1.f);
  r.Caption("Placed a card by mistake? Tap UNDO");
  r.Hold(0.5f);
  // This drop is the mistake to undo; the Z it places must be face up again afterwards.
  if (!Drop(r, 1, 0, why)) return false;
  r.TapButton("PowerupBar/UndoButton");
  r.WaitFor([&r] { return r.Ready() && r.FaceUp() == "Z"; }, 8.f);
  r.HideHand();
  r.Hold(1.f);
  r.Caption("The card comes back to your hand");
  r.Hold(2.f);
  // Both halves matter: the Z is back in hand and its box is empty.
  return Expect(r.FaceUp() == "Z" && !r.Box(1, 0)->GetCard(), "the undo did not take the Z back", why);
}

// A player well into the trip, with a few power-ups to show.
const StoredState kReturningPlayer = {{{"INSTALL_DATE", "20260101"}}, {{"CurrentLevel", 18}}};

}  // namespace

// Built on the first call and kept for the rest of the run, so callers may hold on to the
// reference.
const std::vector<LessonScript>& Scripts() {
  static const std::vector<LessonScript> scripts = [] {
    // A copy, so the extra items reach the power-up lesson and not the other five.
    auto withItems = kReturningPlayer;
    withItems.texts.emplace_back("Items", "100=2;105=2");
    return std::vector<LessonScript>{
        {"lesson01_placing_cards", kReturningPlayer, Placing},
        {"lesson02_skipping", kReturningPlayer, Skipping},
        {"lesson03_zodezaz", kReturningPlayer, Zodezaz},
        {"lesson04_multipliers", kReturningPlayer, Multipliers},
        {"lesson05_two_letter_cards", kReturningPlayer, TwoLetter},
        {"lesson06_power_ups", withItems, PowerUps},
    };
  }();
  return scripts;
}

}  // namespace lessons
