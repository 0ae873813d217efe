/*
 * Builds and runs the dialog for a day whose continues are used up. Build makes the object tree
 * once, hidden, and hands it to the GameManager; enabling it shows the keys, counts a continue
 * and, after a delay, plays the cards' arrival. The two buttons end the showing and share
 * decided_, so the first tap wins until the dialog is enabled again. The day's count lives both in
 * LevelServices::dailyChallengeEndData and in the settings store, and BuyMoreCards keeps the two
 * equal whenever the date gives a key.
 */
#include "daily/calendar/AllDoneDialog.h"

#include <string>

#include "app/services/AppAnalytics.h"
#include "app/ui/UiKit.h"
#include "daily/calendar/DailyManager.h"
#include "daily/calendar/KeysSequence.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/media/ParticleImage.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "level/dialogs/DialogBox.h"
#include "level/dialogs/OutOfCardsDialogV2.h"
#include "level/game/ContinueTable.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"
#include "level/presentation/OutOfCardsSequence.h"
#include "platform/settings/SettingsStore.h"
#include "tween/grant/TextTicker.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;
using engine::Vector2;

// Positions are canvas coordinates at any depth: a child gets its place on the canvas, not an
// offset from its parent. Moving a parent here therefore means moving its children's numbers too.
constexpr Vector2 kCentre{540, 1000};
constexpr Vector2 kPileAt{540, 1270};
constexpr Vector2 kCardStart{800, 1240};

// A pile of cards with the count a continue adds under it; the new count counts up over the old.
void Pile(OutOfCardsSequence* sequence, std::size_t index, engine::GameObject* parent) {
  // Slot 0 belongs to the normal card group and slot 1 to the losing one; PlayCardsAfterDelay
  // chooses with the same numbers. The pile's picture is also the target the flying card heads
  // for.
  engine::GameObject* cards = Kit::Picture("Pile", parent, kPileAt, {220, 260}, "deck_stack")->gameObject();
  sequence->centerCardsImageGO[index] = cards;
  sequence->pileTarget[index] = cards;
  const Vector2 countAt = kPileAt + Vector2{0, -175};
  engine::GameObject* counts = Kit::Rect("Counts", cards, countAt, {240, 90});
  // The old count in ink and the new one in green sit on the same spot, 175 units below the pile's
  // centre (1270 - 175 = 1095), so the two must not be fully visible together.
  sequence->originalCountText[index] =
      Kit::Label("Count", counts, countAt, 220, Role::BigNumber, "+5", UiStyle::kInk)->gameObject();
  engine::Text* total = Kit::Label("Total", counts, countAt, 220, Role::BigNumber, "+5", UiStyle::kGreen);
  auto* ticker = total->gameObject()->AddComponent<TextTicker>();
  ticker->Setup(total);
  sequence->totalCountText[index] = total->gameObject();
  sequence->totalCardsTextTicker[index] = ticker;
  sequence->totalCardsBurstParticles[index] =
      Kit::Burst("CountBurst", counts, countAt, Kit::BurstKind::Sparkle);
}

engine::CanvasGroup* Group(const std::string& name, engine::GameObject* parent) {
  return Kit::Rect(name, parent, {540, 1200}, {860, 420})->AddComponent<engine::CanvasGroup>();
}

// The sparks the flying "+N" card sheds.
engine::ParticleSystem* Trail(engine::GameObject* parent) {
  engine::GameObject* object = Kit::Rect("CardsToAddTrail", parent, kCardStart, {10, 10});
  auto* trail = object->AddComponent<engine::ParticleSystem>();
  trail->main.playOnAwake = false;
  trail->main.loop = true;
  trail->main.duration = 1;
  trail->main.maxParticles = 60;
  trail->main.startLifetime = {0.3f, 0.55f};
  trail->main.startSpeed = {20, 60};
  trail->main.startSize = {16, 30};
  trail->main.startRotation = {0, 90};
  trail->main.startColors = {UiStyle::kGold, UiStyle::kWhite, UiStyle::kCream};
  trail->main.drag = 2;
  trail->main.worldSpace = true;
  // At 60 sparks a second living at most 0.55 s, about 33 are alive at once, which stays under the
  // maxParticles of 60. Raising the rate or the lifetime needs a look at that cap.
  trail->rateOverTime = 60;
  trail->shape = {{80, 100}, 90, 360};
  trail->lifetime = {0.2f, {1, 1, 1, 0}, 0.2f, {-120, 120}};
  object->AddComponent<engine::ParticleImage>()->texture = engine::Sprite::Load("sparkle");
  object->SetActive(false);
  return trail;
}

// Gives null outside a running game scene, so callers test the result before use.
KeysSequence* Keys() {
  GameManager* game = GameManager::instance.get();
  return game ? KeysSequence::Of(*game) : nullptr;
}

}  // namespace

// Runs at every showing, since the same object is reused: it reopens the choice and puts both
// groups' alphas back before anything plays.
void AllDoneDialog::OnEnable() {
  decided_ = false;
  if (KeysSequence* keys = Keys()) keys->DisplayKeys(LevelServices::dailyChallengeEndData.rewardAmount);
  // The continue is counted by showing the dialog, not by a button, so enabling it twice goes
  // through the count twice.
  BuyMoreCards();
  if (engine::CanvasGroup* cards = cardGroup.get()) cards->alpha = 1;
  if (engine::CanvasGroup* lose = revavedBonusLoseGroup.get()) lose->alpha = 0;
  if (engine::Text* message = cardsMessage.get())
    message->SetText("Play on with " + std::to_string(currentCardsToAdd + ContinueTable::kDefaultExtraCards) +
                     " more cards!");
  // An empty table, or one ending in 0, leaves nothing to add, and the arrival is not played.
  if (currentCardsToAdd > 0) StartCoroutine(PlayCardsAfterDelay());
}

engine::Routine AllDoneDialog::PlayCardsAfterDelay() {
  co_await engine::WaitForSeconds{animationDelay};
  // The alpha is read after the wait, so a fade begun in the meantime counts: anything below 1
  // plays on pile 1, in the losing group, otherwise on pile 0.
  const engine::CanvasGroup* cards = cardGroup.get();
  if (OutOfCardsSequence* sequence = outOfCardsSequence.get())
    sequence->Play(cards && cards->alpha < 1 ? 1 : 0, currentCardsToAdd);
}

void AllDoneDialog::OnDisable() {
  // Also reached when TapPlayOn hides the dialog, so the arrival doesn't carry on behind the
  // offer.
  if (OutOfCardsSequence* sequence = outOfCardsSequence.get()) sequence->Reset();
}

void AllDoneDialog::Update() {
  // A developer's replay of the cards' arrival.
  if (DebugPages::IsDebugModeOn() && engine::Input::GetKeyDown(engine::KeyCode::P))
    if (OutOfCardsSequence* sequence = outOfCardsSequence.get()) sequence->Play(0, 10);
}

void AllDoneDialog::UpdateKeyCount(int keys) {
  // The flight and the collected count read the same number: the level's keys.
  DailyManager::keysEarned = keys;
  if (KeysSequence* sequence = Keys()) sequence->Setup(keys, false);
}

// Gives ContinueTable::Daily the record's count, the stored one and the table, then writes the
// resulting count back to both places.
void AllDoneDialog::BuyMoreCards() {
  DailyChallengeEndData& end = LevelServices::dailyChallengeEndData;
  const std::optional<std::string> key = ContinueTable::DailyKey(
      GameManager::currentLevelData ? GameManager::currentLevelData->dailyChallengeDate : "");
  // Kept optional so that the table can tell a day with nothing stored from a day stored as 0.
  std::optional<int> stored;
  if (key && platform::Prefs::HasKey(*key)) stored = platform::Prefs::GetInt(*key, 0);
  const ContinueTable::Step step = ContinueTable::Daily(end.numOfContinues, stored, numberOfCards);
  end.numOfContinues = step.stored;
  // Without a key for the date the new count lives in the end record alone.
  if (key) platform::Prefs::SetInt(*key, step.stored);
  engine::Debug::Log("AllDoneDialog - BuyMoreCards - continues " + std::to_string(step.stored));
}

// The flag is set before the end is reported, so a second tap, or a tap on the other button, can't
// report it again. With no game the method leaves before setting it, and the buttons stay usable.
void AllDoneDialog::CollectKeys2() {
  GameManager* game = GameManager::instance.get();
  if (decided_ || !game) return;
  decided_ = true;
  game->SendDailyChallengeEnd(true);
  game->FlyKeysAsSetUp();
}

// Takes the same flag as CollectKeys2: once the player plays on, the keys can't also be collected
// from this showing.
void AllDoneDialog::TapPlayOn() {
  GameManager* game = GameManager::instance.get();
  if (decided_ || !game) return;
  decided_ = true;
  // The offer shows the keys on its own row.
  if (KeysSequence* keys = Keys()) keys->RemoveKeys();
  // This dialog goes first, then the offer's box opens and gets the same reward amount that
  // OnEnable showed here, so the player sees one key count throughout.
  gameObject()->SetActive(false);
  if (DialogBox* box = game->outOfCardsDialogBox.get()) box->DisplayDialog();
  if (OutOfCardsDialogV2* offer = game->outOfCardsDialog.get())
    offer->DisplayKeys(LevelServices::dailyChallengeEndData.rewardAmount);
}

// Needs to run once per game scene. The parts are wired to one another through the fields of the
// dialog and of its OutOfCardsSequence, both on the dialog's root.
AllDoneDialog* AllDoneDialog::Build(engine::GameObject* canvas, GameManager* game) {
  Kit::DialogParts dialog = Kit::Dialog("AllDoneDialog", canvas, kCentre, {900, 1180}, "ALL DONE!");
  engine::GameObject* body = dialog.body;
  auto* done = dialog.root->AddComponent<AllDoneDialog>();
  auto* sequence = dialog.root->AddComponent<OutOfCardsSequence>();
  done->outOfCardsSequence = sequence;
  // The table is read here once and not again at later showings. A table of 5, 10, 15 would give
  // currentCardsToAdd 15; the empty case is tested because back() on an empty vector is undefined.
  done->numberOfCards =
      ContinueTable::Read(AppAnalytics::GetFirebaseRCStrValue("continue_used_daily"), "continue_used_daily");
  // The next continue adds the table's last entry: the day's count stays on it from here.
  done->currentCardsToAdd = done->numberOfCards.empty() ? 0 : done->numberOfCards.back();

  Kit::Label("Subtitle", body, {540, 1480}, 820, Role::Body, "You've played every continue of the day.",
             UiStyle::kInkSoft);
  // The two groups fill the same area, and their alphas decide which one the player sees. The
  // losing one starts at 0.
  engine::CanvasGroup* cards = Group("Cards", body);
  Pile(sequence, 0, cards->gameObject());
  done->cardsMessage =
      Kit::Label("Message", cards->gameObject(), {540, 1010}, 820, Role::Body, "", UiStyle::kInk);
  done->cardGroup = cards;
  engine::CanvasGroup* lose = Group("RevavedBonusLose", body);
  Pile(sequence, 1, lose->gameObject());
  Kit::Label("Warning", lose->gameObject(), {540, 1010}, 820, Role::Body,
             "Give up now and your Revaved Bonus is lost!", UiStyle::kCoral);
  lose->alpha = 0;
  done->revavedBonusLoseGroup = lose;

  // Under the keys' own layer, which lights the earned ones on this row.
  engine::GameObject* keys =
      Kit::Panel("KeysPanel", body, {540, 760}, {500, 130}, Kit::PanelKind::Track)->gameObject();
  Kit::Label("Caption", keys, {540, 855}, 400, Role::Caption, "KEYS EARNED", UiStyle::kInkSoft);

  // The buttons hold this handle rather than the pointer and look the dialog up at each tap, so a
  // tap after it is gone does nothing.
  engine::Ref<AllDoneDialog> ref(done);
  Kit::MakeButton("PlayOnButton", body, {540, 600}, {520, 130}, Kit::ButtonKind::Primary, "PLAY ON")
      ->onClick.AddPersistentListener([ref] {
        if (AllDoneDialog* d = ref.get()) d->TapPlayOn();
      });
  Kit::MakeButton("CollectKeysButton", body, {540, 470}, {460, 110}, Kit::ButtonKind::Secondary,
                  "COLLECT KEYS")
      ->onClick.AddPersistentListener([ref] {
        if (AllDoneDialog* d = ref.get()) d->CollectKeys2();
      });

  // The "+N" card, its sparks, and the cover while it flies.
  engine::GameObject* start = Kit::Rect("CardStart", body, kCardStart, {10, 10});
  sequence->cardsToAddTrailParticles = Trail(body);
  engine::GameObject* card =
      Kit::Picture("CardsToAdd", start, kCardStart, {150, 180}, "card_face")->gameObject();
  sequence->cardsToAddGO = card;
  sequence->cardsToAddText = Kit::Label("Text", card, kCardStart, 140, Role::BigNumber, "+10", UiStyle::kInk);
  sequence->cardsToAddBurstParticles =
      Kit::Burst("CardsToAddBurst", body, kCardStart, Kit::BurstKind::Sparkle);
  // Built last and on the root, not in the body, so that it lies over both buttons. It has no
  // colour: it is there to catch taps, and starts inactive.
  engine::GameObject* blocker =
      Kit::FullScreen("SequenceBlocker", dialog.root, UiStyle::kClear)->gameObject();
  blocker->SetActive(false);
  sequence->clickBlockerGO = blocker;

  dialog.root->SetActive(false);
  // With no game the dialog is still built and returned, just not registered anywhere.
  if (game) game->allDoneDialog = dialog.root;
  return done;
}

}  // namespace game
