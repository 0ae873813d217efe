/*
 * Builds the game scene's dialogs, their buttons and the transition cover in code, and stores the
 * results in the GameManager's fields, through which the game later shows them. The dialogs are
 * built hidden. Listeners that reach a component hold an engine::Ref and test it at each tap, so a
 * destroyed target is skipped. Build fixes the order: the exit button copies the exit dialogs from
 * the manager, and the store counters find dialog bodies by their path under the canvas, so both
 * come after the dialogs.
 */
#include "level/dialogs/LevelDialogs.h"

#include <string>

#include "app/ads/AdHandler.h"
#include "app/popups/PopupService.h"
#include "app/services/AudioManager.h"
#include "app/store/StarterBundle.h"
#include "app/ui/ButtonPress.h"
#include "app/ui/UiKit.h"
#include "app/ui/UiStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/media/ParticleImage.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "level/dialogs/DialogBox.h"
#include "level/dialogs/HeartDialog.h"
#include "level/dialogs/OutOfCardsDialogV2.h"
#include "level/dialogs/OutOfCardsGUI.h"
#include "level/dialogs/PlayLevel.h"
#include "level/dialogs/QuitLevelDialog.h"
#include "level/game/GameExitHandler.h"
#include "level/game/GameManager.h"
#include "level/game/LevelServices.h"
#include "level/game/ObjectToggleHelper.h"
#include "level/powerups/BoostSlots.h"
#include "level/presentation/AnimateHelper.h"
#include "level/presentation/LevelTransition.h"
#include "level/presentation/OutOfCardsSequence.h"
#include "level/presentation/SceneTransitionHelper.h"
#include "level/tutorial/UpgradeTutHelper.h"
#include "platform/settings/SettingsStore.h"
#include "tween/grant/TextTicker.h"
#include "tween/ui/HeartUpdater.h"

namespace game {

namespace {

using engine::TextAnchor;
using engine::Vector2;
using Kit = UiKit;
using Role = UiStyle::Role;

// Positions here are points of the whole canvas with y growing upwards, not offsets from the
// parent: a child placed at its parent's own point sits in its middle. Anything moved in a layout
// therefore needs its children's points moved by the same amount.
constexpr Vector2 kCentre{540, 1000};
constexpr float kScreenWidth = 1080;

// A button in a holder of its own: the dialogs show and hide their buttons by the holder.
engine::Button* HeldButton(const std::string& name, engine::GameObject* parent, Vector2 at, Vector2 size,
                           Kit::ButtonKind kind, const std::string& caption, engine::Text** text = nullptr) {
  // The holder has the button's own point and size, so switching it changes nothing in the layout.
  // Code that hides such a button has to reach for its parent, not for the button itself.
  engine::GameObject* holder = Kit::Rect(name + "Holder", parent, at, size);
  return Kit::MakeButton(name, holder, at, size, kind, caption, text);
}

// A price on a button: the coin and the number beside the caption.
engine::Text* PriceTag(engine::Button* button, Vector2 at) {
  engine::GameObject* object = button->gameObject();
  // Coin and number stand on either side of the given point. A tag at x 680 puts the coin at 646
  // and the number's label at 720.
  Kit::Picture("Coin", object, at + Vector2{-34, 0}, {48, 48}, "coin");
  return Kit::Label("Price", object, at + Vector2{40, 0}, 110, Role::Number, "", UiStyle::kOnDark,
                    TextAnchor::MiddleLeft);
}

DialogBox* MakeDialog(const Kit::DialogParts& parts) {
  auto* box = parts.root->AddComponent<DialogBox>();
  // The body is what the entrance punches, not the root, so things hung on the root beside the
  // body, such as a full-screen blocker, keep their size.
  box->panel = parts.body;
  return box;
}

engine::CanvasGroup* Group(const std::string& name, engine::GameObject* parent, Vector2 at, Vector2 size) {
  return Kit::Rect(name, parent, at, size)->AddComponent<engine::CanvasGroup>();
}

// The lives: a heart with the count on it and the time to the next one.
void LivesPill(engine::GameObject* parent, Vector2 at, engine::Text** count, engine::Text** timer) {
  // The two labels go back through the out parameters, and the caller must pass them to a
  // component that keeps them current; the "5" is just a starting text. Both pointers are written
  // without a test, so neither may be null.
  engine::GameObject* pill = Kit::Panel("Lives", parent, at, {300, 96}, Kit::PanelKind::Pill)->gameObject();
  Kit::Picture("Heart", pill, at + Vector2{-100, 0}, {84, 84}, "heart");
  *count = Kit::Label("Count", pill, at + Vector2{-100, 2}, 70, Role::Number, "5", UiStyle::kWhite);
  *timer = Kit::Label("Timer", pill, at + Vector2{40, 0}, 170, Role::Number, "", UiStyle::kOnDark);
}

// Four key slots in a row.
engine::GameObject* KeyRow(const std::string& name, engine::GameObject* parent, Vector2 at) {
  engine::GameObject* row = Kit::Rect(name, parent, at, {480, 100});
  // The offsets are -180, -60, 60 and 180, symmetric about the row's point. A row at x 540 has its
  // keys at 360, 480, 600 and 720, with 24 between pictures 96 wide.
  for (int i = 0; i < 4; ++i)
    Kit::Picture("Key" + std::to_string(i), row, at + Vector2{-180.f + 120.f * static_cast<float>(i), 0},
                 {96, 96}, "key", UiStyle::kGold);
  return row;
}

// The starter offer's copy under PLAY while the offer runs; a tap opens the offer itself.
void BuildStarterSlot(engine::GameObject* body, PlayLevel* play) {
  constexpr Vector2 at{540, 490};
  engine::Image* strip = Kit::Panel("StarterSlot", body, at, {760, 92}, Kit::PanelKind::Dark);
  // The strip is the button's graphic, and without being a raycast target it would let the taps
  // pass by.
  strip->raycastTarget = true;
  engine::GameObject* slot = strip->gameObject();
  auto* tap = slot->AddComponent<engine::Button>();
  tap->targetGraphic = strip;
  slot->AddComponent<ButtonPress>();
  Kit::Picture("Gift", slot, at + Vector2{-320, 0}, {76, 76}, "gift");
  // The offer component sits on the strip itself and gets it as its box, with the labels to fill.
  // They are made empty, so nothing is promised before the offer has written its own name and
  // time.
  auto* offer = slot->AddComponent<StarterBundle>();
  offer->isAttachedPlayLevel = true;
  offer->starterBox = slot;
  offer->starterBoxPackageNameText = Kit::Label("PackageName", slot, at + Vector2{-90, 24}, 360,
                                                Role::Heading, "", UiStyle::kOnDark, TextAnchor::MiddleLeft);
  offer->starterBoxExtraBadgeText = Kit::Label("EndsIn", slot, at + Vector2{-190, -24}, 160, Role::Caption,
                                               "", UiStyle::kGold, TextAnchor::MiddleLeft);
  offer->starterBoxTimeLeftText = Kit::Label("TimeLeft", slot, at + Vector2{20, -24}, 240, Role::Caption, "",
                                             UiStyle::kOnDarkSoft, TextAnchor::MiddleLeft);
  Kit::Label("View", slot, at + Vector2{300, 0}, 140, Role::Button, "VIEW", UiStyle::kGold);
  tap->onClick.AddPersistentListener([] { PopupService::ShowStarterPopup(); });
  // Starts hidden, so no blank strip stands under PLAY when there is no offer. PlayLevel gets the
  // slot as well.
  slot->SetActive(false);
  play->starterSlot = slot;
}

// The level part's two backgrounds: the trip's star alone, or the Revaved bonus at stake with
// its three segments, their checks and the count, the Revaved holding as many tokens as earned.
void BuildRevavedPart(engine::GameObject* part, PlayLevel* play) {
  // The plain background starts visible and the bonus one hidden, so a level without the bonus
  // needs no switching.
  engine::GameObject* plain = Kit::Rect("NormalBackground", part, {540, 1210}, {800, 360});
  Kit::Picture("Suitcase", plain, {540, 1265}, {140, 140}, "star", UiStyle::kGold);
  play->normalBackground = plain;
  engine::GameObject* warm =
      Kit::Panel("RevavedBonusBackground", part, {540, 1272}, {780, 150}, Kit::PanelKind::Dark)->gameObject();
  warm->SetActive(false);
  play->revavedBonusBackground = warm;
  // The bonus contents are a sibling of their dark background, not a child. The two are shown and
  // hidden separately, so both have to be switched for the bonus to appear whole.
  engine::GameObject* ui = Kit::Rect("RevavedBonus", part, {540, 1272}, {780, 150});
  engine::Image* figure = Kit::Picture("Revaved", ui, {215, 1272}, {130, 130}, "revavedBefore1");
  play->revavedHoldingImage = figure;
  // The first name is the picture the figure starts with, so the list and the image agree before
  // anything is earned.
  play->revavedHoldingSprites = {"revavedBefore1", "revavedBefore2", "revavedBefore3"};
  Kit::Label("Caption", ui, {520, 1316}, 440, Role::Caption, "REVAVED BONUS", UiStyle::kGold);
  constexpr float kSegment = 130;
  for (int i = 0; i < 3; ++i) {
    // Segments are 130 wide with gaps of 12, a step of 142: their centres fall at 370, 512 and
    // 654. The first one covers 305 to 435 and the second begins at 447.
    const Vector2 at{370.f + (kSegment + 12.f) * static_cast<float>(i), 1262};
    engine::GameObject* track =
        Kit::Panel("Segment" + std::to_string(i), ui, at, {kSegment, 30}, Kit::PanelKind::Track)
            ->gameObject();
    engine::GameObject* bar =
        Kit::Panel("Fill", track, at, {kSegment, 30}, Kit::PanelKind::Fill)->gameObject();
    // Fills from its left end.
    engine::Transform& t = bar->transform();
    // Anchor and pivot both move to the middle of the left edge, so a change of width grows the
    // bar to the right only. The zero position comes last because it is measured from the new
    // anchor and pivot; it lays the bar's left end on the track's.
    t.SetAnchors({0, 0.5f}, {0, 0.5f});
    t.SetPivot({0, 0.5f});
    t.SetAnchoredPosition({0, 0});
    bar->SetActive(false);
    // Bars and checks are added in the same pass, so the same index in both lists means the same
    // segment.
    play->bars.emplace_back(bar);
    // Half a segment less 6 is 59 to the right of the track's centre, which puts the first check
    // at x 429, over the segment's right end at 435.
    engine::GameObject* check =
        Kit::Picture("Check", track, at + Vector2{kSegment / 2 - 6, 0}, {52, 52}, "check")->gameObject();
    check->SetActive(false);
    play->revavedChecks.emplace_back(check);
  }
  play->revavedBonusText = Kit::Label("Count", ui, {850, 1262}, 110, Role::Number, "0/3", UiStyle::kOnDark,
                                      TextAnchor::MiddleCenter);
  ui->SetActive(false);
  play->revavedBonusUI = ui;
}

// The title is created empty and handed to the manager as the header, which writes it for the
// level in play. The level part and the try-again part share the top of the body, so one of them
// has to be hidden whenever the other shows.
void BuildPlayDialog(engine::GameObject* canvas, GameManager* game) {
  Kit::DialogParts parts = Kit::Dialog("PlayLevelDialog", canvas, kCentre, {900, 1160}, "");
  DialogBox* box = MakeDialog(parts);
  auto* play = parts.root->AddComponent<PlayLevel>();
  engine::GameObject* body = parts.body;
  game->playLevelDialogHeader = parts.title;
  play->playPopup = body;
  // The level's part: a picture of the trip and its goals.
  engine::Text* lives = nullptr;
  engine::Text* next = nullptr;
  LivesPill(body, {540, 1415}, &lives, &next);
  // The updater gets the pill's two labels and keeps the count and the timer current; it lives on
  // the body, not on the pill.
  auto* hearts = body->AddComponent<HeartUpdater>();
  hearts->targettedText = lives;
  hearts->lifeTimerText = next;
  engine::GameObject* normal = Kit::Rect("PlayLevelPart", body, {540, 1210}, {800, 360});
  BuildRevavedPart(normal, play);
  Kit::Label("GoalsCaption", normal, {540, 1170}, 600, Role::Caption, "GOALS", UiStyle::kInkSoft);
  play->goalsText = Kit::Label("Goals", normal, {540, 1110}, 780, Role::Body, "", UiStyle::kInk,
                               TextAnchor::MiddleCenter, 2);
  play->playLevelObject = normal;
  // The try-again part: the heart the loss took.
  engine::GameObject* failed = Kit::Rect("LevelFailedPart", body, {540, 1230}, {800, 360});
  Kit::Picture("LostHeart", failed, {540, 1310}, {170, 170}, "heart", UiStyle::kInkSoft);
  Kit::Label("Message", failed, {540, 1140}, 780, Role::Body, "Out of cards this time. One more go?",
             UiStyle::kInk, TextAnchor::MiddleCenter, 2);
  // A fresh dialog opens on the level part. PlayLevel holds both objects, so it can swap them
  // after a loss.
  failed->SetActive(false);
  play->levelFailedObject = failed;
  engine::Text* playText = nullptr;
  engine::Button* playButton = Kit::MakeButton("PlayButton", body, {540, 640}, {460, 150},
                                               Kit::ButtonKind::Primary, "PLAY", &playText);
  // The caption can be replaced later through the manager or PlayLevel, so it may wrap. The 420 by
  // 140 box leaves 20 free at each side of the button and 5 above and below.
  playText->enableWordWrapping = true;
  playText->transform().SetSizeDelta({420, 140});
  game->playLevelButtonText = playText;
  play->playButtonTxt = playText;
  play->playButtonPulse = playButton->gameObject()->AddComponent<AnimateHelper>();
  engine::Ref<PlayLevel> playRef(play);
  // PLAY itself loads nothing: it asks PlayLevel to start, and the two callbacks wired below carry
  // out the answer, either loading the level or opening the heart dialog.
  playButton->onClick.AddPersistentListener([playRef] {
    if (PlayLevel* p = playRef.get()) p->StartLevel();
  });
  engine::Ref<GameManager> gm(game);
  play->enoughHeartsCallback.AddPersistentListener([gm] {
    GameManager* g = gm.get();
    if (!g) return;
    // A level of the trip is a room of the hotel; a daily or test level loads again at once.
    LevelTransition* walk = g->levelTransition.get();
    // Without a transition object a level of the trip falls back to the plain reload.
    if (walk && LevelServices::mode == GameModes::Normal && !g->isTestLevel) {
      walk->LoadGameTransition();
    } else {
      g->ReloadScene();
    }
  });
  play->noHeartsCallback.AddPersistentListener([gm] {
    if (GameManager* g = gm.get(); g && g->heartDialog) g->heartDialog->DisplayDialog();
  });
  // The ways out: home from a level, the calendar from a daily challenge.
  if (engine::SceneManager::HasScene("Home")) {
    // Where no "Home" scene is registered, this button isn't made and normalExitBtn stays unset.
    engine::Button* home =
        Kit::IconButton("ExitButton", body, {900, 1500}, 96, Kit::ButtonKind::Secondary, "close", "");
    home->onClick.AddPersistentListener([gm] {
      if (GameManager* g = gm.get()) g->LoadHomeScene(false);
    });
    play->normalExitBtn = home->gameObject();
  }
  engine::Button* calendar =
      Kit::IconButton("DailyExitButton", body, {900, 1500}, 96, Kit::ButtonKind::Secondary, "close", "");
  calendar->onClick.AddPersistentListener([gm] {
    if (GameManager* g = gm.get()) g->LoadCalenadarScene();
  });
  // It stands on the same point as the home button, so it starts hidden; with both active they
  // would cover each other.
  calendar->gameObject()->SetActive(false);
  play->dailyExitBtn = calendar->gameObject();
  BuildStarterSlot(body, play);
  // The root goes inactive before the boosts and tutorials are added, so those are wired up under
  // a hidden dialog and come alive with its first showing.
  parts.root->SetActive(false);
  // The boosts to choose before the level, and their introductions over the dialog each time it
  // opens.
  const BoostSlots::Parts boosts = BoostSlots::Build(body, {540, 900});
  BoostSlots::Wire(boosts, game);
  // The tutorials' object has the body's own point and size, so an introduction can be placed
  // anywhere over the dialog. It is wired to the same slots as the manager.
  auto* tutorials = Kit::Rect("BoostTutorials", body, kCentre, {900, 1160})->AddComponent<UpgradeTutHelper>();
  tutorials->isGameScene = true;
  BoostSlots::Wire(boosts, tutorials);
  BoostSlots::BuildBonusHelp(parts.root, body, play, tutorials);
  // The manager keeps three handles on one dialog: the root object, the PlayLevel logic and the
  // box that shows and closes it. They must always be replaced together.
  game->playLevelDialog = parts.root;
  game->playLevel = play;
  game->playLevelDialogBox = box;
}

// The count is a fixed "0", as this dialog opens when no life is left. HeartDialog rewrites the
// message while hearts are missing and the price at each enabling, so the texts given here are
// placeholders.
void BuildHeartDialog(engine::GameObject* canvas, GameManager* game) {
  Kit::DialogParts parts = Kit::Dialog("HeartDialog", canvas, kCentre, {900, 900}, "OUT OF LIVES");
  DialogBox* box = MakeDialog(parts);
  auto* hearts = parts.root->AddComponent<HeartDialog>();
  engine::GameObject* body = parts.body;
  Kit::Picture("Heart", body, {540, 1200}, {200, 200}, "heart");
  Kit::Label("Count", body, {540, 1204}, 120, Role::BigNumber, "0", UiStyle::kWhite);
  hearts->heartTimer =
      Kit::Label("Message", body, {540, 1000}, 800, Role::Body, "Your trip doesn't have to end here.",
                 UiStyle::kInk, TextAnchor::MiddleCenter, 3);
  engine::Button* refill =
      Kit::MakeButton("RefillButton", body, {540, 800}, {520, 140}, Kit::ButtonKind::Primary, "");
  // The button's own caption is empty because word, coin and price are laid out by hand at 470,
  // 640 and 720, within the button's span from 280 to 800.
  Kit::Label("Caption", refill->gameObject(), {470, 800}, 240, Role::Button, "REFILL", UiStyle::kOnDark);
  Kit::Picture("Coin", refill->gameObject(), {640, 800}, {52, 52}, "coin");
  hearts->costToRefillText = Kit::Label("Price", refill->gameObject(), {720, 800}, 110, Role::Number, "",
                                        UiStyle::kOnDark, TextAnchor::MiddleLeft);
  engine::Button* cancel = Kit::MakeButton("NoThanksButton", body, {540, 640}, {420, 110},
                                           Kit::ButtonKind::Secondary, "NO THANKS");
  engine::Ref<HeartDialog> ref(hearts);
  engine::Ref<DialogBox> boxRef(box);
  refill->onClick.AddPersistentListener([ref] {
    if (HeartDialog* h = ref.get()) h->CheckCoins();
  });
  cancel->onClick.AddPersistentListener([ref] {
    if (HeartDialog* h = ref.get()) h->CancelPurchaseHeart();
  });
  // Buying and declining both end in the same closing, through the callbacks. A tap on REFILL with
  // too few coins raises neither, so the dialog isn't closed by that tap and is still there after
  // the store.
  auto close = [boxRef] {
    if (DialogBox* b = boxRef.get()) b->CloseDialog();
  };
  hearts->heartBoughtCallback.AddPersistentListener(close);
  hearts->heartNotBoughtCallback.AddPersistentListener(close);
  parts.root->SetActive(false);
  game->heartDialog = box;
}

// An exit dialog's two buttons: quit the level, or close the dialog and play on.
void QuitAndStay(engine::GameObject* body, DialogBox* box, GameManager* game, float y,
                 const std::string& quit, const std::string& stay) {
  // The quit button is centred on y and the stay button 150 lower. Both are 130 high, which leaves
  // 20 between them; with y at 760 the second one sits at 610.
  engine::Button* leave =
      Kit::MakeButton("QuitButton", body, {540, y}, {460, 130}, Kit::ButtonKind::Danger, quit);
  engine::Button* resume =
      Kit::MakeButton("ResumeButton", body, {540, y - 150}, {460, 130}, Kit::ButtonKind::Primary, stay);
  engine::Ref<DialogBox> boxRef(box);
  engine::Ref<GameManager> gm(game);
  leave->onClick.AddPersistentListener([gm, boxRef] {
    // The dialog is put away before the manager ends the level, so the quitting code starts with
    // the box already closed.
    if (DialogBox* b = boxRef.get()) b->CloseDialog();
    if (GameManager* g = gm.get()) g->UserQuitsEarly();
  });
  resume->onClick.AddPersistentListener([boxRef] {
    if (DialogBox* b = boxRef.get()) b->CloseDialog();
  });
}

void BuildExitDialogs(engine::GameObject* canvas, GameManager* game) {
  engine::Ref<GameManager> gm(game);
  {
    // The settings dialog doubles as the exit from a level. Its lives labels go to
    // QuitLevelDialog, not to a HeartUpdater as in the play dialog.
    Kit::DialogParts parts = Kit::Dialog("ExitDialog", canvas, kCentre, {900, 1080}, "SETTINGS");
    DialogBox* box = MakeDialog(parts);
    auto* quit = parts.root->AddComponent<QuitLevelDialog>();
    engine::GameObject* body = parts.body;
    engine::Text* soundText = nullptr;
    engine::Button* sound =
        Kit::MakeButton("SoundButton", body, {540, 1330}, {520, 110}, Kit::ButtonKind::Secondary,
                        AudioManager::SoundOn() ? "SOUND: ON" : "SOUND: OFF", &soundText);
    engine::Ref<engine::Text> soundRef(soundText);
    sound->onClick.AddPersistentListener([gm, soundRef] {
      // The new state is the opposite of the one in force at the tap. It is stored first and the
      // manager is told last, so whatever reads the setting from there on finds the new value.
      const bool on = !AudioManager::SoundOn();
      platform::Prefs::SetInt("Sound", on ? 1 : 0);
      if (engine::Text* t = soundRef.get()) t->SetText(on ? "SOUND: ON" : "SOUND: OFF");
      if (GameManager* g = gm.get()) g->SetTimelineAudio();
    });
    engine::Text* count = nullptr;
    engine::Text* timer = nullptr;
    LivesPill(body, {540, 1190}, &count, &timer);
    quit->numLivesText = count;
    quit->nextHeartText = timer;
    // The two loss pictures, a heart alone or a heart with the bonus, are laid over the same
    // rectangle. The second starts with alpha 0 but stays active, so swapping them is a matter of
    // alpha, not of switching objects.
    engine::CanvasGroup* heartOnly = Group("HeartLose", body, {540, 1040}, {800, 120});
    Kit::Picture("Heart", heartOnly->gameObject(), {540, 1040}, {100, 100}, "heart", UiStyle::kCoral);
    Kit::Label("Minus", heartOnly->gameObject(), {540, 1042}, 90, Role::Number, "-1", UiStyle::kWhite);
    quit->heartLoseGroup = heartOnly;
    engine::CanvasGroup* both = Group("HeartAndBonusLose", body, {540, 1040}, {800, 120});
    Kit::Picture("Heart", both->gameObject(), {470, 1040}, {100, 100}, "heart", UiStyle::kCoral);
    Kit::Picture("Bonus", both->gameObject(), {610, 1040}, {100, 100}, "helpingHand", UiStyle::kGold);
    both->alpha = 0.f;
    quit->revavedBonusLoseGroup = both;
    // The opening message is the one for losing a life alone, to match the picture that starts
    // visible. A change of one has to go with a change of the other.
    quit->quitMsg = Kit::Label("Message", body, {540, 910}, 800, Role::Body, QuitLevelDialog::kLifeOnly,
                               UiStyle::kInk, TextAnchor::MiddleCenter, 2);
    quit->maxImage = Kit::Picture("Mascot", body, {820, 1040}, {110, 110}, "card_back")->gameObject();
    QuitAndStay(body, box, game, 760, "QUIT LEVEL", "KEEP PLAYING");
    parts.root->SetActive(false);
    // These fields must be filled before BuildExitButton runs, because its handler copies the
    // dialogs' references once.
    game->normalExitDialog = box;
    game->quitLevelDialog = quit;
  }
  {
    Kit::DialogParts parts = Kit::Dialog("DailyExitDialog", canvas, kCentre, {900, 760}, "LEAVE CHALLENGE?");
    DialogBox* box = MakeDialog(parts);
    Kit::Label("Message", parts.body, {540, 1110}, 800, Role::Body,
               "This try ends here. Your keys stay on the calendar.", UiStyle::kInk, TextAnchor::MiddleCenter,
               2);
    // With no lives or sound to show, this dialog is shorter and its buttons stand higher, at 920
    // and 770.
    QuitAndStay(parts.body, box, game, 920, "LEAVE", "STAY");
    parts.root->SetActive(false);
    game->dailyExitDialog = box;
  }
}

// A video marker: a small card with its cards' number, a check once watched, an arrow next.
SmallCards Marker(engine::GameObject* parent, int index, Vector2 at, const std::string& number) {
  // Card and number each have a canvas group, so they can fade separately. Check and arrow hang on
  // the marker itself, outside both groups, and so stay at full strength when the card fades.
  SmallCards marker;
  engine::GameObject* rect = Kit::Rect("Marker" + std::to_string(index), parent, at, {150, 170});
  marker.rect = rect;
  engine::CanvasGroup* bodyGroup = Group("Body", rect, at, {150, 170});
  Kit::Picture("Card", bodyGroup->gameObject(), at, {130, 150}, "card_face");
  marker.bodyCV = bodyGroup;
  engine::CanvasGroup* numberGroup = Group("Number", rect, at, {150, 60});
  Kit::Label("Text", numberGroup->gameObject(), at, 140, Role::Number, number, UiStyle::kInk);
  marker.numTextCV = numberGroup;
  // For a marker at y 960 the check is centred at 860 and the arrow at 1070, below and above the
  // card. Both start hidden.
  engine::GameObject* check =
      Kit::Picture("Check", rect, at + Vector2{0, -100}, {56, 56}, "check", UiStyle::kGreen)->gameObject();
  check->SetActive(false);
  marker.checkImage = check;
  engine::GameObject* arrow =
      Kit::Picture("Arrow", rect, at + Vector2{0, 110}, {56, 56}, "plus", UiStyle::kGold)->gameObject();
  arrow->SetActive(false);
  marker.arrowImage = arrow;
  return marker;
}

// A pile of the plain layout: the stack and its count, the old one and the new one over it.
void Pile(OutOfCardsSequence* sequence, std::size_t index, engine::GameObject* parent, Vector2 at) {
  // The index picks the slot in each of the sequence's arrays: 0 is the plain pile and 1 the one
  // with the bonus warning. An index must be used once, or the later pile replaces the earlier
  // one.
  engine::GameObject* cards =
      Kit::Picture("Pile" + std::to_string(index), parent, at, {240, 280}, "deck_stack")->gameObject();
  sequence->centerCardsImageGO[index] = cards;
  // The pile's picture is also the target of the flying card, so moving the pile moves the landing
  // point with it.
  sequence->pileTarget[index] = cards;
  // The pile is 280 high, so 170 under its centre is 30 below its lower edge. The counts are
  // children of the picture and are hidden or moved together with it.
  engine::GameObject* counts = Kit::Rect("Counts", cards, at + Vector2{0, -170}, {240, 90});
  engine::Text* old =
      Kit::Label("Count", counts, at + Vector2{0, -170}, 220, Role::BigNumber, "+5", UiStyle::kInk);
  sequence->originalCountText[index] = old->gameObject();
  // The new total lies exactly over the old count, in green, so the sequence can exchange the two
  // in place. The ticker that counts it up sits on the total's own object and is set up with that
  // text.
  engine::Text* total =
      Kit::Label("Total", counts, at + Vector2{0, -170}, 220, Role::BigNumber, "+5", UiStyle::kGreen);
  auto* ticker = total->gameObject()->AddComponent<TextTicker>();
  ticker->Setup(total);
  sequence->totalCountText[index] = total->gameObject();
  sequence->totalCardsTextTicker[index] = ticker;
  sequence->totalCardsBurstParticles[index] =
      Kit::Burst("CountBurst", counts, at + Vector2{0, -170}, Kit::BurstKind::Sparkle);
}

// Gold sparks shed by the flying "+N" card; they stay where they fell as it flies on.
engine::ParticleSystem* CardTrail(engine::GameObject* parent, Vector2 at) {
  engine::GameObject* object = Kit::Rect("CardsToAddTrail", parent, at, {10, 10});
  auto* trail = object->AddComponent<engine::ParticleSystem>();
  // Nothing is emitted until the sequence starts the trail; the object is also left inactive at
  // the end of this function.
  trail->main.playOnAwake = false;
  trail->main.loop = true;
  trail->main.duration = 1;
  trail->main.maxParticles = 80;
  trail->main.startLifetime = {0.35f, 0.6f};
  trail->main.startSpeed = {20, 70};
  trail->main.startSize = {18, 34};
  trail->main.startRotation = {0, 90};
  trail->main.startColors = {UiStyle::kGold, UiStyle::kWhite, UiStyle::kCream};
  trail->main.drag = 2;
  trail->main.worldSpace = true;
  // At 70 sparks a second, each living at most 0.6 s, about 42 are alive at once, well under the
  // cap of 80. A higher rate or a longer life needs the cap raised too, or sparks will be missing.
  trail->rateOverTime = 70;
  trail->shape = {{90, 110}, 90, 360};
  trail->lifetime = {0.2f, {1, 1, 1, 0}, 0.2f, {-120, 120}};
  object->AddComponent<engine::ParticleImage>()->texture = engine::Sprite::Load("sparkle");
  object->SetActive(false);
  return trail;
}

// Three components share the root: the dialog takes the taps, the view holds the widgets of two
// layouts, and the sequence animates the cards won. The plain and the rewarded layout are both
// built here, laid over each other, and only the plain one starts active.
void BuildOutOfCardsDialog(engine::GameObject* canvas, GameManager* game) {
  Kit::DialogParts parts = Kit::Dialog("OutOfCardsDialog", canvas, kCentre, {940, 1240}, "NICE TRY!");
  DialogBox* box = MakeDialog(parts);
  engine::GameObject* root = parts.root;
  engine::GameObject* body = parts.body;
  auto* dialog = root->AddComponent<OutOfCardsDialogV2>();
  auto* view = root->AddComponent<OutOfCardsGUI>();
  auto* sequence = root->AddComponent<OutOfCardsSequence>();
  // On the manager's object, which is active from the start: a video loads before it is needed.
  auto* video = game->gameObject()->AddComponent<AdHandler>();
  dialog->gui = view;
  dialog->outOfCardsSequence = sequence;
  dialog->adHandler = video;
  // Both layouts use the one title at the head of the dialog, so the view's two title fields point
  // to the same text and writing either changes both.
  view->titleText = parts.title;
  view->originalTitleText = parts.title;

  // The top: the lives, the reason and the mascot.
  engine::CanvasGroup* top = Group("Top", body, {540, 1430}, {880, 200});
  view->topCV = top;
  engine::GameObject* lives = Kit::Rect("LivesDisplay", top->gameObject(), {540, 1470}, {300, 96});
  engine::Text* count = nullptr;
  engine::Text* timer = nullptr;
  LivesPill(lives, {540, 1470}, &count, &timer);
  // This dialog's updater sits on the lives display, so hiding that display through the view also
  // stops nothing else in the dialog.
  auto* hearts = lives->AddComponent<HeartUpdater>();
  hearts->targettedText = count;
  hearts->lifeTimerText = timer;
  view->heartUpdater = lives;
  view->subtitleText = Kit::Label("Subtitle", top->gameObject(), {540, 1370}, 820, Role::Body,
                                  "You're out of cards! Keep your trip going?", UiStyle::kInk);
  // The mood beside the lives: a question while the player decides, a star once cards are won.
  view->confusedMaxImage =
      Kit::Picture("MascotUnsure", top->gameObject(), {760, 1470}, {76, 76}, "info", UiStyle::kBlue)
          ->gameObject();
  view->happyMaxImage =
      Kit::Picture("MascotHappy", top->gameObject(), {760, 1470}, {90, 90}, "star", UiStyle::kGold)
          ->gameObject();
  // The two moods share a place beside the lives, and the player is still deciding when the dialog
  // opens, so the happy one waits hidden.
  view->happyMaxImage->SetActive(false);

  // The plain layout: a coin continue onto the pile, or give up.
  engine::GameObject* original = Kit::Rect("OriginalBody", body, {540, 900}, {900, 900});
  view->originalBodyGO = original;
  // This group and the bonus one below cover the same rectangle, each with its own pile, so
  // exactly one should be active. The plain one is to begin with.
  engine::CanvasGroup* plain = Group("Plain", original, {540, 1080}, {880, 420});
  Pile(sequence, 0, plain->gameObject(), {540, 1120});
  Kit::Label("Message", plain->gameObject(), {540, 880}, 820, Role::Body, "Play on with more cards!",
             UiStyle::kInk);
  view->originalCV = plain;
  engine::CanvasGroup* revaved = Group("PlainRevaved", original, {540, 1080}, {880, 420});
  Pile(sequence, 1, revaved->gameObject(), {540, 1120});
  Kit::Label("Warning", revaved->gameObject(), {540, 880}, 820, Role::Body,
             "Give up now and your Revaved Bonus is lost!", UiStyle::kCoral);
  revaved->gameObject()->SetActive(false);
  view->originalRevavedCV = revaved;
  // The caption stays empty because word and price are placed separately: the word at 450, then
  // the coin at 646 and the number at 720, all within the button's 280 to 800.
  engine::Button* playOn =
      HeldButton("OriginalPlayOnButton", original, {540, 720}, {520, 140}, Kit::ButtonKind::Primary, "");
  Kit::Label("Caption", playOn->gameObject(), {450, 720}, 260, Role::Button, "PLAY ON", UiStyle::kOnDark);
  view->originalPlayOnCoinsNumText = PriceTag(playOn, {680, 720});
  view->originalPlayOnButton = playOn;
  engine::Button* giveUp = HeldButton("OriginalQuitButton", original, {540, 560}, {420, 110},
                                      Kit::ButtonKind::Secondary, "GIVE UP");
  view->originalQuitButton = giveUp;
  // The daily challenge's set: keys at 760, PLAY ON at 620 and COLLECT KEYS at 480. It overlaps
  // the two ordinary buttons at 720 and 560, so those have to be hidden by their holders when this
  // container is shown.
  engine::GameObject* bottom = Kit::Rect("OriginalBottom", original, {540, 620}, {880, 360});
  view->originalKeyRow = KeyRow("Keys", bottom, {540, 760});
  engine::Button* dailyPlayOn =
      Kit::MakeButton("DailyPlayOnButton", bottom, {540, 620}, {520, 130}, Kit::ButtonKind::Primary, "");
  Kit::Label("Caption", dailyPlayOn->gameObject(), {450, 620}, 260, Role::Button, "PLAY ON",
             UiStyle::kOnDark);
  PriceTag(dailyPlayOn, {680, 620});
  engine::Button* dailyCollect = Kit::MakeButton("DailyCollectButton", bottom, {540, 480}, {460, 120},
                                                 Kit::ButtonKind::Secondary, "COLLECT KEYS");
  bottom->SetActive(false);
  view->originalBottomContainer = bottom;

  // The rewarded layout: coins or videos side by side, then the videos' progress.
  engine::GameObject* rewarded = Kit::Rect("RewardedBody", body, {540, 900}, {900, 900});
  // Within the rewarded body the choices and the videos' progress take up the same rectangle. The
  // choices come first and the progress starts hidden.
  view->rewardedBodyGO = rewarded;
  engine::GameObject* split = Kit::Rect("Choices", rewarded, {540, 1020}, {900, 520});
  view->centerSplitContainer = split;
  Kit::Panel("CoinsPanel", split, {320, 1040}, {400, 440}, Kit::PanelKind::Panel);
  Kit::Picture("CoinCards", split, {320, 1130}, {170, 200}, "deck_stack");
  view->leftPanelBigCardsNumText =
      Kit::Label("Cards", split, {320, 980}, 300, Role::BigNumber, "+5", UiStyle::kInk);
  engine::Button* coins =
      HeldButton("PlayOnCoinsButton", split, {320, 870}, {340, 120}, Kit::ButtonKind::Primary, "");
  // With no word on this button the tag is centred on the button itself: coin at 286, number at
  // 360.
  view->playOnCoinsNumText = PriceTag(coins, {320, 870});
  view->playOnCoinsButton = coins;
  Kit::Panel("VideoPanel", split, {760, 1040}, {400, 440}, Kit::PanelKind::Panel);
  Kit::Picture("VideoCards", split, {760, 1130}, {170, 200}, "card_back");
  Kit::Label("VideoCount", split, {760, 980}, 300, Role::BigNumber, "+5", UiStyle::kInk);
  view->watchAdButton =
      HeldButton("WatchAdButton", split, {760, 870}, {340, 120}, Kit::ButtonKind::Primary, "WATCH");
  engine::GameObject* keys = Kit::Rect("KeysPanel", split, {540, 760}, {500, 110});
  view->keyRow = KeyRow("Keys", keys, {540, 760});
  view->keysPanel = keys;
  engine::GameObject* warning =
      Kit::Panel("RevavedWarning", rewarded, {540, 700}, {820, 100}, Kit::PanelKind::Dark)->gameObject();
  Kit::Label("Text", warning, {540, 700}, 780, Role::Body, "Give up now and your Revaved Bonus is lost!",
             UiStyle::kGold);
  view->revavedBonusWarningGO = warning;
  engine::GameObject* center = Kit::Rect("Progress", rewarded, {540, 1020}, {900, 520});
  Kit::Picture("WonCards", center, {540, 1300}, {130, 150}, "deck_stack");
  view->bigCardsNumText =
      Kit::Label("Cards", center, {540, 1180}, 400, Role::BigNumber, "+2", UiStyle::kGreen);
  // The cards won by the three videos, in order. They add up to the "+5" shown on the video panel,
  // and the first also appears as the progress total's starting text, so a change to one value
  // touches all these places.
  const char* numbers[] = {"+2", "+1", "+2"};
  // The markers stand 200 apart, at x 340, 540 and 740, which centres the three on the dialog. The
  // index also names the object and picks the place in smallCards.
  for (int i = 0; i < 3; ++i)
    view->smallCards[static_cast<std::size_t>(i)] =
        Marker(center, i, {340.f + 200.f * static_cast<float>(i), 960}, numbers[i]);
  center->SetActive(false);
  view->centerContainer = center;
  view->watchAnotherAdButton = HeldButton("WatchAnotherAdButton", rewarded, {540, 720}, {520, 130},
                                          Kit::ButtonKind::Primary, "WATCH ANOTHER");
  view->playOnButton =
      HeldButton("PlayOnButton", rewarded, {540, 570}, {460, 120}, Kit::ButtonKind::Secondary, "PLAY ON");
  // PLAY ON, COLLECT KEYS and GIVE UP lie on almost the same spot, at y 570 and 560, so no two of
  // them should be active together.
  view->collectKeysButton = HeldButton("CollectKeysButton", rewarded, {540, 560}, {460, 120},
                                       Kit::ButtonKind::Secondary, "COLLECT KEYS");
  view->quitButton =
      HeldButton("QuitButton", rewarded, {540, 560}, {420, 110}, Kit::ButtonKind::Secondary, "GIVE UP");
  rewarded->SetActive(false);

  // The "+N" card that flies onto the pile, its sparks, and the cover while it flies.
  sequence->cardsToAddTrailParticles = CardTrail(body, {540, 1120});
  // Card, trail and burst all start at 540, 1120, the point where both piles stand.
  engine::GameObject* card =
      Kit::Picture("CardsToAdd", body, {540, 1120}, {150, 180}, "card_face")->gameObject();
  sequence->cardsToAddGO = card;
  sequence->cardsToAddText =
      Kit::Label("Text", card, {540, 1120}, 140, Role::BigNumber, "+10", UiStyle::kInk);
  sequence->cardsToAddBurstParticles =
      Kit::Burst("CardsToAddBurst", body, {540, 1120}, Kit::BurstKind::Sparkle);
  // The cover is a child of the root, not of the body, so it spans the whole screen and lies over
  // the dialog's buttons. It is clear, so taps stop without any visible change. Sequence and view
  // share this one object, and either can switch it.
  engine::GameObject* blocker = Kit::FullScreen("SequenceBlocker", root, UiStyle::kClear)->gameObject();
  blocker->SetActive(false);
  sequence->clickBlockerGO = blocker;
  view->clickBlockerGO = blocker;

  // The plain layout's buttons are the scene's own wiring.
  engine::Ref<OutOfCardsDialogV2> ref(dialog);
  // The ordinary and the daily PLAY ON do the same thing, so they share one listener. The rewarded
  // layout's buttons get no listener here; they are only handed to the view.
  auto playOnCoins = [ref] {
    if (OutOfCardsDialogV2* d = ref.get()) d->TapPlayOnCoins();
  };
  playOn->onClick.AddPersistentListener(playOnCoins);
  dailyPlayOn->onClick.AddPersistentListener(playOnCoins);
  giveUp->onClick.AddPersistentListener([ref] {
    if (OutOfCardsDialogV2* d = ref.get()) d->TapQuit();
  });
  dailyCollect->onClick.AddPersistentListener([ref] {
    if (OutOfCardsDialogV2* d = ref.get()) d->TapCollectKeys();
  });
  engine::Ref<GameManager> gm(game);
  // The dialog knows nothing of ending the level: it raises its event and the manager answers with
  // GiveUp.
  dialog->continueEvent.AddPersistentListener([gm] {
    if (GameManager* g = gm.get()) g->GiveUp();
  });
  root->SetActive(false);
  game->outOfCardsDialog = dialog;
  game->outOfCardsDialogBox = box;
}

// Over the dialogs: the hotel door of the next level; beside the scene, the crossfade overlay
// that outlives it; on the manager, the level's object switches (no level needs one yet).
void BuildTransitions(engine::GameObject* canvas, GameManager* game) {
  // The cover is added to the canvas after the dialogs, and the walk component sits on it. Cover
  // and door are one tree, so activating the cover brings both.
  engine::GameObject* cover = Kit::FullScreen("HotelTransition", canvas, UiStyle::kNight)->gameObject();
  auto* walk = cover->AddComponent<LevelTransition>();
  // The door waits beyond the right edge; the walk brings it to the middle.
  engine::GameObject* door =
      Kit::Picture("HotelDoor", cover, {540 + kScreenWidth, 960}, {480, 800}, "hotel_door")->gameObject();
  walk->hotelObject = door;
  // The number is a child of the door and starts beyond the edge with it, so it travels along
  // without a movement of its own.
  walk->hotelRoomNum = Kit::Label("RoomNumber", door, {540 + kScreenWidth, 1195}, 230, Role::Number, "",
                                  UiStyle::kInk, TextAnchor::MiddleCenter, 2);
  walk->cover = cover;
  cover->SetActive(false);
  game->levelTransition = walk;
  if (engine::Transform* background = canvas->transform().Find("Background"))
    game->bgCanvas = background->gameObject();
  game->sceneTransitionHelper = SceneTransitionHelper::Create("SceneTransition");
  game->objectToggleHelper = game->gameObject()->AddComponent<ObjectToggleHelper>();
}

// A coin counter the player taps for the store, a plus on its coin saying so; its number follows
// the coins (less those set aside for boosts) with the scene's other coin texts.
void StoreCounter(engine::GameObject* counter, GameManager* game, void (GameManager::*open)()) {
  // Callers pass null when a counter or its dialog wasn't found; that counter is then left out and
  // the others are still made.
  if (!counter) return;
  if (auto* pill = counter->GetComponent<engine::Image>()) pill->raycastTarget = true;
  if (engine::Transform* icon = counter->transform().Find("Icon")) {
    // The plus is scaled by the icon's height, so it fits counters of different sizes. An icon 50
    // high gets a plus of 23, set 18 to the right of the coin's centre and 16 below it.
    const Vector2 coin = Kit::CentreOf(icon->gameObject());
    const float side = icon->sizeDelta().y;
    Kit::Picture("Plus", counter, coin + Vector2{side * 0.36f, -side * 0.32f}, {side * 0.46f, side * 0.46f},
                 "plus");
  }
  auto* press = counter->AddComponent<engine::Button>();
  engine::Ref<GameManager> gm(game);
  // The member pointer is captured with the manager, so each counter opens the store through its
  // own entry point with the same listener code.
  press->onClick.AddPersistentListener([gm, open] {
    if (GameManager* g = gm.get()) (g->*open)();
  });
  if (engine::Transform* value = counter->transform().Find("Value")) {
    engine::Text* text = value->gameObject()->GetComponent<engine::Text>();
    // The list may already hold this text, as the counter on the board's bar wasn't made here.
    // Comparing the pointers first keeps one text from being listed, and so updated, twice.
    bool listed = false;
    for (const engine::Ref<engine::Text>& known : game->coinTextList) listed = listed || known.get() == text;
    if (text && !listed) game->coinTextList.emplace_back(text);
  }
}

// The coins on the board's bar and on the dialogs that spend them, each a way to the store.
void BuildStoreCounters(engine::GameObject* canvas, GameManager* game) {
  // The path relies on the names given to Kit::Dialog and on a child called "Body". Renaming a
  // dialog makes this return null, and its counter silently disappears.
  auto body = [canvas](const char* dialog) -> engine::GameObject* {
    engine::Transform* t = canvas->transform().Find(std::string(dialog) + "/Body");
    return t ? t->gameObject() : nullptr;
  };
  auto counter = [](engine::GameObject* parent, Vector2 at) -> engine::GameObject* {
    if (!parent) return nullptr;
    // Kit::Counter gives back its value text, while the tap belongs on the whole pill, so this
    // climbs to the text's parent.
    return Kit::Counter("CoinCount", parent, at, {210, 84}, "coin", "")
        .value->transform()
        .parent()
        ->gameObject();
  };
  // The bar's counter exists already and only gains the tap and the plus. The other three are
  // created in their dialogs first.
  engine::Transform* bar = canvas->transform().Find("PowerupBar/CoinCount");
  StoreCounter(bar ? bar->gameObject() : nullptr, game, &GameManager::LoadStoreForGamboardCoins);
  StoreCounter(counter(body("PlayLevelDialog"), {230, 1415}), game, &GameManager::LoadStoreForBoostCoins);
  StoreCounter(counter(body("OutOfCardsDialog"), {240, 1470}), game, &GameManager::LoadStoreOnContinueCoins);
  StoreCounter(counter(body("HeartDialog"), {240, 1290}), game, &GameManager::LoadStoreForLivesCoins);
  // Comes last: the new counters are made with empty texts and joined the list just above, so this
  // gives them their first number.
  game->UpdateCoinsText();
}

}  // namespace

void LevelDialogs::Build(engine::GameObject* canvas, GameManager* game) {
  // The canvas and the manager must both exist, as the builders use them without a test. The
  // dialogs may change places among themselves, but the three steps after them need their results.
  BuildOutOfCardsDialog(canvas, game);
  BuildExitDialogs(canvas, game);
  BuildPlayDialog(canvas, game);
  BuildHeartDialog(canvas, game);
  // A scene without a header bar gets no exit button, and the rest is built as usual.
  if (engine::CanvasGroup* header = game->headerBar.get()) BuildExitButton(header->gameObject(), game);
  BuildTransitions(canvas, game);
  BuildStoreCounters(canvas, game);
}

void LevelDialogs::BuildExitButton(engine::GameObject* headerBar, GameManager* game) {
  engine::Button* gear =
      Kit::IconButton("SettingsButton", headerBar, {80, 1850}, 100, Kit::ButtonKind::Secondary, "gear", "");
  auto* handler = gear->gameObject()->AddComponent<GameExitHandler>();
  // The handler takes its own references here, so an exit dialog assigned to the manager later
  // would not reach the button.
  handler->normalExitDialog = game->normalExitDialog;
  handler->dailyExitDialog = game->dailyExitDialog;
  engine::Ref<GameExitHandler> ref(handler);
  gear->onClick.AddPersistentListener([ref] {
    if (GameExitHandler* h = ref.get()) h->ExitTapped();
  });
}

}  // namespace game
