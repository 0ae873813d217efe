/*
 * Builds the home screen's object tree in code and connects it to its controller. Build makes one
 * canvas carrying HomeSceneCode, then runs the helpers from back to front, since later objects
 * draw over earlier ones; each creates its widgets and stores what must change later in the
 * controller's fields. Taps travel the other way, through listeners that hold a weak reference and
 * call a controller method. The order also carries data: later steps read the coin texts, play
 * button and mission holder that earlier ones stored, and the last step joins the suitcase and the
 * airplane to the travel bar.
 */
#include "home/hub/HomeScene.h"

#include <memory>
#include <string>

#include "app/ads/AdManagerVorna.h"
#include "app/startup/AppManager.h"
#include "app/store/StoreGui.h"
#include "app/ui/UiKit.h"
#include "daily/calendar/CalendarScene.h"
#include "daily/liveevent/EventPopupDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/media/Timeline.h"
#include "engine/ui/Canvas.h"
#include "home/hub/AnimatedMission.h"
#include "home/hub/HomeHandoffs.h"
#include "home/hub/HomeSceneCode.h"
#include "home/hub/MissionHolder.h"
#include "home/hub/SideSceneStandIn.h"
#include "home/lessons/VornaUniversityScene.h"
#include "home/settings/SettingsScene.h"
#include "home/suitcase/DailyRewardRow.h"
#include "home/suitcase/SuitcasePopup.h"
#include "home/travel/BackgroundChanger.h"
#include "home/travel/LocationView.h"
#include "home/travel/TravelBarView.h"
#include "home/travel/TravelProgressBar.h"
#include "home/travel/TravelogueView.h"
#include "level/powerups/BoostBtn.h"
#include "level/powerups/BoostSlots.h"
#include "level/store/AnimatedStorePurchase.h"
#include "level/store/StoreScene.h"
#include "tween/components/PulseTween.h"
#include "tween/flyby/AirplaneFlyby.h"
#include "tween/flyby/FlybyScene.h"
#include "tween/grant/StoreBar.h"
#include "tween/sequences/ButtonSequence.h"
#include "tween/settings/Tweenums.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;

// Centred between the side columns at x 130 and 950. The mission widget's top edge is at 930 + 115
// = 1045, well below it.
constexpr engine::Vector2 kEventIconAt{540, 1235};

// Every tap of a home button goes to the controller of this scene, if it is still there.
template <class F>
void OnTap(engine::Button* button, engine::Ref<HomeSceneCode> home, F action) {
  // The listener owns copies of the reference and the action, so an action must capture by value:
  // anything it held by reference would be gone when the tap comes.
  button->onClick.AddPersistentListener([home, action] {
    if (HomeSceneCode* h = home.get()) action(*h);
  });
}

// A small round badge at a button's top right corner, with a mark in it.
engine::Image* Badge(const std::string& name, engine::GameObject* button, const std::string& mark) {
  // The callers' buttons are 170 wide, so their edge is 85 from the centre. The badge reaches from
  // 52 - 28 = 24 to 52 + 28 = 80 and stays just inside the corner.
  const engine::Vector2 at = Kit::CentreOf(button) + engine::Vector2{52, 52};
  engine::Image* badge = Kit::Picture(name, button, at, {56, 56}, "circle", UiStyle::kCoral);
  Kit::Label("Mark", badge->gameObject(), at + engine::Vector2{0, 2}, 50, Role::Caption, mark,
             UiStyle::kOnDark);
  return badge;
}

// A coin counter the player can tap to reach the store.
engine::Button* CoinCounter(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                            HomeSceneCode* home) {
  Kit::CounterParts coins = Kit::Counter(name, parent, centre, {300, 96}, "coin", "");
  // Each counter joins one list, so that all of them can be updated together. Build later takes
  // the first entry as the target of flying coins, so the top bar's counter must be created before
  // those in the dialogs.
  home->NumCoinsTMPText.emplace_back(coins.value);
  // The pill is reached as the icon's parent, which relies on Kit::Counter placing the icon
  // directly under it.
  engine::GameObject* pill = coins.icon->transform().parent()->gameObject();
  auto* face = pill->GetComponent<engine::Image>();
  // The button gets its taps through this picture; if it ignored raycasts, they would pass through
  // to whatever lies behind.
  face->raycastTarget = true;
  auto* button = pill->AddComponent<engine::Button>();
  button->targetGraphic = face;
  // Half the pill's width less 40 puts the plus 110 right of the centre. At 64 wide it ends at
  // 142, inside the edge at 150.
  Kit::Picture("Plus", pill, centre + engine::Vector2{150 - 40, 0}, {64, 64}, "plus");
  return button;
}

void BuildTopBar(engine::GameObject* canvas, HomeSceneCode* home, engine::Ref<HomeSceneCode> ref) {
  Kit::Panel("TopBar", canvas, {540, 1850}, {1080, 150}, Kit::PanelKind::Dark);
  Kit::CounterParts hearts = Kit::Counter("Hearts", canvas, {200, 1858}, {300, 96}, "heart", "");
  home->NumHeartsText = hearts.value;
  // Sits at y 1795, still on the dark bar, which reaches from 1775 to 1925. It starts empty, as
  // does the hearts value.
  home->NextHeartText =
      Kit::Label("NextHeart", canvas, {230, 1795}, 240, Role::Caption, "", UiStyle::kOnDarkSoft);
  OnTap(CoinCounter("Coins", canvas, {800, 1858}, home), ref,
        [](HomeSceneCode& h) { h.TapAddCoinsButton(); });
}

// Names the place the given level belongs to. The background ID is the key into the app's location
// list; with no app manager or no matching entry the plate falls back to a general title and an
// empty subtitle.
void BuildLocation(engine::GameObject* canvas, int level) {
  AppManager* app = AppManager::i.get();
  const std::string background = app ? app->GetBackgroundID(level) : std::string();
  // Points into the app's own list and is used only inside this function. The loop does not stop
  // at a match, so of two entries with the same ID the later one is shown.
  const BackgroundImageData* where = nullptr;
  if (app)
    for (const BackgroundImageData& location : app->backgroundList.BackgroundList)
      if (location.BackgroundID == background) where = &location;
  engine::GameObject* plate =
      Kit::Panel("LocationPlate", canvas, {540, 1650}, {640, 150}, Kit::PanelKind::Pill)->gameObject();
  Kit::Label("LocationName", plate, {540, 1670}, 580, Role::Heading,
             where ? where->LocationName : std::string("On the road"), UiStyle::kOnDark);
  Kit::Label("LocationSubTitle", plate, {540, 1608}, 580, Role::Caption, where ? where->LocationSubTitle : "",
             UiStyle::kOnDarkSoft);
}

void BuildSideButtons(engine::GameObject* canvas, HomeSceneCode* home, engine::Ref<HomeSceneCode> ref) {
  // IconButton hands its caption label back through this pointer. It is kept in the controller so
  // the text can change after the build.
  engine::Text* timer = nullptr;
  engine::Button* gift = Kit::IconButton("DailyReward", canvas, {130, 1400}, 170, Kit::ButtonKind::Secondary,
                                         "gift", "FREE", &timer);
  home->dailyRewardGiftBox = gift->gameObject();
  home->giftTimerText = timer;
  home->dailyRewardGiftBadge = Badge("Badge", gift->gameObject(), "!");
  OnTap(gift, ref, [](HomeSceneCode& h) { h.TapDailyRewardButton(); });

  engine::Text* expire = nullptr;
  engine::Button* starter = Kit::IconButton("StarterPack", canvas, {130, 1130}, 170, Kit::ButtonKind::Danger,
                                            "coins", "OFFER", &expire);
  // The field holds the button's picture, not its object, so code that hides the button has to go
  // through gameObject().
  home->StarterPackButton = starter->gameObject()->GetComponent<engine::Image>();
  home->StarterPackExpire = expire;
  OnTap(starter, ref, [](HomeSceneCode& h) { h.TapStarterPackButton(); });

  // The daily challenge: locked below its level, then open, marked while today's is unplayed.
  engine::GameObject* daily = Kit::Rect("DailyChallenge", canvas, {950, 1400}, {170, 170});
  engine::Text* unlocksAt = nullptr;
  // The locked and unlocked faces lie at the same spot under one holder, so only one of them
  // should be active at a time.
  engine::Button* locked =
      Kit::IconButton("Locked", daily, {950, 1400}, 170, Kit::ButtonKind::Disabled, "lock", "", &unlocksAt);
  // The locked face also gets no tap listener: it only informs.
  locked->SetInteractable(false);
  home->dailyChallengeButtonLocked = locked->gameObject();
  // A dark plate under the caption: it falls on the sky of the background, white clouds too.
  Kit::Panel("UnlocksAtPlate", locked->gameObject(), {950, 1270}, {250, 96}, Kit::PanelKind::Pill);
  home->dailyChallengeButtonUnlocksAtText =
      Kit::Label("UnlocksAt", locked->gameObject(), {950, 1270}, 240, Role::Caption, "", UiStyle::kOnDark,
                 engine::TextAnchor::MiddleCenter, 2);
  engine::Button* unlocked =
      Kit::IconButton("Unlocked", daily, {950, 1400}, 170, Kit::ButtonKind::Primary, "calendar", "DAILY");
  home->dailyChallengeButtonUnlocked = unlocked->gameObject();
  // The mark is a child of the unlocked face, so it disappears together with it whatever its own
  // state.
  home->dailyChallengeButtonExclamation = Badge("Exclamation", unlocked->gameObject(), "!")->gameObject();
  OnTap(unlocked, ref, [](HomeSceneCode& h) { h.LoadDailyChallenge(); });
  // The build starts from the locked look, until the controller applies the player's level.
  unlocked->gameObject()->SetActive(false);

  engine::Button* lessons =
      Kit::IconButton("Lessons", canvas, {950, 1130}, 170, Kit::ButtonKind::Secondary, "lessons", "LESSONS");
  home->vornaUniversityButtonBadge = Badge("Badge", lessons->gameObject(), "!")->gameObject();
  OnTap(lessons, ref, [](HomeSceneCode& h) { h.TapVornaUniversityButton(); });
}

void BuildPlayButton(engine::GameObject* canvas, HomeSceneCode* home, engine::Ref<HomeSceneCode> ref,
                     int level) {
  // The button and the "More trips soon!" text share this holder and the same centre, so one can
  // stand in for the other.
  engine::GameObject* holder = Kit::Rect("PlayButtonHolder", canvas, {540, 560}, {640, 220});
  engine::Text* caption = nullptr;
  engine::Button* play =
      Kit::MakeButton("PlayButton", holder, {540, 560}, {620, 210}, Kit::ButtonKind::Primary,
                      "LEVEL\n" + std::to_string(level), &caption);
  // The caption holds two lines, "LEVEL" and the number, so the label needs the height of two. Its
  // width of 580 leaves 20 units free on each side of the 620 button.
  caption->transform().SetSizeDelta({580, Kit::LineHeight(Role::Button, 2)});
  // Child 1: the hard level's label, shown above the caption.
  engine::GameObject* hard =
      Kit::Panel("HardLabel", play->gameObject(), {540, 680}, {300, 72}, Kit::PanelKind::Header)
          ->gameObject();
  Kit::Label("Text", hard, {540, 684}, 270, Role::Caption, "", UiStyle::kOnDark);
  // The label is found by its place among the button's children, so creating another child before
  // it would shift that place.
  hard->SetActive(false);
  // LevelCompleteAnimationHandler starts at this picture's object and climbs its parents to find
  // the ButtonSequence to stop. The sequence must therefore stay on the button or on an ancestor
  // such as the holder.
  home->PlayButton = play->gameObject()->GetComponent<engine::Image>();
  OnTap(play, ref, [](HomeSceneCode& h) { h.TapNormalLevel(); });
  // The play button's attention while nothing covers the screen.
  ButtonSequence::AddPulseAttention(holder, play->gameObject(), true);
  home->FinishedText = Kit::Label("FinishedText", holder, {540, 560}, 600, Role::Heading, "More trips soon!",
                                  UiStyle::kOnDark, engine::TextAnchor::MiddleCenter, 2)
                           ->gameObject();
  // Hidden from the start, as it would otherwise lie over the play button's caption.
  home->FinishedText->SetActive(false);

  engine::Button* login =
      Kit::MakeButton("LoginButton", canvas, {540, 360}, {380, 110}, Kit::ButtonKind::Secondary, "SIGN IN");
  home->LoginButton = login->gameObject();
  // Signing in has no screen of its own here: the button opens the settings.
  OnTap(login, ref, [](HomeSceneCode& h) { h.TapSettingsButton(); });
}

// The timed mission: its goal's badge, the bar with done over goal and the time left, the reward.
void BuildMission(engine::GameObject* canvas, HomeSceneCode* home) {
  // The panel is the widget's first child: the widget carries a canvas of its own, whose object
  // draws no picture.
  engine::GameObject* widget = Kit::Rect("Mission", canvas, {540, 930}, {880, 230});
  engine::Image* panel = Kit::Panel("Panel", widget, {540, 930}, {880, 230}, Kit::PanelKind::Panel);
  // The widget itself has no picture to hit, so the panel takes the touch and the button on its
  // parent receives the tap.
  panel->raycastTarget = true;
  auto* holder = widget->AddComponent<MissionHolder>();
  Kit::Label("Title", widget, {540, 1010}, 600, Role::Caption, "TRAVEL ITINERARY", UiStyle::kInkSoft);
  holder->goalIcon = Kit::Picture("Goal", widget, {185, 920}, {130, 130}, "SCOREGoal");
  engine::Slider* bar = Kit::ProgressBar("Bar", widget, {540, 940}, {440, 56});
  holder->progressSlider = bar;
  // A child of the bar, created after the bar's own parts, so the figures draw over the fill.
  holder->progressText =
      Kit::Label("Progress", bar->gameObject(), {540, 944}, 420, Role::Number, "", UiStyle::kOnDark);
  holder->missionExpireText = Kit::Label("Timer", widget, {540, 870}, 440, Role::Caption, "", UiStyle::kInk);
  holder->rewardIcon = Kit::Picture("Reward", widget, {895, 945}, {110, 110}, "undo");
  holder->rewardExpireText = Kit::Label("Amount", widget, {895, 870}, 160, Role::Caption, "", UiStyle::kInk);
  auto* button = widget->AddComponent<engine::Button>();
  // Pressed and disabled looks are shown on the panel, for the same want of a picture on the
  // widget.
  button->targetGraphic = panel;
  // These taps go to the mission holder directly and not through the home controller, hence a
  // reference of its own in place of OnTap.
  engine::Ref<MissionHolder> ref(holder);
  button->onClick.AddPersistentListener([ref] {
    if (MissionHolder* h = ref.get()) h->TapMissionInstructionsButton();
  });
  // BuildMissionAnimation reads this field and builds nothing while it is empty.
  home->missionHolder = holder;
}

// The mission's cards over the home screen; a completed reward flies to the top bar's heart or
// to the play button.
void BuildMissionAnimation(engine::GameObject* canvas, HomeSceneCode* home) {
  MissionHolder* holder = home->missionHolder.get();
  if (!holder) return;
  // Found by name, so renaming the top bar's "Hearts" counter or its "Icon" child would leave the
  // flight without this target. The top bar has to be built first.
  engine::Transform* hearts = canvas->transform().Find("Hearts/Icon");
  engine::GameObject* play = home->PlayButton ? home->PlayButton->gameObject() : nullptr;
  holder->animatedMission =
      AnimatedMission::Build(canvas, holder, hearts ? hearts->gameObject() : nullptr, play);
}

void BuildNavBar(engine::GameObject* canvas, engine::Ref<HomeSceneCode> ref) {
  Kit::Panel("NavBar", canvas, {540, 105}, {1080, 210}, Kit::PanelKind::Dark);
  OnTap(Kit::IconButton("StoreButton", canvas, {220, 110}, 160, Kit::ButtonKind::Secondary, "store", "STORE"),
        ref, [](HomeSceneCode& h) { h.TapStoreNavBarButton(); });
  // The current screen's button is slightly larger and higher than its neighbours, 180 against 160
  // and 10 units up, and cannot be tapped.
  engine::Button* here =
      Kit::IconButton("HomeButton", canvas, {540, 120}, 180, Kit::ButtonKind::Primary, "star", "HOME");
  here->SetInteractable(false);
  OnTap(Kit::IconButton("SettingsButton", canvas, {860, 110}, 160, Kit::ButtonKind::Secondary, "gear",
                        "SETTINGS"),
        ref, [](HomeSceneCode& h) { h.TapSettingsButton(); });
}

void BuildOutOfHearts(engine::GameObject* canvas, HomeSceneCode* home, engine::Ref<HomeSceneCode> ref) {
  Kit::DialogParts dialog = Kit::Dialog("OutOfHeartsCanvas", canvas, {540, 1000}, {900, 980}, "OUT OF LIVES");
  // The controller keeps the dialog's root, the object that is switched on and off as a whole.
  home->OutOfHeartsCanvas = dialog.root;
  Kit::Picture("Heart", dialog.body, {540, 1250}, {190, 190}, "heart");
  // Laid out for three lines, because the text from HomeRules::OutOfHeartsSentence contains two
  // line breaks.
  home->oohNextHeartText = Kit::Label("Sentence", dialog.body, {540, 1030}, 800, Role::Body, "",
                                      UiStyle::kInk, engine::TextAnchor::MiddleCenter, 3);
  // Built without a caption, since text, coin and price form a row of separate children. The
  // button spans x 260 to 820; the caption takes 320 to 580, the coin 585 to 655 and the price 650
  // to 770.
  engine::Button* refill =
      Kit::MakeButton("RefillButton", dialog.body, {540, 800}, {560, 150}, Kit::ButtonKind::Primary, "");
  Kit::Label("Caption", refill->gameObject(), {450, 806}, 260, Role::Button, "REFILL", UiStyle::kOnDark);
  Kit::Picture("Coin", refill->gameObject(), {620, 806}, {70, 70}, "coin");
  // Left-aligned, so the price starts beside the coin however many digits it has.
  home->refillButtonCost = Kit::Label("Cost", refill->gameObject(), {710, 806}, 120, Role::Number, "",
                                      UiStyle::kOnDark, engine::TextAnchor::MiddleLeft);
  OnTap(refill, ref, [](HomeSceneCode& h) { h.TapHeartRefillButton(); });
  // Shows the same balance as the top bar's counter but calls a different store method, so the
  // controller can tell which place the player came from.
  OnTap(CoinCounter("Coins", dialog.body, {540, 630}, home), ref,
        [](HomeSceneCode& h) { h.LoadStoreForLivesCoins(); });
  engine::GameObject* root = dialog.root;
  // The dialog is held weakly as well: if it is gone when the tap arrives, TapXButton is handed
  // null.
  engine::Ref<engine::GameObject> canvasRef(root);
  OnTap(Kit::IconButton("CloseButton", dialog.body, {930, 1440}, 100, Kit::ButtonKind::Danger, "close", ""),
        ref, [canvasRef](HomeSceneCode& h) { h.TapXButton(canvasRef.get()); });
  // Hidden last, once its parts and listeners are in place.
  root->SetActive(false);
}

void BuildBoostSelect(engine::GameObject* canvas, HomeSceneCode* home, engine::Ref<HomeSceneCode> ref,
                      int level) {
  Kit::DialogParts dialog =
      Kit::Dialog("BoostSelectCanvas", canvas, {540, 1000}, {900, 900}, "LEVEL " + std::to_string(level));
  home->BoostSelectCanvas = dialog.root;
  // The title is written from the level known at build time; keeping the label lets it be changed
  // later.
  home->boostHeader = dialog.title;
  Kit::Label("Prompt", dialog.body, {540, 1250}, 780, Role::Body, "Ready for the next stop?",
             UiStyle::kInkSoft);
  // Build returns the three slots as a group, and their boost buttons are handed to the controller
  // one by one. The score slot goes into the field named SpaceBoostButton.
  const BoostSlots::Parts boosts = BoostSlots::Build(dialog.body, {540, 1080});
  home->shieldBoostButton = boosts.shield.boost;
  home->HelpingHandBoostButton = boosts.helpingHand.boost;
  home->SpaceBoostButton = boosts.score.boost;
  OnTap(CoinCounter("Coins", dialog.body, {540, 900}, home), ref,
        [](HomeSceneCode& h) { h.loadStoreForBoostCoinsCounter(); });
  engine::Button* play = Kit::MakeButton("BoostPlayButton", dialog.body, {540, 720}, {560, 170},
                                         Kit::ButtonKind::Primary, "PLAY");
  home->BoostPlayButton = play;
  // This button loads the game scene, while the main play button calls TapNormalLevel.
  OnTap(play, ref, [](HomeSceneCode& h) { h.LoadGameScene(); });
  engine::Ref<engine::GameObject> canvasRef(dialog.root);
  OnTap(Kit::IconButton("CloseButton", dialog.body, {930, 1400}, 100, Kit::ButtonKind::Danger, "close", ""),
        ref, [canvasRef](HomeSceneCode& h) {
          // The choice is dropped before the dialog hides, so a boost picked and then abandoned
          // does not carry over to the next level start.
          h.ClearSelectedBoost();
          if (engine::GameObject* root = canvasRef.get()) root->SetActive(false);
        });
  dialog.root->SetActive(false);
}

// The chapter reward opens the suitcase; a chapter's last reward ends in the airplane's flight,
// whose end brings the new location's fact in.
void WireArrival(HomeSceneCode* home, AnimatedSliderSuitcase* suitcase, AirplaneFlyby* flyby) {
  suitcase->flybyAnimation = flyby;
  // Must run after the steps that set handoffs, its planeTravel and bgChanger: a reference still
  // empty here is passed over silently, and the flight or the suitcase would stay unconnected.
  if (HomeHandoffs* handoffs = home->handoffs.get())
    if (TravelProgressBar* bar = handoffs->planeTravel.get()) bar->animatedSliderSuitcase = suitcase;
  if (BackgroundChanger* changer = home->bgChanger.get()) changer->flyby = flyby;
}

void Build(engine::Scene&) {
  // The chapter reward's video bonus and the daily reward's videos need the ads from here on.
  AdManagerVorna::Create();
  // Read once and passed on, so the background, the location plate, the play button and the boost
  // dialog's title agree on the level.
  const int level = HomeSceneCode::CurrentLevel();
  AppManager* app = AppManager::i.get();
  const std::string background = app ? app->GetBackgroundID(level) : std::string();

  engine::GameObject* canvas = engine::CreateObject("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  // The first child of the canvas, so the rest draws over it. Without an ID for this level the
  // "Placeholder" picture is used.
  engine::Image* backdrop =
      Kit::FullScreen("Background", canvas, UiStyle::kNight, background.empty() ? "Placeholder" : background);
  // Awake runs once the whole scene is built, so the controller finds its references set.
  auto* home = canvas->AddComponent<HomeSceneCode>();
  engine::Ref<HomeSceneCode> ref(home);
  home->starterStoreGui = canvas->AddComponent<StoreGui>();

  // First of the helpers, because the mission animation looks up its heart icon and the grant
  // overlay takes its first coin text.
  BuildTopBar(canvas, home, ref);
  BuildLocation(canvas, level);
  LocationView::Attach(canvas, backdrop, home);
  BuildSideButtons(canvas, home, ref);
  BuildMission(canvas, home);
  BuildPlayButton(canvas, home, ref, level);
  TravelBarView::Build(canvas, home);
  TravelogueView::Build(canvas);
  BuildNavBar(canvas, ref);
  // Over the home's own objects, under its dialogs.
  BuildMissionAnimation(canvas, home);
  // The event's icon between the side columns, under the travel bar and above the mission.
  EventPopupDialog* events = EventPopupDialog::Build(canvas, kEventIconAt);
  // Kept in a local too, since its storeBar can be set only after the overlay further down exists.
  home->eventPopup = events;
  BuildOutOfHearts(canvas, home, ref);
  BuildBoostSelect(canvas, home, ref, level);
  // The chapter reward's suitcase, under the grant overlay that takes its items to the coins.
  AnimatedSliderSuitcase* suitcase = SuitcasePopup::Build(canvas);
  // Over everything: grants shown arriving fly to the top bar's coin counter.
  engine::Text* coins = home->NumCoinsTMPText.empty() ? nullptr : home->NumCoinsTMPText.front().get();
  // Climbs from the coin text to its pill and back down to the icon by name. Each step passes null
  // along, so a missing counter ends in a null icon and not in a crash here.
  engine::Transform* pill = coins ? coins->transform().parent() : nullptr;
  engine::Transform* icon = pill ? pill->Find("Icon") : nullptr;
  // The purchase animation and the event's prize need this bar. If Attach returns none, both stay
  // unconnected and the rest of the scene is still built.
  if (StoreBar* bar = StoreBar::Attach(coins, icon ? icon->gameObject() : nullptr)) {
    home->animatedStorePurchaseRewardType = AnimatedStorePurchase::Build(canvas, bar);
    // The event's prize flies into the same coins.
    events->storeBar = bar;
    // Reads back the field filled just above, so the starter offer and other purchases share one
    // animation.
    home->starterStoreGui->animatedStorePurchase = home->animatedStorePurchaseRewardType.get();
  }
  // Over it all, the airplane to a new location.
  WireArrival(home, suitcase, FlybyScene::BuildOverlay(canvas));
}

}  // namespace

// Ties Build to the scene's name without building anything yet. It has to run before this scene is
// loaded by name.
void HomeScene::Register() {
  engine::SceneManager::RegisterScene(kName, Build);
  // The registrations of the screens and popups used from home follow here, so a single call at
  // start-up covers them all.
  StoreScene::Register();
  DailyRewardRow::Register();
  SuitcasePopup::Register();
  LocationView::Register();
  CalendarScene::Register();
  SettingsScene::Register();
  VornaUniversityScene::Register();
}

}  // namespace game
