/*
 * Builds the calendar scene in code and wires it to its controller. Register gives the scene
 * manager the Build function, which puts Calendar and DailyManager on one canvas and then lets a
 * helper per area create the pictures, labels and buttons. The helpers store what they make in
 * fields of those two components, and the taps call the controller's methods, or the Calendar's
 * for the month arrows. Panels start inactive and wait for their owner to show them. The order of
 * building is also the order of layers, so later parts cover earlier ones.
 */
#include "daily/calendar/CalendarScene.h"

#include <array>
#include <memory>
#include <string>

#include "app/store/StoreGui.h"
#include "app/ui/UiKit.h"
#include "daily/calendar/Calendar.h"
#include "daily/calendar/CalendarRules.h"
#include "daily/calendar/DailyChallengeIntro.h"
#include "daily/calendar/DailyDayGui.h"
#include "daily/calendar/DailyGamePieces.h"
#include "daily/calendar/DailyManager.h"
#include "daily/calendar/ReplayCalendarDay.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/media/Timeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "level/game/LevelEconomy.h"
#include "level/powerups/BoostBtn.h"
#include "level/powerups/BoostSlots.h"
#include "level/store/SuitcaseRewardSource.h"
#include "tween/components/PulseTween.h"
#include "tween/sequences/ButtonSequence.h"
#include "tween/settings/Tweenums.h"
#include "tween/ui/ButtonAnimation.h"

namespace game {

namespace {

using engine::Vector2;
using Kit = UiKit;
using Role = UiStyle::Role;

// The grid: 7 columns of 136 units from Sunday, 6 rows of 120 units.
constexpr float kCellStepX = 136;
constexpr float kCellStepY = 120;
// Eight units less than the step both ways, which leaves the gap between cells.
constexpr Vector2 kCellSize{128, 112};
constexpr float kGridTop = 1200;
constexpr float kBarWidth = 680;
constexpr Vector2 kBarCentre{520, 1640};

// Connects a button to an action on the controller. The handler keeps the Ref and resolves it at
// each tap, so a tap after the controller is gone does nothing and the action can take a plain
// reference.
template <class F>
void OnTap(engine::Button* button, engine::Ref<DailyManager> manager, F action) {
  button->onClick.AddPersistentListener([manager, action] {
    if (DailyManager* m = manager.get()) action(*m);
  });
}

// A coin counter the player taps to reach the store.
engine::Button* CoinCounter(const std::string& name, engine::GameObject* parent, Vector2 centre,
                            DailyManager* manager) {
  Kit::CounterParts coins = Kit::Counter(name, parent, centre, {280, 92}, "coin", "");
  // Each counter adds its label to the one list, so the top bar, the unlock panel and the boost
  // prompt can all show the same balance.
  manager->coinTexts.emplace_back(coins.value);
  // Relies on the icon lying directly under the pill and on the pill carrying an Image, which
  // becomes the button's tap area.
  engine::GameObject* pill = coins.icon->transform().parent()->gameObject();
  auto* face = pill->GetComponent<engine::Image>();
  face->raycastTarget = true;
  auto* button = pill->AddComponent<engine::Button>();
  button->targetGraphic = face;
  // The plus sits near the right end: the pill's half width of 140 less 38 puts it 102 from the
  // centre, and its own half width of 30 ends 8 short of the edge.
  Kit::Picture("Plus", pill, centre + Vector2{140 - 38, 0}, {60, 60}, "plus");
  return button;
}

// Connects nothing itself. The caller adds the action, because closing the boost prompt does more
// than closing the other panels.
engine::Button* CloseButton(engine::GameObject* body, Vector2 at) {
  return Kit::IconButton("CloseButton", body, at, 96, Kit::ButtonKind::Secondary, "close", "");
}

void BuildTopBar(engine::GameObject* canvas, DailyManager* manager, engine::Ref<DailyManager> ref) {
  Kit::Panel("TopBar", canvas, {540, 1850}, {1080, 150}, Kit::PanelKind::Dark);
  OnTap(Kit::IconButton("BackButton", canvas, {90, 1850}, 104, Kit::ButtonKind::Secondary, "close", ""), ref,
        [](DailyManager& m) { m.GoBackToHomeScreen(); });
  Kit::Label("Title", canvas, {470, 1852}, 520, Role::Heading, "DAILY CHALLENGE", UiStyle::kOnDark);
  OnTap(CoinCounter("Coins", canvas, {890, 1852}, manager), ref,
        [](DailyManager& m) { m.coinCountLoadStore(); });
}

// The key bar: the month's keys so far, the three gifts on it and the month's big gift at its end.
void BuildKeyBar(engine::GameObject* canvas, DailyManager* manager) {
  engine::GameObject* panel =
      Kit::Panel("KeysPanel", canvas, {540, 1620}, {1020, 250}, Kit::PanelKind::Panel)->gameObject();
  manager->smallKey = Kit::Picture("SmallKey", panel, {100, 1660}, {92, 92}, "key")->gameObject();
  manager->keyBurstParticle =
      Kit::Burst("KeyBurst", panel, {100, 1660}, Kit::BurstKind::Sparkle)->gameObject();
  manager->totalKeyNumTMP = Kit::Label("TotalKeys", panel, {100, 1580}, 130, Role::Number, "0");

  engine::Slider* bar = Kit::ProgressBar("KeyBar", panel, kBarCentre, {kBarWidth, 40});
  manager->progressBar = bar;
  // The controller gets the same width the bar and its markers are built with, so a change to
  // kBarWidth reaches all of them.
  manager->barWidth = kBarWidth;
  // The three thresholds: a tick on the bar each, with the number of keys under it.
  const char* names[] = {"Progress20", "Progress40", "Progress60"};
  // Pointers to the controller's fields, so the loop can fill them by index. Entry g must mean the
  // same gift in all four arrays.
  engine::Ref<engine::Slider>* markers[] = {&manager->progress20, &manager->progress40, &manager->progress60};
  engine::Ref<engine::GameObject>* gifts[] = {&manager->gift1, &manager->gift2, &manager->gift3};
  const char* giftNames[] = {"Gift1", "Gift2", "Gift3"};
  for (int g = 0; g < 3; ++g) {
    // A marker has the bar's centre and size, so the same share of its range falls on the same
    // spot of the bar.
    engine::GameObject* marker = Kit::Rect(names[g], panel, kBarCentre, {kBarWidth, 40});
    marker->AddComponent<engine::CanvasGroup>();
    auto* slider = marker->AddComponent<engine::Slider>();
    // The slider serves to place the tick; the player must not be able to drag it.
    slider->SetInteractable(false);
    engine::GameObject* tick =
        Kit::Picture("Tick", marker, kBarCentre, {10, 52}, "", UiStyle::kInkSoft)->gameObject();
    // The tick is the slider's handle and moves with its value. No value or range is set here, and
    // all three gifts start at the bar's centre.
    slider->handleRect = tick;
    *markers[g] = slider;
    // Child 0 the threshold, 1 the closed box, 2 the open one.
    engine::GameObject* gift =
        Kit::Rect(giftNames[g], bar->gameObject(), kBarCentre + Vector2{0, 12}, {96, 96});
    // Gives 20, 40 and 60, the numbers in the marker names. This is a label only, so changing it
    // moves no threshold.
    Kit::Label("Keys", gift, kBarCentre + Vector2{0, -66}, 90, Role::Caption, std::to_string(20 * (g + 1)),
               UiStyle::kInkSoft);
    Kit::Picture("Closed", gift, kBarCentre + Vector2{0, 12}, {96, 96}, "gift_closed");
    Kit::Picture("Open", gift, kBarCentre + Vector2{0, 12}, {104, 104}, "gift_open");
    *gifts[g] = gift;
  }
  engine::GameObject* big = Kit::Rect("MaxGift", panel, {950, 1650}, {130, 130});
  Kit::Picture("Glow", big, {950, 1650}, {150, 150}, "sparkle", UiStyle::kGold);
  Kit::Picture("Closed", big, {950, 1650}, {124, 124}, "gift_big");
  manager->maxGift = big;
  manager->maxKeysText = Kit::Label("MaxKeys", panel, {950, 1565}, 140, Role::Caption, "", UiStyle::kInkSoft);

  // Reaches from 170 to 990 and so covers the whole bar, which runs from 180 to 860. It starts
  // hidden.
  engine::GameObject* full =
      Kit::Panel("FullBar", panel, {580, 1640}, {820, 64}, Kit::PanelKind::Fill)->gameObject();
  manager->fullBarText = Kit::Label("Text", full, {580, 1640}, 700, Role::Number, "", UiStyle::kOnDark);
  full->SetActive(false);
  manager->fullBar = full;
  manager->explanationText = Kit::Label("Explanation", panel, {540, 1532}, 900, Role::Caption,
                                        "Keys open the gifts on the bar, once a month.", UiStyle::kInkSoft)
                                 ->gameObject();
}

void BuildGrid(engine::GameObject* canvas, DailyManager* manager, engine::Ref<DailyManager> ref,
               Calendar* grid) {
  engine::GameObject* frame =
      Kit::Panel("CalendarFrame", canvas, {540, 990}, {1020, 900}, Kit::PanelKind::Dialog)->gameObject();
  Kit::Panel("MonthRibbon", frame, {540, 1385}, {680, 110}, Kit::PanelKind::Header);
  grid->MonthAndYear = Kit::Label("MonthTitle", frame, {540, 1392}, 600, Role::Heading, "", UiStyle::kOnDark);
  // The calendar and the controller share this one label, so whichever writes last sets the title.
  manager->monthTMP = grid->MonthAndYear;
  engine::Ref<Calendar> calendar(grid);
  engine::Button* back =
      Kit::IconButton("MonthBack", frame, {110, 1385}, 96, Kit::ButtonKind::Secondary, "arrow_left", "");
  engine::Button* forward =
      Kit::IconButton("MonthForward", frame, {970, 1385}, 96, Kit::ButtonKind::Secondary, "arrow_right", "");
  // The arrows call the Calendar directly. SwitchMonth clamps the month itself, so the range
  // doesn't depend on an arrow having been hidden in time.
  back->onClick.AddPersistentListener([calendar] {
    if (Calendar* c = calendar.get()) c->SwitchMonth(-1);
  });
  forward->onClick.AddPersistentListener([calendar] {
    if (Calendar* c = calendar.get()) c->SwitchMonth(1);
  });
  // UpdateNavigation switches these objects off at either end of the range.
  grid->backButton = back->gameObject();
  grid->forwardButton = forward->gameObject();

  const char* weekdays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
  // Uses the same column formula as the cells below, from x = 132 for Sunday to 948 for Saturday;
  // the two must change together.
  for (int c = 0; c < 7; ++c)
    Kit::Label(std::string("Weekday") + weekdays[c], frame, {540 + (c - 3) * kCellStepX, 1300}, 120,
               Role::Caption, weekdays[c], UiStyle::kInkSoft);

  // These replace the defaults in the header and must be set before the first fill, which copies
  // two of them. The blank colour has to stay different from white and gold, because
  // UpdateCalendar decides by colour whether a cell gets a number.
  grid->blankDayColor = UiStyle::kClear;
  grid->filledDayColor = UiStyle::kWhite;
  grid->highlightedColor = UiStyle::kGold;
  for (int i = 0; i < CalendarRules::kCells; ++i) {
    // Position 17 is column 3 of row 2, so x = 540 and y = 1200 - 2 * 120 = 960.
    const Vector2 at{540 + (i % 7 - 3) * kCellStepX, kGridTop - static_cast<float>(i / 7) * kCellStepY};
    engine::Image* face = Kit::Picture("Day" + std::to_string(i), frame, at, kCellSize, "day_cell");
    // The picture has to take taps itself, since it is the face of the cell's button.
    face->raycastTarget = true;
    engine::GameObject* cellObject = face->gameObject();
    auto* button = cellObject->AddComponent<engine::Button>();
    button->targetGraphic = face;
    auto* cell = cellObject->AddComponent<DailyDayGui>();
    cell->cellImage = face;
    cell->button = button;
    // The border reaches 7 units past the cell on each side, inside the 8-unit gap, so it doesn't
    // touch the neighbouring cells.
    engine::Image* border = Kit::Picture("Border", cellObject, at, kCellSize + Vector2{14, 14}, "day_border");
    border->gameObject()->SetActive(false);
    cell->border = border->gameObject();
    cell->dayText = Kit::Label("DayText", cellObject, at, 110, Role::Number, "");
    engine::GameObject* key =
        Kit::Picture("Key", cellObject, at + Vector2{0, 6}, {84, 84}, "key")->gameObject();
    // A child of the key picture, so the count shows and hides with it.
    cell->keyCountText =
        Kit::Label("KeyCount", key, at + Vector2{38, -36}, 50, Role::Caption, "", UiStyle::kInk);
    key->SetActive(false);
    cell->keyImage = key;
    engine::GameObject* check = Kit::Picture("Check", cellObject, at, {84, 84}, "check")->gameObject();
    check->SetActive(false);
    cell->checkmark = check;
    // The handler keeps a plain pointer to the cell. That holds because the cell lies under the
    // canvas which carries the controller, and OnTap runs the action only while the controller is
    // there.
    engine::GameObject* object = cellObject;
    OnTap(button, ref, [object](DailyManager& m) { m.SelectDate(object); });
    // The place in daysObj is the grid position, and Calendar relies on it for weekdays and dates.
    // Cells must be added in this order, with none left out.
    grid->daysObj.emplace_back(cellObject);
  }
  // Made after the cells so that it lies over them, and hidden until the month is complete.
  engine::Image* done = Kit::Picture("CompleteCheck", frame, {540, 900}, {360, 360}, "check");
  done->gameObject()->SetActive(false);
  manager->calendarCompleteCheckmark = done->gameObject();
}

void BuildDayPanel(engine::GameObject* canvas, DailyManager* manager, engine::Ref<DailyManager> ref) {
  engine::GameObject* line =
      Kit::Panel("UnderCalendar", canvas, {540, 478}, {940, 76}, Kit::PanelKind::Pill)->gameObject();
  Kit::Label("Text", line, {540, 480}, 900, Role::Caption, "", UiStyle::kOnDark);
  manager->maxUnderCalendar = line;

  engine::GameObject* panel =
      Kit::Panel("DayPanel", canvas, {540, 250}, {1020, 330}, Kit::PanelKind::Panel)->gameObject();
  Kit::Label("DayCaption", panel, {190, 350}, 260, Role::Caption, "DAY", UiStyle::kInkSoft);
  manager->dayNumTMP = Kit::Label("DayNum", panel, {190, 270}, 260, Role::BigNumber, "");
  Kit::Picture("KeyIcon", panel, {150, 165}, {64, 64}, "key");
  manager->keyNumTMP = Kit::Label("KeyNum", panel, {215, 165}, 80, Role::Number, "");
  Kit::Label("KeyMax", panel, {262, 165}, 60, Role::Caption, "/4", UiStyle::kInkSoft);

  // The holder carries the CanvasGroup and the attention pulse, the button inside it the press
  // animation, so the two animations work on different objects.
  engine::GameObject* holder = Kit::Rect("PlayHolder", panel, {680, 250}, {520, 160});
  holder->AddComponent<engine::CanvasGroup>();
  engine::Button* play =
      Kit::MakeButton("PlayButton", holder, {680, 250}, {500, 150}, Kit::ButtonKind::Primary, "PLAY");
  OnTap(play, ref, [](DailyManager& m) { m.TapPlay(); });
  // Despite its name, this field gets the holder and not the button, so hiding it takes the button
  // along.
  manager->playButton = holder;
  manager->playButtonPress = play->gameObject()->AddComponent<ButtonAnimation>();
  manager->playButtonAnimation = ButtonSequence::AddPulseAttention(holder, play->gameObject(), false);
  // Shares its centre with the play holder, so showing one calls for hiding the other.
  engine::GameObject* wellDone = Kit::Rect("WellDone", panel, {680, 250}, {500, 250});
  Kit::Picture("Check", wellDone, {500, 310}, {90, 90}, "check");
  Kit::Label("Text", wellDone, {720, 310}, 380, Role::Heading, "WELL DONE!", UiStyle::kGreen);
  engine::Button* replay = Kit::MakeButton("ReplayButton", wellDone, {680, 190}, {400, 110},
                                           Kit::ButtonKind::Secondary, "PLAY AGAIN");
  // Makes the same call as PLAY, so a change to TapPlay reaches both buttons.
  OnTap(replay, ref, [](DailyManager& m) { m.TapPlay(); });
  manager->replayButton = replay->gameObject();
  wellDone->SetActive(false);
  manager->wellDoneGO = wellDone;
}

void BuildUnlockPanel(engine::GameObject* canvas, DailyManager* manager, engine::Ref<DailyManager> ref) {
  Kit::DialogParts dialog = Kit::Dialog("UnlockPanel", canvas, {540, 1000}, {900, 760}, "UNLOCK DAY");
  Kit::Picture("Lock", dialog.body, {540, 1170}, {150, 150}, "lock");
  Kit::Label("Message", dialog.body, {540, 1010}, 780, Role::Body, "Missed this day? Open it to play it now.",
             UiStyle::kInk, engine::TextAnchor::MiddleCenter, 2);
  // The three coin counters call three different methods, which lets the controller treat a visit
  // to the store from this panel in its own way.
  OnTap(CoinCounter("Coins", dialog.body, {540, 890}, manager), ref,
        [](DailyManager& m) { m.coinCountUnlockLoadStore(); });
  // The button's own caption is empty because the word and the price are separate parts placed
  // side by side on it.
  engine::Button* unlock =
      Kit::MakeButton("UnlockButton", dialog.body, {540, 750}, {460, 140}, Kit::ButtonKind::Primary, "");
  Kit::Label("Caption", unlock->gameObject(), {470, 752}, 220, Role::Button, "PLAY", UiStyle::kOnDark);
  Kit::CounterParts cost =
      Kit::Counter("Cost", unlock->gameObject(), {650, 752}, {150, 70}, "coin", "", UiStyle::kGold);
  // The price is blank at this point; the controller holds the label to write it.
  manager->unlockPanelPlayBtnCoinCost = cost.value;
  OnTap(unlock, ref, [](DailyManager& m) { m.UnlockDailyDay(); });
  OnTap(CloseButton(dialog.body, {930, 1330}), ref, [](DailyManager& m) { m.HidePanels(); });
  dialog.root->SetActive(false);
  manager->unlockPanel = dialog.root;
}

void BuildReplayPanel(engine::GameObject* canvas, DailyManager* manager, engine::Ref<DailyManager> ref) {
  Kit::DialogParts dialog = Kit::Dialog("ReplayPanel", canvas, {540, 1000}, {900, 760}, "PLAY AGAIN?");
  auto* replay = dialog.root->AddComponent<ReplayCalendarDay>();
  for (int k = 0; k < 4; ++k) {
    // The four slots are centred on 540 and stand at x = 315, 465, 615 and 765.
    const Vector2 at{540 + (k - 1.5f) * 150, 1170};
    engine::GameObject* slot = Kit::Rect("Key" + std::to_string(k), dialog.body, at, {130, 130});
    engine::Image* empty = Kit::Picture("Empty", slot, at, {120, 120}, "key_empty");
    engine::Image* lit = Kit::Picture("Lit", slot, at, {120, 120}, "key");
    // Each key is a toggle used as a display: the empty key stays visible and the lit one over it
    // appears when the toggle is on. It can't be tapped and starts off without calling listeners.
    auto* toggle = slot->AddComponent<engine::Toggle>();
    toggle->targetGraphic = empty;
    toggle->graphic = lit;
    toggle->SetInteractable(false);
    toggle->SetIsOnWithoutNotify(false);
    // Added from left to right, so the index in the list is the key's place in the row.
    replay->keys.emplace_back(toggle);
  }
  // Starts with the bare format, its {0} still in place; CalendarRules::ReplayText makes the text
  // with the count filled in.
  replay->keysleftText =
      Kit::Label("KeysLeft", dialog.body, {540, 990}, 800, Role::Body, CalendarRules::kReplayFormat,
                 UiStyle::kInk, engine::TextAnchor::MiddleCenter, 2);
  Kit::Label("Warning", dialog.body, {540, 890}, 800, Role::Caption,
             "Playing again starts this day from no keys.", UiStyle::kInkSoft);
  OnTap(Kit::MakeButton("ReplayButton", dialog.body, {540, 760}, {460, 140}, Kit::ButtonKind::Primary,
                        "REPLAY"),
        ref, [](DailyManager& m) { m.TapDailyDay(); });
  OnTap(CloseButton(dialog.body, {930, 1330}), ref, [](DailyManager& m) { m.HidePanels(); });
  dialog.root->SetActive(false);
  manager->replayPanel = dialog.root;
}

void BuildBoostPrompt(engine::GameObject* canvas, DailyManager* manager, engine::Ref<DailyManager> ref) {
  Kit::DialogParts dialog = Kit::Dialog("BoostPrompt", canvas, {540, 1000}, {960, 900}, "");
  // The title is built empty, and the controller gets the label so it can name the challenge.
  manager->boostHeader = dialog.title;
  Kit::Label("Message", dialog.body, {540, 1275}, 820, Role::Body, "Pick a boost for this challenge",
             UiStyle::kInk);
  OnTap(CoinCounter("Coins", dialog.body, {540, 1180}, manager), ref,
        [](DailyManager& m) { m.boostCoinCountLoadStore(); });
  const BoostSlots::Parts boosts = BoostSlots::Build(dialog.body, {540, 960});
  manager->shieldBoostButton = boosts.shield.boost;
  manager->helpingHandButton = boosts.helpingHand.boost;
  // The names differ here: the score slot's boost is what the controller keeps as
  // spaceBoostButton.
  manager->spaceBoostButton = boosts.score.boost;
  engine::GameObject* holder = Kit::Rect("PlayHolder", dialog.body, {540, 700}, {480, 150});
  engine::Button* play =
      Kit::MakeButton("PlayButton", holder, {540, 700}, {460, 140}, Kit::ButtonKind::Primary, "PLAY");
  OnTap(play, ref, [](DailyManager& m) { m.PlayDailyDay(); });
  // As on the day panel, the pulse works on the holder around the button.
  manager->popupPlayButtonAnimation = ButtonSequence::AddPulseAttention(holder, play->gameObject(), false);
  // Closing drops the picked boost before hiding the prompt, so a choice that was backed out of
  // isn't carried into the next one. The other panels have nothing to drop and just hide.
  OnTap(CloseButton(dialog.body, {960, 1380}), ref, [](DailyManager& m) {
    m.ClearSelectedBoost();
    m.HidePanels();
  });
  dialog.root->SetActive(false);
  manager->boostSelectCanvas = dialog.root;
}

void BuildInstructions(engine::GameObject* canvas, Calendar* grid) {
  Kit::DialogParts dialog = Kit::Dialog("Instructions", canvas, {540, 1000}, {900, 900}, "DAILY CHALLENGE");
  auto* body = dialog.body->AddComponent<engine::CanvasGroup>();
  // The text starts invisible, and the intro component below receives this group. Showing the
  // dialog without something raising the alpha would leave it without words or button.
  body->alpha = 0;
  const char* lines[] = {"A new challenge every day.", "Score to earn up to 4 keys.",
                         "Keys open the month's gifts.", "Missed a day? Unlock it with coins."};
  for (int l = 0; l < 4; ++l) {
    // The rows stand at 1220, 1110, 1000 and 890. The float factor is needed, because a computed
    // int can't be narrowed to a float inside braces.
    Kit::Picture("Key" + std::to_string(l), dialog.body, {180, 1220 - l * 110.f}, {72, 72}, "key");
    Kit::Label("Line" + std::to_string(l), dialog.body, {580, 1220 - l * 110.f}, 700, Role::Body, lines[l],
               UiStyle::kInk, engine::TextAnchor::MiddleLeft);
  }
  // This button closes its dialog without the controller, so it needs a handle to the root alone.
  engine::Ref<engine::GameObject> root(dialog.root);
  Kit::MakeButton("OkButton", dialog.body, {540, 700}, {400, 140}, Kit::ButtonKind::Primary, "GOT IT")
      ->onClick.AddPersistentListener([root] {
        if (engine::GameObject* r = root.get()) r->SetActive(false);
      });
  auto* intro = dialog.root->AddComponent<DailyChallengeIntro>();
  intro->max = body;
  // Takes the root's own Image as the grey behind the dialog, so the root has to carry one.
  intro->greyback = dialog.root->GetComponent<engine::Image>();
  dialog.root->SetActive(false);
  // Calendar shows it on the first visit, from CheckIfInstructionsRequired.
  grid->instructions = dialog.root;
}

// Called by the scene manager for this scene. The components are made before the helpers run,
// because the helpers write straight into their fields.
void Build(engine::Scene&) {
  // Opened alone (a developer's --scene), the calendar brings the economy it shows.
  LevelEconomy::Connect();
  engine::GameObject* canvas = engine::CreateObject("CalendarCanvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  Kit::FullScreen("Background", canvas, UiStyle::kNight, "DailyBg");
  auto* grid = canvas->AddComponent<Calendar>();
  auto* manager = canvas->AddComponent<DailyManager>();
  // The controller needs the calendar before its own first frame, when it asks for FirstFrame.
  manager->calendar = grid;
  manager->starterStoreGui = canvas->AddComponent<StoreGui>();
  // One handle, copied into the buttons' handlers, so they all notice when the controller is gone.
  engine::Ref<DailyManager> ref(manager);

  // The bars and the grid come first and the dialogs after them, so an open dialog covers the
  // calendar. A new helper belongs at the place its layer needs.
  BuildTopBar(canvas, manager, ref);
  BuildKeyBar(canvas, manager);
  BuildGrid(canvas, manager, ref, grid);
  BuildDayPanel(canvas, manager, ref);
  BuildUnlockPanel(canvas, manager, ref);
  BuildReplayPanel(canvas, manager, ref);
  BuildBoostPrompt(canvas, manager, ref);
  BuildInstructions(canvas, grid);
  engine::ParticleSystem* confetti = Kit::Burst("Confetti", canvas, {540, 1500}, Kit::BurstKind::Confetti);
  manager->maxGiftConfetti = confetti->gameObject();
  // Over everything: while it shows, no tap reaches the calendar.
  engine::Image* blocker = Kit::FullScreen("ClickBlocker", canvas, UiStyle::kClear);
  // The blocker has no colour, so catching taps is all it does; without this flag they would pass
  // through to the calendar.
  blocker->raycastTarget = true;
  manager->clickBlocker = blocker;
  // Over the blocker too: the month's last gift is claimed with a tap.
  if (engine::GameObject* popup = engine::Instantiate(ISuitcasePopup::kTemplate, &canvas->transform()))
    manager->maxGiftPopup = dynamic_cast<engine::Component*>(popup->GetComponent<ISuitcasePopup>());
}

}  // namespace

// Builds nothing yet: the scene is made when the manager loads it by name. The daily pieces of the
// game scene are registered along with it, so one call at startup covers both.
void CalendarScene::Register() {
  engine::SceneManager::RegisterScene(kName, Build);
  DailyGamePieces::Register();
}

}  // namespace game
