/*
 * Handles one box of a row: it accepts the face-up card by tap or drag, holds it with its
 * multipliers and lock, and animates it when it scores. Both input paths pass AcceptsFaceUpCard
 * and meet in CardPlacementStarted, which stores the card and lets PlaceCard update the board and
 * ask the row to score. Two static references are shared by all boxes: the box being pressed and
 * the last one filled. Through its calls to the game, each box also keeps its place on the list of
 * Zodezaz candidates up to date.
 */
#include "board/rows/LetterBox.h"

#include "board/BoardLog.h"
#include "board/cards/CardGui.h"
#include "board/rows/GameRow.h"
#include "board/rows/LetterBoxLockHelper.h"
#include "board/rows/ZodezazLock.h"
#include "board/turn/ScoreManager.h"
#include "board/turn/UndoManager.h"
#include "engine/core/StaticState.h"
#include "engine/tweening/Tweens.h"

namespace game {

// Only one press can be under way across all boxes; while this is set, other boxes ignore a
// pointer going down.
engine::Ref<engine::GameObject> LetterBox::clickedOn;
engine::Ref<LetterBox> LetterBox::lastLetterBox;

void LetterBox::Awake() {
  // A helper assigned beforehand is kept; the lookup only fills an empty reference.
  if (!lockHelper && gameObject()) lockHelper = gameObject()->GetComponent<LetterBoxLockHelper>();
}

void LetterBox::OnEnable() { BoardServices::Game().AddValidZodezazBox(this); }
void LetterBox::OnDisable() {
  BoardServices::Game().RemoveValidZodezazBox(this);
  // A hidden box shows its card at rest when it comes back.
  CancelPop();
  engine::Tweens::Cancel(punchId_);
  engine::Tweens::Cancel(lockPulseId_);
  // Cancelling a tween leaves the scale wherever it had got to, so card and lock are put back to
  // full size by hand.
  if (cardGui) cardGui->transform().SetLocalScale({1, 1, 1});
  if (engine::GameObject* lock = GetLockHolder()) lock->transform().SetLocalScale({1, 1, 1});
}

void LetterBox::OnDestroy() {
  if (lastLetterBox.get() == this) lastLetterBox.reset();
}

// Statics outlive a scene, so this is registered at the end of the file to clear them on a reset.
void LetterBox::ResetShared() {
  clickedOn.reset();
  lastLetterBox.reset();
}

engine::Vector3 LetterBox::CardPosition() const {
  if (cardGui) return cardGui->transform().position();
  return gameObject() ? transform().position() : engine::Vector3{};
}

void LetterBox::SetHighlight(bool on) {
  cardInBoxOverlayShown = on;
  if (engine::Image* overlay = cardInBoxOverlay.get()) overlay->SetEnabled(on);
}

// The label text is refreshed on hiding as well, so it is current whenever it is next shown.
void LetterBox::ShowMultiplierText(bool shown) {
  multiplierTextShown = shown;
  if (engine::Text* label = multiplierLabel.get()) {
    label->SetText(multiplierText);
    label->gameObject()->SetActive(shown);
  }
}

void LetterBox::OnPointerDown() {
  if (clickedOn) return;
  isSelected = true;
  SetHighlight(true);
  clickedOn = gameObject();
}

void LetterBox::OnPointerEnter() {
  // Sliding off and back onto the pressed box selects it again; entering a different box during
  // that press does nothing.
  if (clickedOn && clickedOn.get() == gameObject()) {
    SetHighlight(true);
    isSelected = true;
  }
}

void LetterBox::OnPointerExit() {
  // During a drag the selection is governed by the drag trigger methods, so the pointer leaving
  // must not clear it.
  if (BoardServices::Game().IsDraggingCard()) return;
  isSelected = false;
  SetHighlight(false);
}

void LetterBox::ClearPress() {
  // Every release ends the press, so a refused tap never swallows the next one.
  clickedOn.reset();
  isSelected = false;
}

// The lock is tested first, so a locked box holding the same letter is reported as locked. Each
// refusal plays its own feedback, so callers only need to stop.
bool LetterBox::AcceptsFaceUpCard() {
  if (GetLockCount() >= 1) {
    Refuse(LetterBoxStatus::Locked);
    return false;
  }
  const Card* faceUp = BoardServices::Game().GetActiveCard();
  // An empty box compares as an empty string, which differs from any card that has letters.
  const std::string boxLetters = cardOnBox ? cardOnBox->CardLetters() : std::string();
  if (faceUp && boxLetters == faceUp->CardLetters()) {
    Refuse(LetterBoxStatus::SameLetter);
    return false;
  }
  return true;
}

// Releasing on a selected box either finishes a drag at once or flies the face-up card in and
// places it on landing. Leaving the box before release clears isSelected and so cancels the tap.
void LetterBox::OnPointerUp() {
  if (!isSelected) {
    clickedOn.reset();
    return;
  }
  SetHighlight(false);
  IGameManager& game = BoardServices::Game();
  if (!AcceptsFaceUpCard()) {
    ClearPress();
    return;
  }
  if (game.IsDraggingCard()) {
    CardPlacementStarted();
    return;
  }
  if (!game.GetActiveCard()) {
    // Nothing to fly; a flight would hold the board with nothing to end it.
    ClearPress();
    return;
  }
  BoardServices::PlayAudio("cardFlip", 0.8f);
  game.PauseHelpingHand();
  engine::Ref<LetterBox> self(this);
  // The press stays recorded during the flight, so further taps are ignored until PlaceCard clears
  // it.
  game.AnimateCardIntoPlace(*this, [self] {
    if (LetterBox* box = self.get()) box->CardPlacementStarted();
  });
}

void LetterBox::Refuse(LetterBoxStatus status) {
  BoardServices::PlayAudio("cantPlaceCard", 0.7f);
  BoardServices::Game().AnimateCardRejected(*this, status);
}

void LetterBox::OnDragTriggerEnter() {
  IGameManager& game = BoardServices::Game();
  // While a tutorial runs, only boxes marked for it can become drag targets.
  if ((BoardServices::Tutorial() && !isActiveForTutorial) || !game.IsDraggingCard()) return;
  SetHighlight(true);
  isSelected = true;
  game.SetDragTarget(this);
}

void LetterBox::OnDragTriggerExit() {
  if (BoardServices::Tutorial() && !isActiveForTutorial) return;
  isSelected = false;
  SetHighlight(false);
  // Only this box's own target: a neighbour entered first keeps its target.
  BoardServices::Game().ClearDragTarget(this);
}

void LetterBox::OnDragTarget() {
  if (!AcceptsFaceUpCard()) return;
  CardPlacementStarted();
}

// Common end of tap and drag. It looks up the face-up card again, because a tap arrives here only
// after the flight and the card may be gone by then.
void LetterBox::CardPlacementStarted() {
  IGameManager& game = BoardServices::Game();
  const Card* faceUp = game.GetActiveCard();
  if (!faceUp) return;
  game.PauseHelpingHand();
  SetHighlight(false);
  // Saved before the overwrite: Undo puts this card back, or empties the box if there was none.
  previousCard = cardOnBox;
  cardOnBox = Card(faceUp->CardLetters(), faceUp->LetterMultiplier(), faceUp->WordMultiplier());
  BoardServices::PlayAudio("placeCard", 0.8f);
  PlaceCard();
  if (ITutorialHost* tutorial = BoardServices::Tutorial()) {
    tutorial->Report(TutorialAdvanceEvent::CardPlacementStarted, game.PlayerCurrentLevel() <= 3);
  }
}

// Commits the placement. Board state and the card picture are settled before the row scores, since
// scoring reads the box and may deal the next card.
void LetterBox::PlaceCard() {
  // Emptied before this box registers below, so only the latest placement can be undone.
  if (UndoManager* undo = UndoManager::instance.get()) undo->ClearUndoList();
  ClearPress();
  IGameManager& game = BoardServices::Game();
  game.ClearDragTarget(nullptr);
  game.ResetFloaterCard();
  game.CheckPowerShimmer();
  // The box leaves the candidate list while the row judges the move. It can return through
  // CheckIfValidForZodezaz once lastLetterBox is released or moves on to another box.
  game.RemoveValidZodezazBox(this);
  UpdateLastLetterBox(this);
  UpdateCardGui();
  Punch();
  // Registered ahead of CheckForScore, which may add the row to the same undo list.
  UndoManager::Register(this);
  if (gameRow) gameRow->CheckForScore(this, true);
  game.AdjustDeckSize(-1);
}

// Reverses one placement: the deck count goes back up, the previous card returns, and the row is
// read again. The undoing state stays on while the removed card flies back.
void LetterBox::Undo() {
  IGameManager& game = BoardServices::Game();
  if (UndoManager* undo = UndoManager::instance.get()) undo->ToggleIsUndoing(true);
  // Copied before cardOnBox is overwritten, because the flight back needs the card being removed.
  const std::optional<Card> flying = cardOnBox;
  game.AdjustDeckSize(1);
  cardOnBox = previousCard;
  UpdateCardGui();
  game.UndoTriggered();
  // Only correct after the previous card is back, since the row judges its word from what the
  // boxes hold now.
  if (gameRow) gameRow->AfterWaitUndo();
  if (flying) {
    game.AnimateCardFromPlace(*this, *flying);
  } else if (UndoManager* undo = UndoManager::instance.get()) {
    // No card means no flight, so the undoing state is ended here directly.
    undo->ToggleIsUndoing(false);
  }
}

void LetterBox::AssignGameRow(GameRow* row) {
  if (!gameRow) gameRow = row;
}

GameRow* LetterBox::GetGameRow() const { return gameRow.get(); }

// Sets the content without sound, undo or scoring. Only a card with both multipliers at 1 in an
// unlocked box joins the Zodezaz candidates; an empty box leaves the list.
void LetterBox::PlaceStartingCard(const std::optional<Card>& startCard, bool updateGui) {
  cardOnBox = startCard;
  IGameManager& game = BoardServices::Game();
  if (!cardOnBox) {
    game.RemoveValidZodezazBox(this);
  } else if (cardOnBox->LetterMultiplier() == 1 && cardOnBox->WordMultiplier() == 1 && GetLockCount() <= 0) {
    game.AddValidZodezazBox(this);
  } else {
    game.RemoveValidZodezazBox(this);
  }
  if (updateGui) UpdateCardGui();
}

void LetterBox::UpdateCardGui() {
  if (cardGui) cardGui->UpdateCardGui(GetCard(), GetLockCount(), true);
  if (fanCardGui) fanCardGui->UpdateCardGui(GetCard(), GetLockCount(), false);
}

void LetterBox::UpdateStartGui() {
  if (cardGui) cardGui->UpdateCardGui(GetCard(), GetLockCount(), false);
  if (fanCardGui) fanCardGui->UpdateCardGui(GetCard(), GetLockCount(), false);
}

void LetterBox::TurnOnCard() {
  if (cardGui) cardGui->TurnOnCard();
}

// Replaces the resting card with its flying copy. Does nothing for an empty box, so
// ResetFlyingCard later has nothing to restore there.
void LetterBox::ActivateFanCard() {
  CardGui* fan = fanCardGui.get();
  if (!fan || !cardOnBox) return;
  // The home position is stored only on the first activation; a second call in mid-flight would
  // otherwise record a point along the way.
  if (!fanCardActive_) fanCardHome_ = fan->transform().localPosition();
  fanCardActive_ = true;
  fan->gameObject()->SetActive(true);
  fan->UpdateCardGui(&*cardOnBox, 0, true);
  if (cardGui) cardGui->TurnOffCard();
}

void LetterBox::ResetFlyingCard() {
  CardGui* fan = fanCardGui.get();
  if (!fan || !fanCardActive_) return;
  fanCardActive_ = false;
  engine::Tweens::CancelAll(fan->gameObject());
  fan->transform().SetLocalPosition(fanCardHome_);
  fan->transform().SetLocalEulerZ(0);
  fan->transform().SetLocalScale({1, 1, 1});
  fan->TurnOffCard();
  fan->gameObject()->SetActive(false);
}

void LetterBox::UpdateCardColor(engine::Color color) {
  if (cardGui) cardGui->ChangeColor(color);
  if (fanCardGui) fanCardGui->ChangeColor(color);
}

// Only the resting card fades; the flying copy takes the colour at once.
void LetterBox::FadeCardColor(engine::Color color) {
  if (cardGui) cardGui->FadeColor(color);
  if (fanCardGui) fanCardGui->ChangeColor(color);
}

void LetterBox::RemoveCard() {
  if (cardOnBox) BoardServices::Game().RemoveValidZodezazBox(this);
  cardOnBox.reset();
  UpdateCardGui();
}

// A box carries one kind of multiplier at a time, so setting this one resets the other. An amount
// of 3 shows "3x L"; an amount of 1 leaves the label as it is, and DisableMultiplierText hides it.
void LetterBox::SetLetterMultiplier(int amount) {
  letterMultiplier = amount;
  wordMultiplier = 1;
  if (amount > 1) {
    multiplierText = std::to_string(amount) + "x L";
    ShowMultiplierText(true);
  }
}

void LetterBox::SetWordMultiplier(int amount) {
  letterMultiplier = 1;
  wordMultiplier = amount;
  if (amount > 1) {
    multiplierText = std::to_string(amount) + "x W";
    ShowMultiplierText(true);
  }
}

void LetterBox::DisableMultiplierText() {
  if (letterMultiplier < 2 && wordMultiplier < 2) ShowMultiplierText(false);
}

// Puts the bonus on the card, not the box, and opens any lock. An animated bonus skips the picture
// refresh here.
void LetterBox::SetRevavedBonus(int amount, bool isAnimated) {
  if (!cardOnBox) return;
  cardOnBox->SetLetterMultiplier(amount);
  if (lockHelper) lockHelper->RemoveLock();
  if (amount > 1 && !isAnimated) {
    if (cardGui) cardGui->RefreshBonusGui(amount);
    if (fanCardGui) fanCardGui->RefreshBonusGui(amount);
  }
}

// Leaves the picture alone, unlike AddToLock; during setup UpdateStartGui draws the count
// afterwards.
void LetterBox::SetupLock(int count) {
  if (lockHelper) lockHelper->InitLock(count);
}

void LetterBox::AddToLock(int amount) {
  if (lockHelper) lockHelper->InitLock(amount);
  UpdateCardGui();
}

void LetterBox::RemoveZodezazLock() {
  if (lockHelper) lockHelper->InitLock(0);
  UpdateCardGui();
}

void LetterBox::RemoveLock() {
  if (lockHelper) lockHelper->RemoveLock();
}

// Called for each box when the row makes a word. The candidate check follows the countdown,
// because an opened lock can make the box eligible.
void LetterBox::CheckLock() {
  if (lockHelper) lockHelper->MinusLock();
  CheckIfValidForZodezaz();
}

int LetterBox::GetLockCount() const { return lockHelper ? lockHelper->GetLockCount() : 0; }

void LetterBox::CheckIfValidForZodezaz() {
  IGameManager& game = BoardServices::Game();
  if (IsZodezazTarget(GetCard(), GetLockCount())) {
    game.AddValidZodezazBox(this);
  } else {
    game.RemoveValidZodezazBox(this);
  }
}

// The box being replaced is rechecked as a candidate, while setting the same box again changes
// nothing. Passing null releases the current one.
void LetterBox::UpdateLastLetterBox(LetterBox* box) {
  LetterBox* last = lastLetterBox.get();
  if (last && last != box) last->CheckIfValidForZodezaz();
  lastLetterBox = box;
}

// A lock absorbs the blow: it drops by one step and the card stays. Without a lock the card is
// removed and the row judged again. An empty box ignores the hammer.
void LetterBox::HammerBox() {
  if (!cardOnBox) return;
  if (GetLockCount() > 0) {
    PulseLock();
    if (lockHelper) lockHelper->MinusLock();
    if (GetLockCount() <= 0) BoardServices::Game().AddValidZodezazBox(this);
    return;
  }
  // The card has to be gone before CheckForHammerScore, which reads the row from its boxes.
  cardOnBox.reset();
  if (cardGui) cardGui->TurnOffCard();
  if (fanCardGui) fanCardGui->TurnOffCard();
  if (gameRow) gameRow->CheckForHammerScore();
  BoardServices::Game().RemoveValidZodezazBox(this);
}

// Prefers the assigned holder, otherwise takes the parent of the card's lock label; null when
// neither exists.
engine::GameObject* LetterBox::GetLockHolder() const {
  if (lockHolder) return lockHolder.get();
  const CardGui* gui = cardGui.get();
  const engine::Text* count = gui ? gui->cardLockValueLabel.get() : nullptr;
  return count ? count->gameObject()->parent() : nullptr;
}

engine::GameObject* LetterBox::GetFanCard() const { return fanCardGui ? fanCardGui->gameObject() : nullptr; }
CardGui* LetterBox::GetFanCardGui() const { return fanCardGui.get(); }

void LetterBox::SetupNullStartingFanCard() {
  if (CardGui* fan = fanCardGui.get()) fan->transform().SetLocalPosition({0, 0, 0});
}

void LetterBox::Punch() {
  CardGui* gui = cardGui.get();
  if (!gui) return;
  // From rest, so quick placements never leave the card grown.
  engine::Tweens::Cancel(punchId_);
  gui->transform().SetLocalScale({1, 1, 1});
  punchId_ =
      engine::Tweens::Scale(gui->gameObject(), {1.75f, 1.75f, 1}, 0.5f).SetEase(engine::Ease::Punch).id();
}

void LetterBox::PulseLock() {
  engine::GameObject* lock = GetLockHolder();
  if (!lock) return;
  engine::Tweens::Cancel(lockPulseId_);
  engine::Ref<LetterBox> self(this);
  engine::Ref<engine::GameObject> target(lock);
  // Grows for 0.5 seconds, then shrinks for 0.3. The id is replaced by that of the second tween,
  // so OnDisable or another pulse cancels whichever is running.
  lockPulseId_ = engine::Tweens::Scale(lock, {1.5f, 1.5f, 1.5f}, 0.5f)
                     .SetOnComplete([self, target] {
                       LetterBox* box = self.get();
                       engine::GameObject* picture = target.get();
                       if (!box || !picture) return;
                       // An open lock is hidden: it waits at rest for the next lock.
                       if (box->GetLockCount() <= 0) {
                         picture->transform().SetLocalScale({1, 1, 1});
                         return;
                       }
                       box->lockPulseId_ = engine::Tweens::Scale(picture, {1, 1, 1}, 0.3f).id();
                     })
                     .id();
}

// Prefers the inner card object over the whole card, so a pop and its cancellation work on the
// same target.
engine::GameObject* LetterBox::PopTarget() const {
  const CardGui* gui = cardGui.get();
  if (!gui) return nullptr;
  if (engine::GameObject* card = gui->cardObject.get()) return card;
  return gui->gameObject();
}

void LetterBox::CancelPop() {
  for (int32_t& id : popIds_) {
    engine::Tweens::Cancel(id);
    id = 0;
  }
  engine::GameObject* card = PopTarget();
  // popRestPosition_ only holds a usable value while a pop is running; restoring it at other times
  // could move the card to an old position.
  if (!popping_ || !card) return;
  popping_ = false;
  card->transform().SetLocalScale({1, 1, 1});
  card->transform().SetLocalPosition(popRestPosition_);
  card->transform().SetLocalEulerZ(0);
}

void LetterBox::AnimateCardPopup(bool lastStar) {
  if (engine::GameObject* card = PopTarget()) {
    // A pop over a pop starts again from rest.
    CancelPop();
    // Read after CancelPop, so a card caught in mid-pop is measured at its rest height and does
    // not climb with each repeat.
    popRestPosition_ = card->transform().localPosition();
    popping_ = true;
    const float restY = popRestPosition_.y;
    popIds_[0] = engine::Tweens::Scale(card, {1.5f, 1.5f, 1.5f}, 0.25f).id();
    popIds_[1] = engine::Tweens::MoveLocalY(card, restY + 5, 0.24f).id();
    popIds_[2] = engine::Tweens::RotateZTo(card, -5, 0.25f).id();
    // The second half waits for the first: up and tilted until 0.25 seconds, then down, upright
    // and back to size by 0.33.
    popIds_[3] = engine::Tweens::MoveLocalY(card, restY, 0.07f).SetDelay(0.25f).id();
    popIds_[4] = engine::Tweens::RotateZTo(card, 0, 0.08f).SetDelay(0.25f).id();
    engine::Ref<LetterBox> self(this);
    popIds_[5] = engine::Tweens::Scale(card, {1, 1, 1}, 0.08f)
                     .SetDelay(0.25f)
                     .SetOnComplete([self] {
                       if (LetterBox* box = self.get()) box->popping_ = false;
                     })
                     .id();
  }
  StartCoroutine(CardPopup(lastStar));
}

// Follows the pop's timing: 0.25 seconds up plus 0.08 down, so the star leaves at 0.33 as the card
// settles. Above level 3 each card sends a star, and the last one is flagged for the score
// manager.
engine::Routine LetterBox::CardPopup(bool lastStar) {
  co_await engine::WaitForSeconds{0.25f};
  const bool earlyLevel = BoardServices::Game().PlayerCurrentLevel() <= 3;
  const engine::Ref<ScoreManager> score = ScoreManager::instance;
  // The first levels send no stars: the last card's pop starts the count-up
  // that commits the points and moves the turn on.
  if (earlyLevel && lastStar && score) score->StartAnimationScore();
  co_await engine::WaitForSeconds{0.08f};
  BoardServices::PlayAudio("cometLaunch", 0.2f);
  if (!earlyLevel && score) score->SendStar(CardPosition(), lastStar);
  if (engine::ParticleSystem* smoke = poof.get()) smoke->Play();
  if (engine::ParticleSystem* pulse = lightPulse.get()) pulse->Play();
}

namespace {
// Runs during static initialisation; the constant exists only to make the registration happen and
// is not read.
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("LetterBox", [] { LetterBox::ResetShared(); });
}  // namespace

}  // namespace game
