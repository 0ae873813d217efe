/*
 * Builds the suitcase row on the store's canvas and wires it up. Build makes the blockers, the row
 * and its box, adds the tweens, hands the parts to the two sequences and the box's look, and gives
 * all of these to a DailyReward on an object of its own. Two orders matter: objects made later lie
 * over earlier ones, and BonusRewardSequence finds its tweens by their position among those of the
 * same type, not by their labels. The row is left switched off until DailyReward has something to
 * offer.
 */
#include "home/suitcase/DailyRewardRow.h"

#include <memory>
#include <string>

#include "app/ads/AdHandler.h"
#include "app/ads/AdManagerVorna.h"
#include "app/ui/UiKit.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "home/hub/SceneTweens.h"
#include "home/suitcase/BonusRewardBox.h"
#include "home/suitcase/BonusRewardSequence.h"
#include "home/suitcase/DailyReward.h"
#include "home/suitcase/DailyRewardSequence.h"
#include "home/suitcase/StoreRowRoom.h"
#include "level/store/StoreScene.h"
#include "level/store/StoreSceneCode.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;
using engine::Vector2;
using T = SceneTweens;

// The row's centre and size on the store screen.
constexpr Vector2 kRow{540, 1395};
// The panels, the overlay and the offsets below are fitted to this size by hand, so they need
// adjusting along with it.
constexpr Vector2 kRowSize{900, 430};
constexpr float kSuitcaseSize = 190;
// Where the store's boxes gather while the row shows (their lowest edge), and how much.
constexpr Vector2 kBoxesBottom{540, 165};
constexpr float kBoxesShrink = 0.7f;
constexpr float kSlide = 1080;  // the box leaves and comes back by a screen's width
// Each goes this far in its own direction, so they end 350 apart.
constexpr float kSpread = 175;  // how far the suitcase and the reward part at the burst

// The suitcase's colours per look.
constexpr engine::Color kRegularOutline{1.f, 0.80f, 0.25f, 1};
constexpr engine::Color kDarkerOutline{0.55f, 0.36f, 0.86f, 1};
constexpr engine::Color kShadow{0.09f, 0.13f, 0.25f, 0.28f};

// A fall back down to the rest height (a move to, not by).
std::shared_ptr<XYTranslateTweenSettings> FallTo(float y, float seconds) {
  // The slide is made with distance 0 and then turned into an absolute move. FallTo(-100, 0.22f)
  // ends at -100, where StandAt puts the suitcase, so small errors in a jump cannot add up over
  // repeated hops.
  auto s = SceneTweens::Slide(Tweenums::Down, 0, seconds, easeInQuad);
  s->XYTranslateAnimType = Tweenums::To;
  s->XYTranslateMagnitude = y;
  return s;
}

// A full-screen invisible image that takes every tap while it is on.
engine::GameObject* Blocker(const char* name, engine::GameObject* canvas) {
  engine::Image* image = Kit::FullScreen(name, canvas, UiStyle::kClear);
  // Clear in colour but still a target for taps, which is the whole point of it. It starts
  // switched off so that the store can be used until a sequence turns it on.
  image->raycastTarget = true;
  image->gameObject()->SetActive(false);
  return image->gameObject();
}

// The suitcase's hops: two, a rest, two again. Each shadow shrinks as its suitcase rises.
void AddSuitcaseTweens(engine::GameObject* suitcase, engine::GameObject* shadow) {
  // The suitcase's jumps, falls, turns and landing squishes and the shadow's scaling all share
  // these times. Changing one here keeps them together; changing a single tween below pulls them
  // apart.
  const float up1 = 0.26f, down1 = 0.22f, up2 = 0.2f, down2 = 0.17f;
  T::Add<ScaleTweenSO>(suitcase, "pre-jump squish 1", T::Scale(0.9f, 1.12f, 0.1f, easeOutQuad, true));
  T::Add<ScaleTweenSO>(suitcase, "post-land squish 1",
                       T::Scale(1.16f, 0.84f, 0.09f, easeOutQuad, true, down1));
  T::Add<ScaleTweenSO>(suitcase, "pre-jump squish 2", T::Scale(0.93f, 1.08f, 0.08f, easeOutQuad, true));
  T::Add<ScaleTweenSO>(suitcase, "post-land squish 2",
                       T::Scale(1.12f, 0.88f, 0.08f, easeOutQuad, true, down2));
  T::Add<ScaleTweenSO>(suitcase, "pre-burst squish", T::Scale(1.2f, 0.8f, 0.22f, easeOutQuad, true));
  T::Add<XYTranslateTween>(suitcase, "jump up 1", T::Slide(Tweenums::Up, 55, up1, easeOutQuad));
  T::Add<XYTranslateTween>(suitcase, "fall down 1", FallTo(-100, down1));
  T::Add<XYTranslateTween>(suitcase, "jump up 2", T::Slide(Tweenums::Up, 34, up2, easeOutQuad));
  T::Add<XYTranslateTween>(suitcase, "fall down 2", FallTo(-100, down2));
  T::Add<XYTranslateTween>(suitcase, "pre-burst vibrate",
                           T::Slide(Tweenums::Right, 9, 0.055f, linear, 8, true));
  T::Add<XYTranslateTween>(suitcase, "move left", T::Slide(Tweenums::Left, kSpread, 0.5f, easeOutBack));
  // Half the time in the air: (0.26 + 0.22) / 2 = 0.24 for the first hop and (0.2 + 0.17) / 2 =
  // 0.185 for the second.
  T::Add<RotateTweenSO>(suitcase, "midair rotate 1", T::Turn(9, (up1 + down1) / 2, easeInOutSine));
  T::Add<RotateTweenSO>(suitcase, "midair rotate 2", T::Turn(-7, (up2 + down2) / 2, easeInOutSine));
  T::Add<RotateTweenSO>(suitcase, "wobble inertia", T::Turn(-12, 0.22f, easeOutQuad));

  // The shadow is a sibling of the suitcase, not its child, so it does not follow by itself and
  // needs tweens of its own to match. Its squishes widen it and leave its height alone, since it
  // lies flat on the floor.
  T::Add<ScaleTweenSO>(shadow, "pre-jump squish 1", T::Scale(1.1f, 1, 0.1f, easeOutQuad, true));
  T::Add<ScaleTweenSO>(shadow, "jump up 1", T::Scale(0.65f, 0.65f, up1, easeOutQuad, false));
  T::Add<ScaleTweenSO>(shadow, "fall down 1", T::Scale(1, 1, down1, easeInQuad, false));
  T::Add<ScaleTweenSO>(shadow, "post-land squish 1", T::Scale(1.18f, 1, 0.09f, easeOutQuad, true, down1));
  T::Add<ScaleTweenSO>(shadow, "pre-jump squish 2", T::Scale(1.08f, 1, 0.08f, easeOutQuad, true));
  T::Add<ScaleTweenSO>(shadow, "jump up 2", T::Scale(0.78f, 0.78f, up2, easeOutQuad, false));
  T::Add<ScaleTweenSO>(shadow, "fall down 2", T::Scale(1, 1, down2, easeInQuad, false));
  T::Add<ScaleTweenSO>(shadow, "post-land squish 2", T::Scale(1.12f, 1, 0.08f, easeOutQuad, true, down2));
  T::Add<ScaleTweenSO>(shadow, "pre-burst squish", T::Scale(1.2f, 1, 0.22f, easeOutQuad, true));
  // The same numbers as the suitcase's shake and, below, its move left, so that the two stay
  // together.
  T::Add<XYTranslateTween>(shadow, "pre-burst vibrate",
                           T::Slide(Tweenums::Right, 9, 0.055f, linear, 8, true));
  T::Add<XYTranslateTween>(shadow, "move left", T::Slide(Tweenums::Left, kSpread, 0.5f, easeOutBack));
}

// A child placed at an offset from its parent's middle (the suitcase and the reward stand on
// their bottom edge, so the kit's centre placement does not apply to what they hold).
engine::GameObject* Inside(engine::GameObject* child, Vector2 offset) {
  child->transform().SetAnchoredPosition(offset);
  return child;
}

// Stands an object on its bottom edge at an offset from the box's middle.
void StandAt(engine::GameObject* object, Vector2 offset) {
  // With the pivot on the bottom edge, squishes and stretches work upwards from the floor and the
  // object's foot stays where it is.
  object->transform().SetPivot({0.5f, 0.f});
  object->transform().SetAnchoredPosition(offset);
}

void BuildOverlay(engine::GameObject* box, BonusRewardBox* look) {
  // At {540, 1355} and 320 high, the overlay reaches up to 1515. The header's underline ends at
  // 1521, so the title stays uncovered.
  const Vector2 centre = kRow + Vector2{0, -40};
  const Vector2 clapper = centre + Vector2{-250, 0};
  engine::Image* panel = Kit::Panel("Overlay", box, centre, {850, 320}, Kit::PanelKind::Dark);
  panel->SetColor({0.30f, 0.17f, 0.52f, 1});
  engine::GameObject* overlay = panel->gameObject();
  // A solid backing, so nothing of the free suitcase shows through the overlay's soft panel.
  Kit::Picture("Backing", overlay, centre, {820, 290}, "", {0.30f, 0.17f, 0.52f, 1});
  // The parts below are children of this object, so BonusRewardBox hides them all by switching off
  // this one. A part placed elsewhere would stay visible in the daily look.
  look->bonusRewardOverlayGO = overlay;
  look->bonusSuitcaseGlowImage = Kit::Picture("Glow", overlay, clapper, {330, 330}, "glow", UiStyle::kGold);
  engine::ParticleSystem* sparkles = Kit::Burst("Sparkles", overlay, clapper, Kit::BurstKind::Sparkle);
  // Turns a one-time burst into a steady stream: the bursts are removed and 10 particles a second
  // come instead, for as long as the system plays.
  sparkles->main.loop = true;
  sparkles->main.duration = 1.f;
  sparkles->bursts.clear();
  sparkles->rateOverTime = 10;
  look->bonusSuitcaseParticles = sparkles;
  look->bonusClapperShadowImage =
      Kit::Picture("ClapperShadow", overlay, clapper + Vector2{6, -10}, {190, 190}, "clapper", kShadow);
  look->bonusClapperImage = Kit::Picture("Clapper", overlay, clapper, {190, 190}, "clapper");
  // Lies exactly where the full clapper is; SetGUI shows one of the two at a time.
  look->bonusClapperFadedImage =
      Kit::Picture("ClapperFaded", overlay, clapper, {190, 190}, "clapper", {0.62f, 0.62f, 0.7f, 0.55f});
  look->bonusClapperPlayImage = Kit::Picture("Play", overlay, clapper + Vector2{0, -22}, {86, 86}, "play");
  // Shares its place with the play sign, and SetGUI does not show both together.
  engine::Image* spinner =
      Kit::Picture("Spinner", overlay, clapper + Vector2{0, -22}, {96, 96}, "spinner", UiStyle::kGold);
  // Turns without end, once every 1.2 seconds. SetGUI only shows or hides the spinner and does not
  // start it, so the turning has to be set up here.
  engine::Tweens::RotateAroundZ(spinner->gameObject(), -360, 1.2f).SetLoopCount(-1);
  look->bonusClapperLoadingSpinnerGO = spinner->gameObject();
  // Left empty because SetGUI writes the message that fits the state.
  look->bonusClapperText = Kit::Label("Message", overlay, centre + Vector2{140, 0}, 500, Role::Body, "",
                                      UiStyle::kOnDark, engine::TextAnchor::MiddleCenter, 2);
  // The whole overlay is the button that starts the video.
  engine::Image* face = Kit::Rect("ReadyButton", overlay, centre, {850, 320})->AddComponent<engine::Image>();
  // Invisible, as large as the panel and made last, so it lies over the pictures and the message
  // and takes the tap wherever it lands.
  face->SetColor(UiStyle::kClear);
  auto* ready = face->gameObject()->AddComponent<engine::Button>();
  ready->targetGraphic = face;
  look->bonusRewardReadyButton = ready;
}

}  // namespace

// Only hands over the builder under the row's name; nothing is created until the store scene calls
// it with its canvas.
void DailyRewardRow::Register() { StoreScene::AddRow("DailyReward", &DailyRewardRow::Build); }

void DailyRewardRow::Build(engine::GameObject* canvas) {
  AdManagerVorna::Create();
  // Made before the row and so lies behind it: it covers the store while the row can still be
  // tapped. ClickBlocker is made after the row and covers that too.
  engine::GameObject* backBlocker = Blocker("BackBlocker", canvas);

  // The row: its own tap target, and the sequences.
  engine::GameObject* row = Kit::Rect("DailyRewardRow", canvas, kRow, kRowSize);
  auto* rowFace = row->AddComponent<engine::Image>();
  rowFace->SetColor(UiStyle::kClear);
  auto* rowButton = row->AddComponent<engine::Button>();
  rowButton->targetGraphic = rowFace;
  // Closes the row by shrinking its height to 0 while the width stays; this is why the row is
  // handed over as layoutElementGO below.
  T::Add<ScaleTweenSO>(row, "layout element vertical scale down", T::Scale(1, 0, 0.3f, easeInBack, false));

  // The box and its two looks.
  engine::GameObject* box = Kit::Rect("Box", row, kRow, kRowSize);
  // The group lets the box fade as a whole, with all that stands in it; it starts fully visible.
  T::Group(box, 1)->blocksRaycasts = true;
  auto* look = box->AddComponent<BonusRewardBox>();
  look->regularOutlineColor = kRegularOutline;
  look->darkerOutlineColor = kDarkerOutline;
  look->regularRewardSprite = engine::Sprite::Load("gift");
  look->darkerRewardSprite = engine::Sprite::Load("clapper");
  // The outline is 916 wide and the background 892, which leaves a rim of 12 on each side to carry
  // the look's outline colour.
  engine::Image* outline =
      Kit::Panel("Outline", box, kRow, kRowSize + Vector2{16, 16}, Kit::PanelKind::Panel);
  look->outline = outline;
  look->tileBGImage = Kit::Panel("TileBG", box, kRow, kRowSize - Vector2{8, 8}, Kit::PanelKind::Panel);
  // The same place and size as the tiled background; BonusRewardBox shows one and hides the other,
  // depending on the look.
  engine::Image* solid = Kit::Panel("SolidBG", box, kRow, kRowSize - Vector2{8, 8}, Kit::PanelKind::Dark);
  solid->SetColor({0.36f, 0.22f, 0.62f, 1});
  look->solidBGImage = solid;
  look->regularHeaderColor = UiStyle::kInk;
  look->darkerHeaderColor = UiStyle::kOnDark;
  look->headerTMPro =
      Kit::Label("Header", box, kRow + Vector2{0, 170}, 600, Role::Heading, "DAILY REWARD", UiStyle::kInk);
  engine::Image* underline =
      Kit::Panel("Underline", box, kRow + Vector2{0, 132}, {420, 12}, Kit::PanelKind::Fill);
  underline->SetColor(UiStyle::kGold);
  look->headerUnderline = underline;
  look->rewardImage = Kit::Picture("RewardPicture", box, kRow + Vector2{-370, 170}, {86, 86}, "gift");
  // The way out must be added before the way in: BonusRewardSequence takes the second translate
  // tween and the second alpha tween of the box. Another tween of either type added ahead of them
  // would make it play the wrong one.
  T::Add<XYTranslateTween>(box, "store box slide right", T::Slide(Tweenums::Right, kSlide, 0.4f, easeInBack));
  T::Add<XYTranslateTween>(box, "store box slide left", T::Slide(Tweenums::Left, kSlide, 0.45f, easeOutBack));
  T::Add<AlphaTween>(box, "store box fade out", T::Fade(0, 0.35f));
  T::Add<AlphaTween>(box, "store box fade in", T::Fade(1, 0.35f));

  // The suitcase and the reward stand on the box's floor, each over its shadow.
  engine::GameObject* shadow =
      Kit::Picture("SuitcaseShadow", box, kRow + Vector2{0, -91.5f}, {200, 34}, "circle", kShadow)
          ->gameObject();
  engine::GameObject* rewardShadow =
      Kit::Picture("RewardShadow", box, kRow + Vector2{0, -91.5f}, {150, 28}, "circle", kShadow)
          ->gameObject();
  // The reward and its shadow start invisible and appear through their fade-in tweens.
  T::Group(rewardShadow, 0);
  // Made after both shadows, so it is drawn over them.
  engine::GameObject* suitcase = Kit::Rect("Suitcase", box, kRow, {kSuitcaseSize, kSuitcaseSize});
  StandAt(suitcase, {0, -100});
  engine::GameObject* closed =
      Inside(Kit::Picture("FrontClosed", suitcase, kRow, {kSuitcaseSize, kSuitcaseSize}, "suitcase_closed")
                 ->gameObject(),
             {});
  // Lies exactly over the closed suitcase. Their groups below start at 1 and 0, so only the closed
  // one is seen at first.
  engine::GameObject* opened =
      Inside(Kit::Picture("FrontOpened", suitcase, kRow, {kSuitcaseSize, kSuitcaseSize}, "suitcase_open")
                 ->gameObject(),
             {});
  AddSuitcaseTweens(suitcase, shadow);

  engine::GameObject* reward = Kit::Rect("Reward", box, kRow, {200, 200});
  // The reward is 200 high, so its middle is at 40. The count pill is centred 78 below that and
  // ends at -78, just where the shadow begins (-91.5 + 14 = -77.5).
  StandAt(reward, {0, -60});
  T::Group(reward, 0);
  Inside(Kit::Picture("Image", reward, kRow, {140, 140}, "")->gameObject(), {0, 20});
  // The count on a dark pill reads on both looks of the box.
  Inside(Kit::Panel("CountPill", reward, kRow, {150, 80}, Kit::PanelKind::Dark)->gameObject(), {0, -78});
  Inside(Kit::Label("Count", reward, kRow, 220, Role::Number, "X", UiStyle::kOnDark)->gameObject(), {0, -76});
  T::Add<AlphaTween>(reward, "reward fade in", T::Fade(1, 0.3f));
  T::Add<XYTranslateTween>(reward, "reward move right",
                           T::Slide(Tweenums::Right, kSpread, 0.5f, easeOutBack));
  T::Add<RotateTweenSO>(reward, "reward wobble inertia", T::Turn(10, 0.22f, easeOutQuad));
  T::Add<AlphaTween>(rewardShadow, "reward shadow fade in", T::Fade(1, 0.3f));
  T::Add<XYTranslateTween>(rewardShadow, "reward shadow move right",
                           T::Slide(Tweenums::Right, kSpread, 0.5f, easeOutBack));

  // Built after the suitcase and the reward so that it covers them, and inside the box so that it
  // slides and fades along with it.
  BuildOverlay(box, look);
  engine::GameObject* clickBlocker = Blocker("ClickBlocker", canvas);

  auto* sequence = row->AddComponent<DailyRewardSequence>();
  sequence->backBlockerGO = backBlocker;
  sequence->clickBlockerGO = clickBlocker;
  sequence->suitcaseGO = suitcase;
  sequence->rewardGO = reward;
  sequence->storeBoxGO = box;
  sequence->layoutElementGO = row;
  sequence->suitcaseShadowGO = shadow;
  sequence->rewardShadowGO = rewardShadow;
  // The group's alpha, not the object's active flag, tells open from closed, so both pictures stay
  // switched on.
  sequence->suitcaseFrontClosedCG = T::Group(closed, 1);
  sequence->suitcaseFrontOpenedCG = T::Group(opened, 0);
  sequence->delayBeforeStart = 0.4f;
  sequence->delayBetweenJump = 0.06f;
  sequence->delayBetweenLoop = 1.3f;
  sequence->delayBeforeSuitcaseOpen = 0.2f;
  sequence->delayBeforeStoreBoxRemoval = 1.8f;
  sequence->sound1a = AudioSettings("BoingBubble", 0.45f, 0, false, "first hop");
  sequence->sound2a = AudioSettings("BoingBubble", 0.35f, 0, false, "second hop");
  sequence->sound3a = AudioSettings("buttonClick", 0.8f, 0, false, "tapped");
  sequence->sound4a = AudioSettings("popOpen", 1.f, 0, false, "burst");
  sequence->sound4b = AudioSettings("CartoonSparkle", 0.7f, 0.1f, false, "burst sparkle");
  // On the same object as the daily sequence, so switching on either one's object shows the whole
  // row, and switching it off hides both.
  auto* bonus = row->AddComponent<BonusRewardSequence>();
  bonus->bonusRewardBox = look;
  bonus->delayBeforeBonusRewardEntry = 0.3f;

  // Kept apart from the row because the row is switched off when there is no offer, while
  // DailyReward has to go on checking for a new day.
  engine::GameObject* holder = engine::CreateObject("DailyReward", &canvas->transform());
  auto* daily = holder->AddComponent<DailyReward>();
  daily->dailyRewardSequence = sequence;
  daily->bonusRewardSequence = bonus;
  daily->bonusRewardBox = look;
  // On a canvas without the store's code the bar stays unset, and DailyReward then skips the
  // ticking.
  if (auto* store = canvas->GetComponent<StoreSceneCode>()) daily->storeBar = store->storeBar;
  daily->adHandler = holder->AddComponent<AdHandler>();
  // The store's boxes draw together below the row while it shows.
  if (engine::Transform* body = canvas->transform().Find("StoreDialog/Body")) {
    auto* room = row->AddComponent<StoreRowRoom>();
    for (int i = 0; i < body->childCount(); ++i) {
      engine::GameObject* child = body->GetChild(i)->gameObject();
      // The title, the coin bar and the close button stay where they are; every other child of the
      // body is moved. A new fixed part of the store has to be named here as well.
      if (child->name != "Header" && child->name != "CoinBar" && child->name != "CloseButton")
        room->movers.emplace_back(child);
    }
    // Turns a point on the screen into an offset from {540, 960}: {540, 165} becomes {0, -795}.
    room->towards = kBoxesBottom - Vector2{540, 960};
    room->factor = kBoxesShrink;
  }
  // DailyReward switches the row on when its decision finds something to offer.
  row->SetActive(false);
}

}  // namespace game
