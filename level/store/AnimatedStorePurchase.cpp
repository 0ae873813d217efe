/*
 * Plays the show of a grant that is already in the player's balance: coins, then reward icons, fly
 * to the store bar over a dimmed screen. Data enters through a prepare call, which fills in
 * amounts and icons and aims the flight paths; a play call then starts timed coroutines. Control
 * passes along by landings: the last coin to be launched raises one completion event, the last
 * icon starts the background fade that raises the other, and listeners added by the play call link
 * the stages and end in Reset. The piece lists built by Init run parallel, so one index names the
 * same coin or icon in all of its lists.
 */
#include "level/store/AnimatedStorePurchase.h"

#include <algorithm>
#include <utility>

#include "app/economy/PlayerManager.h"
#include "app/extensions/IntExtensions.h"
#include "app/extensions/StringExtensions.h"
#include "app/services/AudioManager.h"
#include "app/services/ResourceHelper.h"
#include "app/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "level/game/GameManager.h"
#include "tween/grant/GrantPieces.h"
#include "tween/settings/TweenRecipes.h"
#include "tween/ui/RandomizePositionsInCircle.h"

namespace game {

// One pointer for all overlays, not owned here. It is null while no popup is registered, so the
// code below tests it before use.
ISuitcaseRewardSource* AnimatedStorePurchase::suitcase_ = nullptr;

namespace {

// Initialising this constant is what registers the callback; the value itself is not read. The
// callback drops the popup pointer, so that it does not outlive a reset of the static state.
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register(
    "AnimatedStorePurchase", [] { AnimatedStorePurchase::SetSuitcase(nullptr); });

// Without an audio manager the sound is skipped and the animation runs on silently.
void PlaySound(const char* clip, float volume, float delay = 0) {
  if (AudioManager* audio = AudioManager::i.get())
    audio->PlayAudio(AudioSettings(clip, volume, delay, false, ""));
}

// Gives null for a negative index, an index past the end or an empty reference, so callers need
// one null test instead of a range check and a null test.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

void Play(TweenBase* tween) {
  if (tween) tween->Play();
}

// The cast is unchecked: T must be a type that the tweens of this kind really have. A missing
// tween gives an empty reference, which callers still push, so that the lists keep one entry per
// piece and their indexes stay in step.
template <class T>
engine::Ref<T> NthOf(const TweenObject& object, Tweenums::TweenType kind, std::size_t n) {
  std::vector<TweenBase*> all = object.GetTweensByType(kind);
  return n < all.size() ? engine::Ref<T>(static_cast<T*>(all[n])) : engine::Ref<T>();
}

// Interaction is switched off in both uses of the group, shown or hidden; blocks decides whether
// the object swallows clicks meant for what lies beneath. Objects without a canvas group are left
// as they are.
void SetGroup(engine::GameObject* object, float alpha, bool blocks) {
  if (!object) return;
  if (auto* group = object->GetComponent<engine::CanvasGroup>()) {
    group->alpha = alpha;
    group->interactable = false;
    group->blocksRaycasts = blocks;
  }
}

// A snapshot of raw pointers, empty when there is no container. Use it at once and do not keep it
// across frames, as it does not notice children being destroyed.
std::vector<engine::GameObject*> Children(const engine::Ref<engine::GameObject>& container) {
  std::vector<engine::GameObject*> out;
  if (engine::GameObject* c = container.get())
    for (int k = 0; k < c->transform().childCount(); ++k)
      out.push_back(c->transform().GetChild(k)->gameObject());
  return out;
}

}  // namespace

// Lays the pieces out on a canvas of 1080 by 1920, centred on (540, 960). The background is made
// first and the amount text last. The references are handed to the component at the end, and they
// must be in place before Init runs, because Init collects from them just once.
AnimatedStorePurchase* AnimatedStorePurchase::Build(engine::GameObject* parent, StoreBar* coinBar, int coins,
                                                    int powerupSlots) {
  using R = TweenRecipes;
  engine::GameObject* root = UiKit::Rect("GrantOverlay", parent, {540, 960}, {1080, 1920});
  engine::GameObject* background = UiKit::FullScreen("Background", root, UiStyle::kDim)->gameObject();
  SetGroup(background->AddComponent<engine::CanvasGroup>()->gameObject(), 0, false);
  // The fade-in has to be added before the fade-out: TweenSetup tells the two apart by their
  // position on the background alone.
  R::AddFade(background, background, R::FadeTo(1, 0.25f), "BackgroundFadeIn");
  R::AddFade(background, background, R::FadeTo(0, 0.3f), "BackgroundFadeOut");
  const engine::Vector2 centre{540, 960};
  // Paths get a parent of their own. CoinCount and Reset treat each child of the coin container as
  // a coin, so a path placed there would be counted and animated as one.
  engine::GameObject* coinPaths = UiKit::Rect("CoinPaths", root, centre, {600, 600});
  engine::GameObject* coinsContainer = UiKit::Rect("Coins", root, centre, {600, 600});
  // AimCoins looks this component up on the container and scatters the coins afresh for each
  // grant.
  coinsContainer->AddComponent<RandomizePositionsInCircle>()->Setup({0, 0, 0}, 170, false);
  for (int c = 0; c < coins; ++c)
    GrantPieces::Coin("Coin" + std::to_string(c), coinsContainer, coinPaths, centre);
  engine::GameObject* powerupPaths = UiKit::Rect("PowerupPaths", root, {540, 760}, {1080, 300});
  engine::GameObject* powerups = UiKit::Rect("Powerups", root, {540, 760}, {1080, 300});
  const float step = 160;
  for (int p = 0; p < powerupSlots; ++p) {
    // Centres the row on x = 540. With 6 slots the first icon stands at 540 + (0 - 2.5) * 160 =
    // 140 and the last at 540 + (5 - 2.5) * 160 = 940.
    const float x = 540 + (static_cast<float>(p) - (static_cast<float>(powerupSlots) - 1) / 2) * step;
    // The item given here is a filler; the prepare calls set the real item and sprite on the icons
    // they use.
    GrantPieces::Powerup("Powerup" + std::to_string(p), powerups, powerupPaths, {x, 760}, ItemIDs::Undo);
  }
  AnimatedTextPopComponent* pop = GrantPieces::TextPop("CoinTextPop", root, {540, 1220}, "+0");
  auto* overlay = root->AddComponent<AnimatedStorePurchase>();
  overlay->backgroundGO = background;
  overlay->coinsContainerT = coinsContainer;
  overlay->powerupsContainerT = powerups;
  overlay->animatedTextPopGO = pop->gameObject();
  overlay->storeBar = coinBar;
  // Quicker than the component's defaults: a handful of coins in about two seconds.
  overlay->delayBetweenCoins = 0.18f;
  // With six icons the last one sets off 5 * 0.25 = 1.25 s after the first.
  overlay->delayBetweenPowerups = 0.25f;
  return overlay;
}

// Start calls this, but so do the aiming and play calls, since a grant may be prepared before
// Start has run. The flag makes the later calls do nothing, which matters because a second pass
// would append to the coin tween lists and reset a grant already prepared.
void AnimatedStorePurchase::Init() {
  if (initDone_) return;
  initDone_ = true;
  animatedPowerups.clear();
  powerupsScaleUp.clear();
  powerupsFlyToCoinBar.clear();
  powerupsFadeOut.clear();
  // Works before ComponentSetup because Reset walks the containers' children, not the collected
  // lists.
  Reset();
  ComponentSetup();
  TweenSetup();
  if (StoreBar* bar = storeBar.get(); bar && bar->GetComponent<engine::CanvasGroup>())
    bar->ToggleShowCV(true);
}

// The order of the children fixes the index of each piece for the rest of its life. Children
// without the expected component are passed over.
void AnimatedStorePurchase::ComponentSetup() {
  animatedCoins.clear();
  for (engine::GameObject* child : Children(coinsContainerT))
    if (auto* coin = child->GetComponent<AnimatedCoinComponent>()) animatedCoins.emplace_back(coin);
  for (engine::GameObject* child : Children(powerupsContainerT))
    if (auto* icon = child->GetComponent<AnimatedPowerupComponent>()) animatedPowerups.emplace_back(icon);
  if (engine::GameObject* pop = animatedTextPopGO.get())
    animatedTextPop = pop->GetComponent<AnimatedTextPopComponent>();
}

void AnimatedStorePurchase::TweenSetup() {
  // Every piece collects its tweens now, whatever the scene: the overlay's first frame may come
  // before theirs.
  for (const auto& ref : animatedCoins) {
    AnimatedCoinComponent* coin = ref.get();
    if (!coin) continue;
    coin->SetupTweens();
    // Tweens are picked by kind and by their order on the piece. Adding another tween of the same
    // kind ahead of these would shift the choice; for alpha, number 0 is the fade-in and number 1
    // the fade-out.
    coinsSpin.push_back(NthOf<RotateTweenSO>(*coin, Tweenums::Rotate, 0));
    coinsScaleUp.push_back(NthOf<ScaleTweenSO>(*coin, Tweenums::Scale, 0));
    auto flight = NthOf<TranslateTweenBase>(*coin, Tweenums::Translate, 0);
    if (TranslateTweenBase* f = flight.get()) f->SetSplineTargets(coin->GetFlyTargetsContainer());
    coinsFlyToCoinBarIcon.push_back(flight);
    coinsFadeIn.push_back(NthOf<AlphaTween>(*coin, Tweenums::Alpha, 0));
    coinsFadeOut.push_back(NthOf<AlphaTween>(*coin, Tweenums::Alpha, 1));
  }
  for (const auto& ref : animatedPowerups) {
    AnimatedPowerupComponent* icon = ref.get();
    if (!icon) continue;
    icon->SetupTweens();
    powerupsScaleUp.push_back(NthOf<ScaleTweenSO>(*icon, Tweenums::Scale, 0));
    auto flight = NthOf<TranslateTweenBase>(*icon, Tweenums::Translate, 0);
    if (TranslateTweenBase* f = flight.get()) f->SetSplineTargets(icon->GetFlyTargetsContainer());
    powerupsFlyToCoinBar.push_back(flight);
    // For icons the first alpha tween is the fade-out. They need no fade-in, because Reset hides
    // them by zero scale and leaves their alpha at 1.
    powerupsFadeOut.push_back(NthOf<AlphaTween>(*icon, Tweenums::Alpha, 0));
  }
  if (engine::GameObject* background = backgroundGO.get()) {
    std::vector<AlphaTween*> fades = background->GetComponents<AlphaTween>();
    // A missing fade leaves its reference empty. Play ignores that, and PlayBackgroundFadeOutPlus
    // has a branch for it, so the sequence still ends.
    if (!fades.empty()) backgroundFadeIn = fades[0];
    if (fades.size() > 1) backgroundFadeOut = fades[1];
  }
  // One flag for each coin, followed by one for each icon, so this must come after both lists are
  // filled.
  mirrored_.assign(animatedCoins.size() + animatedPowerups.size(), false);
}

// Serves both as the first set-up and as the end of each show, so it must cope with pieces in
// mid-flight as well as with pieces never played.
void AnimatedStorePurchase::Reset() {
  for (engine::GameObject* child : Children(coinsContainerT)) {
    // Running tweens go first; one left alive would write over the scale and alpha set just below.
    engine::Tweens::CancelAll(child);
    child->transform().SetLocalScale({0, 0, 0});
    SetGroup(child, 0, false);
    if (auto* coin = child->GetComponent<AnimatedCoinComponent>()) coin->ResetRotation();
  }
  for (engine::GameObject* child : Children(powerupsContainerT)) {
    engine::Tweens::CancelAll(child);
    child->transform().SetLocalScale({0, 0, 0});
    // Alpha returns to 1 after the fade-out of the last flight, while the zero scale keeps the
    // icon unseen until it pops.
    SetGroup(child, 1, false);
    if (auto* icon = child->GetComponent<AnimatedPowerupComponent>()) {
      icon->StopBurstParticles(true);
      // Icons go back to their saved places. Coins need no such step, as AimCoins scatters them
      // again.
      icon->ResetPosition();
    }
  }
  coinsPurchased = 0;
  SetGroup(backgroundGO.get(), 0, false);
  if (AnimatedTextPopComponent* pop = animatedTextPop.get()) pop->ResetText();
  // The sorting order is put back just on a bar that is active and enabled.
  if (StoreBar* bar = storeBar.get(); bar && bar->gameObject()->activeInHierarchy() && bar->enabled())
    bar->RevertStortingOrder();
  playing_ = false;
}

int AnimatedStorePurchase::CoinCount() const { return static_cast<int>(Children(coinsContainerT).size()); }

// Time from the first coin's launch to the last one's landing, taking the first flight's length as
// that of all. With 5 coins and a gap of 0.18 s it is that length plus 4 * 0.18 = 0.72 s; with no
// coins it is 0.
float AnimatedStorePurchase::GetTotalCoinAnimDuration() const {
  const TranslateTweenBase* first = At(coinsFlyToCoinBarIcon, 0);
  const int n = static_cast<int>(coinsFlyToCoinBarIcon.size());
  return (first ? first->GetDuration() : 0.f) + delayBetweenCoins * static_cast<float>(std::max(0, n - 1));
}

float AnimatedStorePurchase::GetTotalPowerupAnimDuration() const {
  const TranslateTweenBase* first = At(powerupsFlyToCoinBar, 0);
  const int n = static_cast<int>(powerupsFlyToCoinBar.size());
  return (first ? first->GetDuration() : 0.f) + delayBetweenPowerups * static_cast<float>(std::max(0, n - 1));
}

// --- aiming -----------------------------------------------------------------------------

void AnimatedStorePurchase::Mirror(AnimatedFlyingItem& item) {
  // A path is mirrored once: mirroring again would turn it back.
  std::size_t slot = 0;
  // Finds the piece's flag: coins use their own index and icons follow them. With 5 coins, the
  // icon at index 2 has slot 7.
  for (; slot < animatedCoins.size(); ++slot)
    if (animatedCoins[slot].get() == &item) break;
  if (slot == animatedCoins.size())
    for (std::size_t p = 0; p < animatedPowerups.size(); ++p)
      if (animatedPowerups[p].get() == &item) slot = animatedCoins.size() + p;
  if (slot >= mirrored_.size() || mirrored_[slot]) return;
  mirrored_[slot] = true;
  item.FlipFlyTargetsHorizontally();
  item.SetFlyTargetsScale(1, 0.5f, 1);
}

// Prepares the coin part of a grant: places the coins, aims their paths and sets the amount. The
// number of coins flying stays that of the built pieces, whatever the amount.
void AnimatedStorePurchase::AimCoins(int coins, bool mirrored) {
  // Must come before coinsPurchased is set, since the first Init runs Reset, which zeroes it.
  Init();
  std::vector<engine::Transform*> scattered;
  for (engine::GameObject* child : Children(coinsContainerT)) scattered.push_back(&child->transform());
  // Scattering comes before the paths are placed, because the paths are set from where the coins
  // now stand.
  if (engine::GameObject* container = coinsContainerT.get())
    if (auto* scatter = container->GetComponent<RandomizePositionsInCircle>()) scatter->Randomize(scattered);
  StoreBar* bar = storeBar.get();
  engine::Transform* icon = bar ? bar->GetIconRectTransform() : nullptr;
  for (std::size_t c = 0; c < animatedCoins.size(); ++c) {
    AnimatedCoinComponent* coin = animatedCoins[c].get();
    if (!coin) continue;
    coin->SetSortingOrder(frontSortingOrder, behindFrontSortingOrder);
    if (mirrored) Mirror(*coin);
    coin->SetFlyTargetsToThisPosition();
    // The end of the path is taken from the icon's position at this moment, so the bar should
    // already be where it will be during the show.
    if (TranslateTweenBase* flight = At(coinsFlyToCoinBarIcon, static_cast<int>(c)); flight && icon)
      StartCoroutine(flight->SetLastTwoSplineTargetPositions(icon->position()));
  }
  coinsPurchased = coins;
  if (AnimatedTextPopComponent* pop = animatedTextPop.get()) {
    pop->SetText(symbol + IntExtensions::ConvertToFormattedString(coinsPurchased, "{0:n0}"));
    // With the default orders the text is at 53, the pieces at 52 and 51, and the raised bar at
    // 50.
    pop->SetSortingOrder(frontSortingOrder + 1);
  }
  if (bar) bar->SetTickerDuration(GetTotalCoinAnimDuration());
}

// Callers set the items and sprites first; this places, aims and labels the icons. The amount
// callback is called before the method returns, so it may capture the caller's locals by
// reference.
void AnimatedStorePurchase::AimPowerups(int count, bool mirrored,
                                        const std::function<std::string(int)>& amount) {
  Init();
  StoreBar* bar = storeBar.get();
  engine::Transform* target = bar ? bar->GetBackgroundTransform() : nullptr;
  // Items beyond the built icons are not shown: 8 items with 6 icons give 6. The cap also keeps p
  // within both the icon list and the caller's items.
  activePowerups_ = std::min<int>(count, static_cast<int>(animatedPowerups.size()));
  for (int p = 0; p < activePowerups_; ++p) {
    AnimatedPowerupComponent* icon = At(animatedPowerups, p);
    if (!icon) continue;
    icon->SetSortingOrder(frontSortingOrder, behindFrontSortingOrder);
    if (mirrored) Mirror(*icon);
    // Reset returns the icon to this place after the flight, and the path shift below reads it.
    icon->SavePosition();
    icon->SetFlyTargetsToThisPosition();
    if (TranslateTweenBase* flight = At(powerupsFlyToCoinBar, p)) {
      if (target) StartCoroutine(flight->SetLastTwoSplineTargetPositions(target->position()));
      // Moves one inner path point to the other side of zero from the icon, which bends the
      // flight. A saved x of 200 with the factor 0.75 gives -150, and an icon at 0 gets no
      // sideways shift.
      if (!shifted)
        StartCoroutine(flight->SetSplineTargetLocalPositionAtIndex(
            {-icon->GetSavedPosition().x * targetShiftMagnitude, 0, 0}, midTargetIndex));
    }
    icon->SetAmountText(amount(p), "");
  }
  // The shift changes the paths for good: once per overlay.
  if (activePowerups_ > 0) shifted = true;
}

// Reads the coin amount from the box's text and the icons from its item list.
void AnimatedStorePurchase::SettingsSetup(const ShopBox& box) {
  AimCoins(StringExtensions::ConvertToInt(box.coinCountString()), false);
  // Clears the count of an earlier grant, so that a box without items does not fly old icons.
  activePowerups_ = 0;
  if (box.GetShopBoxType() != ShopBoxType::Bundle) return;
  std::vector<RewardInfo> items;
  // Coins already fly as coins, hearts get no icon here, and entries with a count of zero or less
  // are dropped.
  for (const RewardInfo& r : box.boxIAP.items)
    if (r.ID != ItemIDs::Coins && r.ID != ItemIDs::Hearts && r.Count > 0) items.push_back(r);
  for (std::size_t p = 0; p < items.size() && p < animatedPowerups.size(); ++p)
    if (AnimatedPowerupComponent* icon = animatedPowerups[p].get()) {
      icon->SetItemID(items[p].ID);
      icon->SetItemSprite(engine::Sprite::Load(GrantPieces::ItemIcon(items[p].ID)));
    }
  AimPowerups(static_cast<int>(items.size()), false, [&box, this](int p) {
    return box.GetCountStringByItemID(animatedPowerups[static_cast<std::size_t>(p)]->GetItemID());
  });
}

// Does the same from a plain reward list; the first coin entry sets the amount and later ones are
// not added to it.
void AnimatedStorePurchase::SettingsSetup(ShopBoxType kind, const std::vector<RewardInfo>& rewards) {
  int coins = 0;
  for (const RewardInfo& r : rewards)
    if (r.ID == ItemIDs::Coins) {
      coins = r.Count;
      break;
    }
  AimCoins(coins, false);
  activePowerups_ = 0;
  if (kind != ShopBoxType::Bundle) return;
  std::vector<RewardInfo> items;
  for (const RewardInfo& r : rewards)
    if (r.ID != ItemIDs::Coins && r.ID != ItemIDs::Hearts && r.Count > 0) items.push_back(r);
  for (std::size_t p = 0; p < items.size() && p < animatedPowerups.size(); ++p)
    if (AnimatedPowerupComponent* icon = animatedPowerups[p].get()) {
      icon->SetItemID(items[p].ID);
      icon->SetItemSprite(engine::Sprite::Load(GrantPieces::ItemIcon(items[p].ID)));
    }
  AimPowerups(static_cast<int>(items.size()), false,
              [&items](int p) { return std::to_string(items[static_cast<std::size_t>(p)].Count); });
}

// Prepares from the popup's labels, with mirrored paths. Without a popup it warns and leaves the
// overlay as it was.
void AnimatedStorePurchase::SettingsSetupReward() {
  if (!suitcase_) {
    engine::Debug::LogWarning("AnimatedStorePurchase - no suitcase popup to read the reward from");
    return;
  }
  std::vector<std::pair<ItemIDs, std::string>> labels = suitcase_->GetAllCloneData();
  std::string coinLabel;
  auto coinsAt =
      std::find_if(labels.begin(), labels.end(), [](const auto& l) { return l.first == ItemIDs::Coins; });
  if (coinsAt != labels.end()) {
    if (StoreBar* bar = storeBar.get()) bar->DisplayCustomCoinCount(suitcase_->GetOldCoins());
    rewardIncludesCoins = true;
    coinLabel = coinsAt->second;
    // With the coin entry gone, label p belongs to icon p in the loops below.
    labels.erase(coinsAt);
  }
  if (labels.empty()) rewardIsCoinsOnly = true;
  if (rewardIncludesCoins) AimCoins(StringExtensions::ConvertToInt(coinLabel), true);
  activePowerups_ = 0;
  if (animatedPowerups.empty() || rewardIsCoinsOnly) return;
  // One icon per item: those beyond the reward's items stay hidden (none is destroyed, so a
  // later grant on this overlay still has every slot).
  for (std::size_t p = 0; p < labels.size() && p < animatedPowerups.size(); ++p) {
    AnimatedPowerupComponent* icon = animatedPowerups[p].get();
    if (!icon) continue;
    icon->SetItemID(labels[p].first);
    // The sprite arrives through a callback, so the icon is held by a checked reference in case it
    // has been destroyed by then.
    engine::Ref<AnimatedPowerupComponent> slot(icon);
    ResourceHelper::LoadSpriteData(GrantPieces::ItemIcon(labels[p].first),
                                   [slot](std::shared_ptr<engine::Sprite> sprite) {
                                     if (AnimatedPowerupComponent* s = slot.get())
                                       s->SetItemSprite(std::move(sprite));
                                   });
  }
  AimPowerups(static_cast<int>(labels.size()), true,
              [&labels](int p) { return "+" + labels[static_cast<std::size_t>(p)].second; });
}

// --- playing ----------------------------------------------------------------------------

void AnimatedStorePurchase::RaiseStoreBar() {
  // Over the dimmed screen, under the flying pieces; the reset puts it back.
  if (StoreBar* bar = storeBar.get()) bar->ChangeStortingOrder(behindFrontSortingOrder - 1);
}

// The background lies under the flying pieces but over the screen, so making it catch raycasts
// stops clicks for the length of the show. Reset lets them through again.
void AnimatedStorePurchase::BlockInput(bool block) {
  if (engine::GameObject* background = backgroundGO.get())
    if (auto* group = background->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = block;
}

// An old count of 0 means that none is given, and the start is worked back from the balance: 1250
// coins now with 250 bought gives 1000. The result is kept from going below zero, as when there is
// no player manager.
int AnimatedStorePurchase::CountUpStart() const {
  const int old = suitcase_ ? suitcase_->GetOldCoins() : 0;
  if (old != 0) return old;
  PlayerManager* economy = PlayerManager::instance.get();
  return std::max(0, (economy ? economy->GetCoins() : 0) - coinsPurchased);
}

// Call a SettingsSetup first. For coins alone the coin event leads straight to Reset; for a bundle
// it starts the icons, and their event leads to Reset.
void AnimatedStorePurchase::PlayAnimation(bool isBundle) {
  Init();
  playing_ = true;
  // The grant is in the balance already: the bar shows the balance before it until the coins land.
  if (StoreBar* bar = storeBar.get(); bar && coinsPurchased > 0) bar->DisplayCustomCoinCount(CountUpStart());
  RaiseStoreBar();
  BlockInput(true);
  StartCoroutine(AnimateCoins(delayBeforeStart));
  engine::Ref<AnimatedStorePurchase> self(this);
  // Adding the listener after starting the routine is in time, because the event waits for the
  // flights and then for delayAfterEnd.
  OnCoinAnimationsComplete.AddListener([self, isBundle] {
    AnimatedStorePurchase* overlay = self.get();
    if (!overlay) return;
    // Listeners belong to one play; left in place, this one would run again at the end of the next
    // grant.
    overlay->OnCoinAnimationsComplete.RemoveAllListeners();
    if (!isBundle) {
      overlay->Reset();
      return;
    }
    overlay->OnPowerupAnimationsComplete.AddListener([self] {
      if (AnimatedStorePurchase* o = self.get()) {
        o->Reset();
        o->OnPowerupAnimationsComplete.RemoveAllListeners();
      }
    });
    overlay->StartCoroutine(overlay->AnimatePowerups(overlay->delayBetweenCoinsAndPowerups));
  });
}

// Has three courses, chosen by the flags from SettingsSetupReward: coins alone, coins followed by
// icons, or icons alone.
void AnimatedStorePurchase::PlayRewardAnimation() {
  Init();
  playing_ = true;
  if (StoreBar* bar = storeBar.get(); bar && suitcase_) bar->DisplayCustomCoinCount(suitcase_->GetOldCoins());
  RaiseStoreBar();
  BlockInput(true);
  engine::Ref<AnimatedStorePurchase> self(this);
  // Makes a listener that resets the overlay and then clears the event it was added to; the member
  // pointer tells it which one.
  auto resetOn = [self](engine::UIEvent<> AnimatedStorePurchase::*event) {
    return [self, event] {
      if (AnimatedStorePurchase* o = self.get()) {
        o->Reset();
        (o->*event).RemoveAllListeners();
      }
    };
  };
  if (rewardIsCoinsOnly) {
    OnCoinAnimationsComplete.AddListener([self] {
      AnimatedStorePurchase* o = self.get();
      if (!o) return;
      o->Reset();
      // CountUpStart prefers a non-zero old count, so clearing it here makes the next count-up
      // start from the balance again.
      if (suitcase_) suitcase_->SetOldCoins(0);
      o->OnCoinAnimationsComplete.RemoveAllListeners();
    });
    StartCoroutine(AnimateCoins(delayBeforeStart));
  } else if (rewardIncludesCoins) {
    OnCoinAnimationsComplete.AddListener([self, resetOn] {
      AnimatedStorePurchase* o = self.get();
      if (!o) return;
      o->OnCoinAnimationsComplete.RemoveAllListeners();
      o->OnPowerupAnimationsComplete.AddListener(
          resetOn(&AnimatedStorePurchase::OnPowerupAnimationsComplete));
      o->StartCoroutine(o->AnimatePowerups(o->delayBetweenCoinsAndPowerups));
    });
    StartCoroutine(AnimateCoins(delayBeforeStart));
  } else {
    OnPowerupAnimationsComplete.AddListener(resetOn(&AnimatedStorePurchase::OnPowerupAnimationsComplete));
    StartCoroutine(AnimatePowerups(delayBeforeStart));
  }
}

// Takes the action by value so that it lives in the coroutine's frame during the wait, after the
// caller has returned. With zero or negative seconds it runs without waiting.
engine::Routine AnimatedStorePurchase::After(float seconds, std::function<void()> action) {
  if (seconds > 0) co_await engine::WaitForSeconds{seconds};
  if (action) action();
}

// Keeps the event's address through the wait, so pass a member of this overlay and not a local.
void AnimatedStorePurchase::FireLater(engine::UIEvent<>& event) {
  engine::UIEvent<>* fired = &event;
  std::function<void()> fire = [fired] { fired->Invoke(); };
  StartCoroutine(After(delayAfterEnd, std::move(fire)));
}

// Ends as soon as the coin steps are scheduled, not when the coins land; the end of the wave is
// reported by CoinLanded.
engine::Routine AnimatedStorePurchase::AnimateCoins(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  PlayBackgroundFadeIn();
  if (AnimatedTextPopComponent* pop = animatedTextPop.get()) {
    pop->ToggleShow(true);
    pop->AnimateTextPop();
  }
  PlaySound("MagicSparkle", 0.3f);
  PlaySound("CoinDrop", 0.6f);
  const int n = CoinCount();
  for (int c = 0; c < n; ++c) {
    std::function<void()> step = [this, c] { CoinWaveStep(c); };
    // Each step waits from the same moment. With a gap of 0.18 s, coins 0 to 4 start at 0, 0.18,
    // 0.36, 0.54 and 0.72 s.
    StartCoroutine(After(static_cast<float>(c) * delayBetweenCoins, std::move(step)));
  }
}

void AnimatedStorePurchase::CoinWaveStep(int i) {
  PlayCoinSpin(i);
  PlayCoinsFadeIn(i);
  PlayCoinsScaleUp(i);
  PlaySound("CoinFlipShimmer", 0.55f, 0.7f);
  TranslateTweenBase* flight = At(coinsFlyToCoinBarIcon, i);
  // A coin without a flight counts as landed at once; otherwise a missing last flight would leave
  // the completion event unraised and the input blocked.
  if (!flight) {
    CoinLanded(i);
    return;
  }
  engine::Ref<AnimatedStorePurchase> self(this);
  // Set before Play so that the landing cannot be missed, and for one run, because the same tween
  // flies again in the next grant.
  flight->HandleOnCompleteEventOnce(
      [self, i] {
        if (AnimatedStorePurchase* o = self.get()) o->CoinLanded(i);
      },
      true);
  flight->Play();
}

void AnimatedStorePurchase::CoinLanded(int i) {
  PlayCoinBurstParticles();
  PlayCoinsFadeOut(i);
  PlayCoinBarIconPulse();
  // The first landing starts a single count-up for the whole amount; the other coins just add
  // their pulse and particles.
  if (i == 0)
    if (StoreBar* bar = storeBar.get()) bar->TickNewNumber(CountUpStart(), coinsPurchased);
  // The highest index marks the end, since that coin leaves last. With 5 coins it is i = 4.
  if (i + 1 == CoinCount()) FireLater(OnCoinAnimationsComplete);
}

// Pops the icons one after another; their flights are started later, by the last pop.
engine::Routine AnimatedStorePurchase::AnimatePowerups(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  const int n = activePowerups_;
  if (n == 0) {
    // Nothing to fly: straight to the fade-out, so the grant still ends.
    PlayBackgroundFadeOutPlus();
    co_return;
  }
  for (int p = 0; p < n; ++p) {
    std::function<void()> step = [this, p, n] { PowerupPop(p, p + 1 == n); };
    StartCoroutine(After(static_cast<float>(p) * delayBetweenPowerups, std::move(step)));
  }
}

// Every active icon pops before the flights begin: the last one's growth, once complete, launches
// them all with the same spacing.
void AnimatedStorePurchase::PowerupPop(int i, bool last) {
  if (AnimatedPowerupComponent* icon = At(animatedPowerups, i)) SetGroup(icon->gameObject(), 1, false);
  engine::Ref<AnimatedStorePurchase> self(this);
  auto flyAll = [self] {
    AnimatedStorePurchase* o = self.get();
    if (!o) return;
    for (int p = 0; p < o->activePowerups_; ++p) {
      std::function<void()> fly = [o, p] { o->PowerupFly(p); };
      o->StartCoroutine(o->After(static_cast<float>(p) * o->delayBetweenPowerups, std::move(fly)));
    }
  };
  ScaleTweenSO* grow = At(powerupsScaleUp, i);
  // Without a growth tween the last icon launches the flights directly, so the chain does not stop
  // here.
  if (grow)
    grow->Play(nullptr, last ? std::function<void()>(flyAll) : nullptr, true);
  else if (last)
    flyAll();
  PlaySound("SlowPunch", 0.1f);
  PlaySound("GlassTink2", 0.075f, 0.025f);
  std::function<void()> burst = [this, i] {
    if (AnimatedPowerupComponent* icon = At(animatedPowerups, i)) icon->PlayBurstParticles();
  };
  StartCoroutine(After(0.3f, std::move(burst)));
}

void AnimatedStorePurchase::PowerupFly(int i) {
  PlaySound("CartoonSparkle", 0.1f, 0.6f);
  PlaySound("SoftSwish", 0.1f, 0.55f);
  TranslateTweenBase* flight = At(powerupsFlyToCoinBar, i);
  // As with coins, a missing flight counts as a landing, so the last icon still leads to the
  // fade-out.
  if (!flight) {
    PowerupLanded(i);
    return;
  }
  engine::Ref<AnimatedStorePurchase> self(this);
  flight->HandleOnCompleteEventOnce(
      [self, i] {
        if (AnimatedStorePurchase* o = self.get()) o->PowerupLanded(i);
      },
      true);
  flight->Play();
}

void AnimatedStorePurchase::PowerupLanded(int i) {
  if (AnimatedPowerupComponent* icon = At(animatedPowerups, i)) icon->PlayBurstParticles();
  PlayPowerupFadeOut(i);
  PlayCoinBarPulse();
  // The last icon by index starts the fade, whose end leads to the event that resets the overlay.
  if (i + 1 == activePowerups_) PlayBackgroundFadeOutPlus();
}

// Raises the icon event delayAfterEnd seconds after the fade has finished. Without a fade tween it
// still calls PlayBackgroundFadeOut, for the callback and the popup flag handled there, and then
// goes on to the same wait.
void AnimatedStorePurchase::PlayBackgroundFadeOutPlus() {
  engine::Ref<AnimatedStorePurchase> self(this);
  if (AlphaTween* fade = backgroundFadeOut.get()) {
    fade->HandleOnCompleteEventOnce(
        [self] {
          if (AnimatedStorePurchase* o = self.get()) o->FireLater(o->OnPowerupAnimationsComplete);
        },
        true);
    PlayBackgroundFadeOut();
  } else {
    PlayBackgroundFadeOut();
    FireLater(OnPowerupAnimationsComplete);
  }
}

void AnimatedStorePurchase::PlayBackgroundFadeOut() {
  Play(backgroundFadeOut.get());
  if (OnBGFadeOut) {
    // Moved out and cleared before the call, so the callback can set a new OnBGFadeOut without
    // having it wiped afterwards. The explicit null is needed because a moved-from std::function
    // has an unspecified value.
    std::function<void()> once = std::move(OnBGFadeOut);
    OnBGFadeOut = nullptr;
    once();
  }
  // The popup is released as the fade starts, not when it ends.
  if (suitcase_ && suitcase_->IsWaitingForExtraCoinsSequenceToEnd())
    suitcase_->SetWaitingForExtraCoinsSequenceToEnd(false);
}

void AnimatedStorePurchase::PlayCoinSpin(int i) { Play(At(coinsSpin, i)); }
void AnimatedStorePurchase::PlayCoinsFadeIn(int i) { Play(At(coinsFadeIn, i)); }
void AnimatedStorePurchase::PlayCoinsScaleUp(int i) { Play(At(coinsScaleUp, i)); }
// Plays the bare flight. CoinWaveStep is the one that attaches the landing step, so calling this
// alone does not move the sequence on.
void AnimatedStorePurchase::PlayCoinsFlyToCoinBarIcon(int i) { Play(At(coinsFlyToCoinBarIcon, i)); }
void AnimatedStorePurchase::PlayCoinsFadeOut(int i) { Play(At(coinsFadeOut, i)); }
void AnimatedStorePurchase::PlayPowerupScaleUp(int i) { Play(At(powerupsScaleUp, i)); }
// Likewise a bare flight, without the landing step that PowerupFly attaches.
void AnimatedStorePurchase::PlayPowerupFlyToCoinBar(int i) { Play(At(powerupsFlyToCoinBar, i)); }
void AnimatedStorePurchase::PlayPowerupFadeOut(int i) { Play(At(powerupsFadeOut, i)); }
void AnimatedStorePurchase::PlayBackgroundFadeIn() { Play(backgroundFadeIn.get()); }

void AnimatedStorePurchase::PlayCoinBarIconPulse() {
  if (StoreBar* bar = storeBar.get()) bar->PlayIconPulse();
}

void AnimatedStorePurchase::PlayCoinBarPulse() {
  if (StoreBar* bar = storeBar.get()) bar->PlayBarPulse();
}

void AnimatedStorePurchase::PlayCoinBurstParticles() {
  if (StoreBar* bar = storeBar.get()) bar->PlayIconParticles();
}

// Does nothing where no game manager exists.
void AnimatedStorePurchase::RunGuiUpdate() {
  if (GameManager* game = GameManager::instance.get()) game->UpdateItemGuis();
}

}  // namespace game
