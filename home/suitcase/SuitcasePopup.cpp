/*
 * Assembles the popup's object tree from UiKit parts, attaches the tweens to each part and hands
 * the pieces to an AnimatedSliderSuitcase, which plays them. Build creates the parts from back to
 * front, so the order of its blocks is also the order in which they cover each other. Parts that
 * appear later start transparent, small or inactive, matching the first tween they are given.
 * Register makes both the popup and its reward item available as templates.
 */
#include "home/suitcase/SuitcasePopup.h"

#include <array>
#include <memory>

#include "app/ui/UiKit.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "home/hub/SceneTweens.h"
#include "home/suitcase/ExtraCoins.h"
#include "home/suitcase/SuitcaseScene.h"

namespace game {

namespace {

using Kit = UiKit;
using Role = UiStyle::Role;
using engine::Vector2;
using T = SceneTweens;

// The middle of a 1080 by 1920 layout; the root takes twice this as its size. The positions below
// are in the same units.
constexpr Vector2 kScreen{540, 960};
constexpr Vector2 kSuitcase{540, 640};
// Where rewards come out: 120 above the suitcase's centre, so the two must be moved together.
constexpr Vector2 kMouth{540, 760};
constexpr Vector2 kCounter{540, 1650};
constexpr float kSuitcaseSize = 470;
constexpr float kRow1 = 1330, kRow2 = 1070;
// The slots: the even ones fill from the middle of the top row outwards, then the bottom row;
// the odd ones are three in the top row, then three in the bottom row.
constexpr std::array<Vector2, 8> kEven = {{{420, kRow1},
                                           {660, kRow1},
                                           {180, kRow1},
                                           {900, kRow1},
                                           {420, kRow2},
                                           {660, kRow2},
                                           {180, kRow2},
                                           {900, kRow2}}};
// Each table's order is the order in which its targets are stored, so reordering entries changes
// which slot comes first.
constexpr std::array<Vector2, 6> kOdd = {
    {{540, kRow1}, {300, kRow1}, {780, kRow1}, {540, kRow2}, {300, kRow2}, {780, kRow2}}};

std::shared_ptr<XYTranslateTweenSettings> Bob(float by, float seconds, int loops) {
  return SceneTweens::Slide(Tweenums::Up, by, seconds, easeInOutSine, loops, true);
}

// A path container with its points: from the suitcase's mouth over an arc to the end, which
// is doubled so the path ends there.
engine::GameObject* Path(const char* name, engine::GameObject* parent, Vector2 from, Vector2 to) {
  engine::GameObject* container = Kit::Rect(name, parent, kScreen, {10, 10});
  // The arc peaks halfway across and 120 above the higher end. From the mouth at {540, 760} to the
  // slot at {420, 1330} the apex is {480, 1450}, so an item overshoots its slot and drops into it.
  const Vector2 apex{(from.x + to.x) / 2, std::max(from.y, to.y) + 120};
  int n = 0;
  // The points become children named Point0 to Point3, created in travel order.
  for (Vector2 at : {from, apex, to, to}) Kit::Rect("Point" + std::to_string(n++), container, at, {10, 10});
  return container;
}

// One item of the reward: its picture and its amount, with the tweens of its way out.
engine::GameObject* BuildItem(engine::Transform* parent) {
  // The parent is null when a template is built without one. The item starts at the suitcase's
  // mouth, where the slot paths begin too.
  engine::GameObject* item =
      Kit::Rect(SuitcasePopup::kItemTemplate, parent ? parent->gameObject() : nullptr, kMouth, {220, 270});
  // Starts at alpha 0, from which "reward in" fades it up; picture and amount are children, so one
  // group covers both.
  T::Group(item, 0);
  Kit::Picture("Picture", item, kMouth + Vector2{0, 35}, {170, 170}, "");
  Kit::Label("Amount", item, kMouth + Vector2{0, -92}, 240, Role::BigNumber, "0", UiStyle::kOnDark);
  T::Add<AlphaTween>(item, "reward in", T::Fade(1, 0.25f));
  T::Add<XYTranslateTween>(item, "reward up", Bob(200, 0.4f, 1));
  T::Add<XYTranslateTween>(item, "reward float", Bob(12, 0.9f, -1));
  auto to = std::make_shared<TranslateToTweenSettings>();
  // Only the time and the ease are set here; the tween gets no destination while the item is
  // built.
  to->Duration = 0.45f;
  to->EaseType = easeInBack;
  T::Add<TranslateToTween>(item, "reward to counter", to);
  // Unlike the suitcase's path, this one gets no targets here, since the slots are separate
  // containers kept in evenTargets and oddTargets.
  T::AddPath(item, "reward spread", 0.55f, easeOutQuad);
  item->SetActive(false);
  return item;
}

void AddExtraCoins(engine::GameObject* root, AnimatedSliderSuitcase* popup) {
  Kit::DialogParts dialog = Kit::Dialog("ExtraCoins", root, {540, 980}, {900, 900}, "WANT MORE?");
  auto* offer = dialog.root->AddComponent<ExtraCoins>();
  // The offer sits on the dialog's root but hides only the body during a video, so its own object
  // stays active to receive the result and run the delayed hide.
  offer->popup = dialog.body;
  Kit::Label("Pitch", dialog.body, {540, 1230}, 760, Role::Body, "Watch a short video\nfor more coins!",
             UiStyle::kInk, engine::TextAnchor::MiddleCenter, 2);
  Kit::Picture("Coins", dialog.body, {540, 1080}, {170, 170}, "coins");
  offer->upgradeRewardAmountText =
      Kit::Label("UpgradeAmount", dialog.body, {540, 950}, 760, Role::BigNumber, "", UiStyle::kInk);
  engine::Button* watch =
      Kit::MakeButton("WatchButton", dialog.body, {540, 810}, {560, 140}, Kit::ButtonKind::Primary, "WATCH");
  Kit::Picture("Play", watch->gameObject(), {330, 810}, {80, 80}, "play");
  offer->rewardAmountText =
      Kit::Label("RewardAmount", dialog.body, {540, 690}, 760, Role::Body, "", UiStyle::kInkSoft);
  engine::Button* no = Kit::MakeButton("NoThanksButton", dialog.body, {540, 590}, {420, 110},
                                       Kit::ButtonKind::Secondary, "NO THANKS");
  engine::Button* close =
      Kit::IconButton("CloseButton", dialog.body, {930, 1370}, 110, Kit::ButtonKind::Danger, "close", "");
  // The listeners share one Ref and test it on each click, so a button that outlives the offer
  // does nothing.
  engine::Ref<ExtraCoins> self(offer);
  watch->onClick.AddPersistentListener([self] {
    if (self) self->onClick_WatchAd();
  });
  no->onClick.AddPersistentListener([self] {
    if (self) self->onClick_NoThanks();
  });
  close->onClick.AddPersistentListener([self] {
    if (self) self->onClose();
  });
  // Stays off until ExtraCoins::Setup finds a video ready and switches it on.
  dialog.root->SetActive(false);
  popup->extraCoins = offer;
}

}  // namespace

void SuitcasePopup::Register() {
  SuitcaseScene::Register();
  engine::Templates::Register(kItemTemplate, &BuildItem);
  engine::Templates::Register(AnimatedSliderSuitcase::kTemplate, [](engine::Transform* parent) {
    // Build returns the component, while a template has to give back the object that carries it.
    return Build(parent ? parent->gameObject() : nullptr)->gameObject();
  });
}

AnimatedSliderSuitcase* SuitcasePopup::Build(engine::GameObject* parent) {
  // Lets Build be used without a prior Register, and the check avoids registering the item twice.
  if (!engine::Templates::Has(kItemTemplate)) engine::Templates::Register(kItemTemplate, &BuildItem);
  engine::GameObject* root = Kit::Rect("SuitcasePopup", parent, kScreen, kScreen * 2);
  auto* popup = root->AddComponent<AnimatedSliderSuitcase>();

  engine::Image* dim = Kit::FullScreen("Background", root, {0.05f, 0.07f, 0.17f, 0.86f});
  engine::GameObject* background = dim->gameObject();
  // The background starts transparent but is set to take touches from the start, not just once its
  // fade has ended.
  T::Group(background, 0)->blocksRaycasts = true;
  Kit::Picture("Glow", background, kSuitcase + Vector2{0, 240}, {1000, 1000}, "glow",
               {1.f, 0.85f, 0.4f, 0.35f});
  T::Add<AlphaTween>(background, "background fade in", T::Fade(1, 0.35f));
  T::Add<AlphaTween>(background, "background fade out", T::Fade(0, 0.4f));
  popup->backgroundGO = background;

  Kit::CounterParts counter = Kit::Counter("Counter", root, kCounter, {400, 130}, "coin", "0");
  // The pill is reached as the icon's parent, so the fade and the pulse rely on the icon staying
  // its direct child.
  engine::GameObject* pill = counter.icon->transform().parent()->gameObject();
  T::Group(pill, 0);
  T::Add<AlphaTween>(pill, "reward count in", T::Fade(1, 0.3f));
  T::Add<ScaleTweenSO>(pill, "reward count pulse", T::Scale(1.15f, 1.15f, 0.12f, easeOutQuad, true));
  popup->rewardCountImage = counter.icon;
  popup->rewardCountText = counter.value;
  popup->rewardOutParticle = Kit::Burst("CounterSparks", root, kCounter, Kit::BurstKind::Sparkle);

  engine::GameObject* slots = Kit::Rect("Slots", root, kScreen, {10, 10});
  // Slot i of the table becomes target i, eight even paths and then six odd ones, all starting at
  // the mouth.
  for (size_t i = 0; i < kEven.size(); ++i)
    popup->evenTargets.emplace_back(Path(("Even" + std::to_string(i)).c_str(), slots, kMouth, kEven[i]));
  for (size_t i = 0; i < kOdd.size(); ++i)
    popup->oddTargets.emplace_back(Path(("Odd" + std::to_string(i)).c_str(), slots, kMouth, kOdd[i]));

  // Same place and size as the closed suitcase below, so swapping one for the other does not shift
  // the picture.
  engine::GameObject* open =
      Kit::Picture("SuitcaseOpen", root, kSuitcase, {kSuitcaseSize, kSuitcaseSize}, "suitcase_open")
          ->gameObject();
  T::Add<ScaleTweenSO>(open, "open suitcase settle", T::Scale(1.08f, 0.93f, 0.12f, easeOutQuad, true));
  open->SetActive(false);
  popup->suitcaseOpenGO = open;

  popup->rewardUpParticle = Kit::Burst("RewardSparks", root, kMouth, Kit::BurstKind::Sparkle);
  // The popup owns this first item directly, made by the same function as the template, so both
  // carry the same tweens.
  engine::GameObject* item = BuildItem(&root->transform());
  popup->rewardGO = item;

  // Built after the open suitcase and the item, so it covers them.
  engine::GameObject* closed =
      Kit::Picture("SuitcaseClosed", root, kSuitcase, {kSuitcaseSize, kSuitcaseSize}, "suitcase_closed")
          ->gameObject();
  // The starting size for "closed suitcase grow", which brings it to full size in the same 0.7
  // seconds as the flight; change both durations together.
  closed->transform().SetLocalScale({0.35f, 0.35f, 1});
  T::Group(closed, 0);
  T::AddPath(closed, "closed suitcase fly in", 0.7f, easeInOutQuad);
  T::Add<ScaleTweenSO>(closed, "closed suitcase grow", T::Scale(1, 1, 0.7f, easeOutBack, false));
  // The squash widens as it flattens: the 470 square goes to about 573 by 367, then the squash up
  // makes it 423 by 536.
  T::Add<ScaleTweenSO>(closed, "closed suitcase squash down",
                       T::Scale(1.22f, 0.78f, 0.16f, easeOutQuad, false));
  T::Add<ScaleTweenSO>(closed, "closed suitcase squash up", T::Scale(0.9f, 1.14f, 0.12f, easeOutQuad, false));
  T::Add<AlphaTween>(closed, "closed suitcase in", T::Fade(1, 0.25f));
  popup->suitcaseClosedGO = closed;
  // Flies from the screen's centre at y 960 down to y 640, by way of an apex at 1080, so it rises
  // a little before it drops. The gift box below gets the same arc from its own container.
  engine::GameObject* fly = Path("FlyTargets", root, kScreen, kSuitcase);
  popup->suitcaseFlyTargets = fly;
  // Finds the path tween added above, so it has to come after AddPath.
  if (auto* path = closed->GetComponent<TranslateTween>()) path->SetSplineTargets(fly);

  engine::GameObject* box = Kit::Picture("MaxGift", root, kSuitcase, {400, 400}, "gift")->gameObject();
  box->transform().SetLocalScale({0.4f, 0.4f, 1});
  T::Group(box, 0);
  TranslateTween* boxFly = T::AddPath(box, "max gift fly in", 0.7f, easeInOutQuad);
  boxFly->SetSplineTargets(Path("MaxGiftTargets", root, kScreen, kSuitcase));
  T::Add<ScaleTweenSO>(box, "max gift grow in", T::Scale(1, 1, 0.7f, easeOutBack, false));
  T::Add<ScaleTweenSO>(box, "max gift squash down", T::Scale(1.22f, 0.78f, 0.16f, easeOutQuad, false));
  T::Add<ScaleTweenSO>(box, "max gift squash up", T::Scale(0.9f, 1.14f, 0.12f, easeOutQuad, false));
  // The gift box has this extra step because the squash up leaves it at 0.9 by 1.14; the closed
  // suitcase has no such step.
  T::Add<ScaleTweenSO>(box, "max gift squash to normal", T::Scale(1, 1, 0.12f, easeOutQuad, false));
  T::Add<AlphaTween>(box, "max gift fade in", T::Fade(1, 0.25f));
  box->SetActive(false);
  popup->maxGiftGO = box;

  engine::GameObject* claim =
      Kit::Label("ClaimText", root, {540, 330}, 900, Role::Title, "TAP TO CLAIM", UiStyle::kGold)
          ->gameObject();
  T::Group(claim, 0);
  T::Add<AlphaTween>(claim, "claim text in", T::Fade(1, 0.3f));
  T::Add<AlphaTween>(claim, "claim text out", T::Fade(0, 0.25f));
  popup->claimTextGO = claim;

  AddExtraCoins(root, popup);

  // Built last so that it lies over the whole popup, the extra-coins offer included. It is clear
  // and starts inactive; left on, it would cover the offer's buttons.
  engine::Image* tap = Kit::FullScreen("TapOverlay", root, UiStyle::kClear);
  auto* overlay = tap->gameObject()->AddComponent<engine::Button>();
  overlay->targetGraphic = tap;
  tap->gameObject()->SetActive(false);
  popup->tapOverlay = overlay;

  // Switched off only after all parts are in place, so the caller gets a finished but hidden
  // popup.
  root->SetActive(false);
  return popup;
}

}  // namespace game
