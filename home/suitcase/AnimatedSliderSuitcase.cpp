/*
 * Plays a reward popup as a chain of tween callbacks: a suitcase or gift box flies in, squashes
 * and opens, then the items come out one by one, and a tap closes it. A caller first supplies the
 * reward or gift and the path end points, then AnimatePart1 starts the chain, and each step starts
 * the next from its completion callback. currentCount, rewardCount and the clone lists are the
 * shared state: they decide which item is shown, which slot it takes and when the claim text
 * appears. The callbacks hold a Ref to the popup and test it, because a tween or a wait can end
 * after the popup is gone. Enabling the object destroys the old item clones, makes the first new
 * one and looks up the tweens, so activation comes before playing.
 */
#include "home/suitcase/AnimatedSliderSuitcase.h"

#include <cmath>
#include <utility>

#include "app/economy/Items.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/extensions/MaterialExtensions.h"
#include "app/services/AudioManager.h"
#include "app/services/ResourceHelper.h"
#include "app/startup/LoginManager.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "home/hub/HomeSceneCode.h"
#include "home/hub/SequenceParts.h"
#include "home/suitcase/ExtraCoins.h"
#include "home/suitcase/SuitcaseHooks.h"
#include "home/suitcase/SuitcaseSlots.h"
#include "level/store/AnimatedStorePurchase.h"

namespace game {

namespace {

using Parts = SequenceParts;

// Guards the direct uses of HomeSceneCode::i below. It says only that the home code exists, while
// ActiveSceneIsHome asks which scene is active.
bool HomeExists() { return HomeSceneCode::i.get() != nullptr; }

bool ActiveSceneIsHome() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene && scene->name == "Home";
}

// The first component of a kind on the object or one of its parents.
template <class T>
T* OnSelfOrAbove(engine::GameObject* object) {
  // Starts with the object itself, so a component there wins over one on a parent; a null object
  // skips the loop and gives null.
  for (engine::GameObject* o = object; o; o = o->parent())
    if (T* found = o->GetComponent<T>()) return found;
  return nullptr;
}

// Starts a tween with optional callbacks. Without a tween both run at once, start before complete,
// inside this call, so a chain whose tweens are all missing runs through synchronously.
void Play(TweenBase* tween, std::function<void()> start = {}, std::function<void()> complete = {}) {
  if (!tween) {
    // A missing tween still moves the popup on, so it never waits for good.
    if (start) start();
    if (complete) complete();
    return;
  }
  tween->Play(Parts::OrNothing(std::move(start)), Parts::OrNothing(std::move(complete)), true);
}

// Does nothing if the object is gone or has no CanvasGroup.
void GroupAlpha(const engine::Ref<engine::GameObject>& object, float alpha) {
  if (engine::GameObject* o = object.get())
    if (auto* group = o->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}

// The path points of a container: its children, in order.
std::vector<engine::Transform*> Points(engine::GameObject* container) {
  // A missing container gives an empty list, which the callers treat as having no path to change.
  std::vector<engine::Transform*> out;
  if (!container) return out;
  for (int i = 0; i < container->transform().childCount(); ++i)
    out.push_back(container->transform().GetChild(i));
  return out;
}

std::string AmountText(int amount) { return std::to_string(amount); }

// Parses as long long, so a number too large for int still counts as a number.
bool IsWholeNumber(const std::string& text) { return engine::ParseInteger<long long>(text).has_value(); }

}  // namespace

void AnimatedSliderSuitcase::Sound(const char* clip, float volume) {
  if (AudioManager* audio = AudioManager::i.get())
    audio->PlayAudio(AudioSettings(clip, volume, 0, false, ""));
}

void AnimatedSliderSuitcase::Awake() { AnimatedStorePurchase::SetSuitcase(this); }

// Undoes the registration made in Awake.
void AnimatedSliderSuitcase::OnDestroy() { AnimatedStorePurchase::ClearSuitcase(this); }

// Runs at each activation, so flags from an earlier play, such as an accepted add-on, don't leak
// into the next one. The tweens found here belong to the fixed objects; those of an item are
// looked up in CreateClone.
void AnimatedSliderSuitcase::OnEnable() {
  waitingForExtraCoins_ = false;
  displayRVRewardValues = false;
  Reset();
  TakeTweens();
  if (engine::ParticleSystem* sparks = rewardUpParticle.get()) {
    engine::GameObject* holder = sparks->gameObject();
    // When the particle object has children, the emission colour goes to the first child's
    // renderer instead of its own, and a renderer is added if there is none.
    if (holder->transform().childCount() > 0) holder = holder->transform().GetChild(0)->gameObject();
    auto* look = holder->GetComponent<engine::ParticleSystemRenderer>();
    if (!look) look = holder->AddComponent<engine::ParticleSystemRenderer>();
    MaterialExtensions::SetEmissionColorAndIntensity(look, rewardUpSparkEmissionColor,
                                                     rewardUpSparkEmissionIntensity, "_EmissionColor");
  }
}

// Leaves the claim text invisible, so that the next play can fade it in from nothing.
void AnimatedSliderSuitcase::OnDisable() { GroupAlpha(claimTextGO, 0); }

void AnimatedSliderSuitcase::Reset() {
  // Every play starts with no items out, so the popup can be played again in the same scene.
  for (const engine::Ref<engine::GameObject>& clone : allClones)
    if (engine::GameObject* c = clone.get()) engine::Destroy(c);
  // Both lists are cleared together because GetAllCloneData pairs them by index.
  allClones.clear();
  allClonesID.clear();
  currentCount = 0;
  currentRewardClone.reset();
  // Reads the kind of the coming play, so PlayAnimationOnly sets the flag before it activates the
  // object. For the gift box, AnimatePart1 hides both suitcase objects itself.
  if (isTravelSuitcase) {
    SetActive(suitcaseClosedGO, true);
    SetActive(suitcaseOpenGO, false);
  }
  // The first clone must exist before the first ShowItem, which fills a clone but never makes one.
  CreateClone();
}

// Tweens are told apart only by type and position among the components of their object. On the
// closed suitcase, for example, scale tween 0 grows it, 1 squashes it down and 2 squashes it up,
// so reordering the components there swaps their roles.
void AnimatedSliderSuitcase::TakeTweens() {
  engine::GameObject* background = backgroundGO.get();
  backgroundFadeIn = Parts::Nth<AlphaTween>(background, 0);
  backgroundFadeOut = Parts::Nth<AlphaTween>(background, 1);
  engine::GameObject* closed = suitcaseClosedGO.get();
  suitcaseClosedFlyIn = Parts::Nth<TranslateTween>(closed, 0);
  suitcaseClosedGrow = Parts::Nth<ScaleTweenSO>(closed, 0);
  suitcaseClosedSquashDown = Parts::Nth<ScaleTweenSO>(closed, 1);
  suitcaseClosedSquashUp = Parts::Nth<ScaleTweenSO>(closed, 2);
  suitcaseClosedIn = Parts::Nth<AlphaTween>(closed, 0);
  suitcaseOpenSquashToNormal = Parts::Nth<ScaleTweenSO>(suitcaseOpenGO.get(), 0);
  claimTextIn = Parts::Nth<AlphaTween>(claimTextGO.get(), 0);
  claimTextOut = Parts::Nth<AlphaTween>(claimTextGO.get(), 1);
  // The counter's fade and pulse may sit on the image or on any parent, hence the upward search.
  engine::GameObject* counter = rewardCountImage ? rewardCountImage->gameObject() : nullptr;
  rewardCountIn = OnSelfOrAbove<AlphaTween>(counter);
  rewardCountPulse = OnSelfOrAbove<ScaleTweenSO>(counter);
  engine::GameObject* box = maxGiftGO.get();
  maxGiftFlyIn = Parts::Nth<TranslateTween>(box, 0);
  maxGiftGrowIn = Parts::Nth<ScaleTweenSO>(box, 0);
  maxGiftSquashDown = Parts::Nth<ScaleTweenSO>(box, 1);
  maxGiftSquashUp = Parts::Nth<ScaleTweenSO>(box, 2);
  maxGiftSquashToNormal = Parts::Nth<ScaleTweenSO>(box, 3);
  maxGiftFadeIn = Parts::Nth<AlphaTween>(box, 0);
}

// Makes the next item from the template and points the reward tweens and the amount text at it.
// These fields follow the newest clone, so a step that needs an item's tweens has to run before
// the next call.
void AnimatedSliderSuitcase::CreateClone() {
  engine::GameObject* item = rewardGO.get();
  if (!item) return;
  engine::GameObject* clone = engine::Instantiate(item->name, item->transform().parent());
  if (!clone) return;
  clone->transform().SetAnchoredPosition(item->transform().anchoredPosition());
  // Remembered so that Reset can destroy it; its entry in allClonesID follows only when ShowItem
  // gives it an item.
  allClones.emplace_back(clone);
  clone->SetActive(true);
  currentRewardClone = clone;
  rewardIn = Parts::Nth<AlphaTween>(clone, 0);
  rewardUp = Parts::Nth<XYTranslateTween>(clone, 0);
  rewardFloat = Parts::Nth<XYTranslateTween>(clone, 1);
  rewardTranslateToCount = Parts::Nth<TranslateToTween>(clone, 0);
  rewardSpread = Parts::Nth<TranslateTween>(clone, 0);
  // With fewer than two children there is no amount label, and SetRewardAmountToPopup then does
  // nothing.
  rewardPopupText = clone->transform().childCount() > 1
                        ? clone->transform().GetChild(1)->gameObject()->GetComponent<engine::Text>()
                        : nullptr;
}

engine::Vector3 AnimatedSliderSuitcase::ScreenCentre() const { return transform().position(); }

// Takes the amounts that the counter shows as the old stock. Without a PlayerManager the earlier
// values stay.
void AnimatedSliderSuitcase::SetOldInventory() {
  PlayerManager* economy = PlayerManager::instance.get();
  if (!economy) return;
  oldCoins = economy->Data().NumCoins();
  ownedItems = economy->Data().OwnedItems();
}

// Prepares and starts a travel suitcase. The path's destination is set before its origin, because
// the origin step works out the arc from the end point already in place.
void AnimatedSliderSuitcase::PlayAnimationOnly(SuitcaseReward playReward,
                                               std::optional<SuitcaseReward> upgradedReward,
                                               engine::Vector3 startPos, bool fadeInBackground,
                                               Action animationCompleteCallback) {
  onAnimationComplete = std::move(animationCompleteCallback);
  // Set before the activation below, since OnEnable runs Reset, which closes the suitcase only
  // when this is true.
  isTravelSuitcase = true;
  gameObject()->SetActive(true);
  const engine::Vector3 open = suitcaseOpenGO ? suitcaseOpenGO->transform().position() : engine::Vector3{};
  // Where the open suitcase stands: the middle of the screen.
  SetClosedSuitcaseTranslateDestination(open);
  SetReward(std::move(playReward), std::move(upgradedReward));
  SetClosedSuitcaseTranslateOrigin(startPos);
  SetClosedSuitcasePosition(startPos);
  engine::Ref<AnimatedSliderSuitcase> self(this);
  // Waits 0.05 seconds when the background fades in and 0 seconds otherwise.
  StartCoroutine(PlayAfter(fadeInBackground ? 0.05f : 0.f, [self, fadeInBackground] {
    if (self) self->AnimatePart1(true, fadeInBackground);
  }));
}

// Zero old coins and no owned items make the counter start from nothing instead of from the
// player's stock.
void AnimatedSliderSuitcase::PlayCoinReward(int coins, std::function<void()> done) {
  oldCoins = 0;
  ownedItems.clear();
  PlayAnimationOnly({"gameScene_suitcase", {{ItemIDs::Coins, coins}}}, std::nullopt, ScreenCentre(), true,
                    std::move(done));
}

// Fills in the gift and its path, then starts the box variant. The box lands where the open
// suitcase stands, and AnimatePart1 comes last because it activates the object and starts the
// fly-in.
void AnimatedSliderSuitcase::PlayMaxGift(std::vector<RewardInfo> items, engine::Vector3 from,
                                         std::function<void()> done) {
  Gift month;
  month.bundleItems = std::move(items);
  SetGift(month);
  SetMaxGiftTranslateOrigin(from);
  if (engine::GameObject* open = suitcaseOpenGO.get())
    SetMaxGiftTranslateDestination(open->transform().position());
  SetMaxGiftPosition(from);
  onAnimationComplete = std::move(done);
  AnimatePart1(false, true);
}

// The shared delay for the steps. The action is taken by value, so the coroutine owns it for the
// length of the wait.
engine::Routine AnimatedSliderSuitcase::PlayAfter(float seconds, Action action) {
  co_await engine::WaitForSeconds{seconds};
  if (action) action();
}

// The count is taken after Shown has processed the list, so the slot layout and the test for the
// last item match what is really displayed.
void AnimatedSliderSuitcase::SetReward(SuitcaseReward r, std::optional<SuitcaseReward> ra) {
  r.items = SuitcaseSlots::Shown(r.items);
  reward = std::move(r);
  rewardAddon = std::move(ra);
  rewardCount = static_cast<int>(reward.items.size());
}

// Moves the first path point to the start. With no points there is nothing to change.
void AnimatedSliderSuitcase::SetClosedSuitcaseTranslateOrigin(engine::Vector3 point) {
  std::vector<engine::Transform*> points = Points(suitcaseFlyTargets.get());
  if (points.empty()) return;
  points.front()->SetPosition(point);
  // The path arcs up halfway between where the suitcase starts and where it lands.
  if (points.size() >= 4) {
    const engine::Vector3 end = points.back()->position();
    points[1]->SetPosition({(point.x + end.x) / 2, std::max(point.y, end.y) + 260, 0});
  }
  if (TranslateTween* fly = suitcaseClosedFlyIn.get()) fly->SetSplineTargets(suitcaseFlyTargets.get());
}

// Puts the last two points on the same spot, so it needs at least two. Call it before
// SetClosedSuitcaseTranslateOrigin, which reads the last point.
void AnimatedSliderSuitcase::SetClosedSuitcaseTranslateDestination(engine::Vector3 point) {
  std::vector<engine::Transform*> points = Points(suitcaseFlyTargets.get());
  if (points.size() < 2) return;
  points[points.size() - 1]->SetPosition(point);
  points[points.size() - 2]->SetPosition(point);
  if (TranslateTween* fly = suitcaseClosedFlyIn.get()) fly->SetSplineTargets(suitcaseFlyTargets.get());
}

void AnimatedSliderSuitcase::SetClosedSuitcasePosition(engine::Vector3 point) {
  if (engine::GameObject* closed = suitcaseClosedGO.get()) closed->transform().SetPosition(point);
}

// Works on a copy, so the caller's gift keeps its full list. As in SetReward, the count comes from
// the processed items.
void AnimatedSliderSuitcase::SetGift(const Gift& g) {
  gift = g;
  gift.bundleItems = SuitcaseSlots::Shown(gift.bundleItems);
  rewardCount = static_cast<int>(gift.bundleItems.size());
}

// May be called while the popup is still inactive, before OnEnable has looked up the tweens, so it
// fetches them on demand. InitBody runs after the point has moved.
void AnimatedSliderSuitcase::SetMaxGiftTranslateOrigin(engine::Vector3 point) {
  if (!maxGiftFlyIn) TakeTweens();
  TranslateTween* fly = maxGiftFlyIn.get();
  if (!fly || !fly->splineTargets) return;
  std::vector<engine::Transform*> points = Points(fly->splineTargets.get());
  if (!points.empty()) points.front()->SetPosition(point);
  fly->InitBody();
}

// Like the origin setter, but moves the last two points together and leaves shorter paths
// untouched.
void AnimatedSliderSuitcase::SetMaxGiftTranslateDestination(engine::Vector3 point) {
  if (!maxGiftFlyIn) TakeTweens();
  TranslateTween* fly = maxGiftFlyIn.get();
  if (!fly || !fly->splineTargets) return;
  std::vector<engine::Transform*> points = Points(fly->splineTargets.get());
  if (points.size() < 2) return;
  points[points.size() - 1]->SetPosition(point);
  points[points.size() - 2]->SetPosition(point);
  fly->InitBody();
}

void AnimatedSliderSuitcase::SetMaxGiftPosition(engine::Vector3 point) {
  if (engine::GameObject* box = maxGiftGO.get()) box->transform().SetPosition(point);
}

// Starts either variant. Activation comes first because OnEnable resets the items and looks up the
// tweens used below; rewardCount survives that reset, so the reward can be set beforehand.
void AnimatedSliderSuitcase::AnimatePart1(bool isSuitcase, bool fadeIn) {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  isTravelSuitcase = isSuitcase;
  Sound("levelUp");
  // Without a fade the background goes straight to the tween's maximum alpha.
  if (fadeIn)
    Play(backgroundFadeIn.get());
  else if (AlphaTween* in = backgroundFadeIn.get())
    in->SetMaxAlphaFromSettings();
  engine::Ref<AnimatedSliderSuitcase> self(this);
  // The gift box chain runs grow, squash down, squash up, then settle. The first item starts
  // together with the settling, not after it.
  if (!isTravelSuitcase) {
    SetActive(suitcaseClosedGO, false);
    SetActive(suitcaseOpenGO, false);
    SetActive(maxGiftGO, true);
    Play(maxGiftFadeIn.get());
    Play(maxGiftFlyIn.get());
    Play(maxGiftGrowIn.get(), {}, [self] {
      if (!self) return;
      Play(self->maxGiftSquashDown.get(), {}, [self] {
        if (!self) return;
        Sound("popOpen");
        Play(self->maxGiftSquashUp.get(), {}, [self] {
          if (!self) return;
          Play(self->maxGiftSquashToNormal.get());
          self->PlayMaxGiftRewardUpPlus();
        });
      });
    });
    return;
  }
  SetActive(maxGiftGO, false);
  // The flag makes this play add itself to the home screen's open popups only once; the closing
  // steps check it before they take the count back.
  if (HomeExists() && !countedOpen_) {
    countedOpen_ = true;
    HomeSceneCode::i->TogglePopupStatusBool(true);
  }
  // Drops one-shot listeners that are still attached, so a leftover callback can't run the next
  // step a second time.
  if (ScaleTweenSO* grow = suitcaseClosedGrow.get()) grow->onCompleteEventOnce.RemoveAllListeners();
  Play(suitcaseClosedIn.get());
  // Only one of the two tweens carries the chain on. With a location transition the end of the
  // growth leads straight to Squash, skipping the add-on offer; otherwise the end of the flight
  // leads to MidAnimation, which may make the offer.
  if (locationTransition) {
    Play(suitcaseClosedFlyIn.get());
    Play(suitcaseClosedGrow.get(), {}, [self] {
      if (self) self->Squash();
    });
  } else {
    Play(suitcaseClosedFlyIn.get(), {}, [self] {
      if (self) self->MidAnimation();
    });
    Play(suitcaseClosedGrow.get());
  }
  // Passes on the coins recorded before the grant, so the home screen can show the old amount
  // while the popup plays.
  if (ActiveSceneIsHome() && SuitcaseHooks::showHomeCoins) SuitcaseHooks::showHomeCoins(oldCoins);
}

// The pause for the add-on offer. Without an add-on or an offer object it goes straight on to
// Squash; otherwise the chain stands still until one of the two callbacks given to Setup resumes
// it.
void AnimatedSliderSuitcase::MidAnimation() {
  engine::Ref<AnimatedSliderSuitcase> self(this);
  ExtraCoins* offer = extraCoins.get();
  if (!rewardAddon || !offer) {
    displayRVRewardValues = false;
    if (HomeExists() && SuitcaseHooks::destroyNewLocationPopup) SuitcaseHooks::destroyNewLocationPopup();
    Squash();
    return;
  }
  offer->Setup(
      reward, *rewardAddon,
      [self](const SuitcaseReward& addon) {
        if (!self) return;
        // From here on ShowItem passes this flag to SuitcaseSlots::Amount when it works out an
        // item's amount.
        self->displayRVRewardValues = true;
        if (LoginManager* login = LoginManager::i.get(); login && login->isLoggedIn()) {
          // A cloud sync on resume waits until the grant has flown to the coin bar.
          self->waitingForExtraCoins_ = true;
          if (SuitcaseHooks::onHomeGrantBackgroundFadeOut)
            SuitcaseHooks::onHomeGrantBackgroundFadeOut([self] {
              if (self) self->waitingForExtraCoins_ = false;
            });
        }
        if (PlayerManager* economy = PlayerManager::instance.get()) {
          // Only the add-on is granted here, under its own source with "_video" appended, and then
          // stored; the main reward is left to the caller.
          economy->AddRewards(addon.items, addon.itemSource + "_video", false);
          economy->Data().StoreChanges("MidAnim(afterAddRewards)");
        }
        self->Squash();
      },
      [self] {
        if (self) self->Squash();
      });
}

// Squashes the closed suitcase down and up, then swaps it for the open one and releases the first
// item. The slots are worked out between the two squashes, so they are ready before ShowItem needs
// them.
void AnimatedSliderSuitcase::Squash() {
  engine::Ref<AnimatedSliderSuitcase> self(this);
  if (ScaleTweenSO* down = suitcaseClosedSquashDown.get()) down->onCompleteEventOnce.RemoveAllListeners();
  Play(suitcaseClosedSquashDown.get(), {}, [self] {
    if (!self) return;
    self->BuildRewardPositions();
    Sound("popOpen");
    if (ScaleTweenSO* up = self->suitcaseClosedSquashUp.get()) up->onCompleteEventOnce.RemoveAllListeners();
    Play(self->suitcaseClosedSquashUp.get(), {}, [self] {
      if (!self) return;
      SetActive(self->suitcaseOpenGO, true);
      SetActive(self->suitcaseClosedGO, false);
      Play(self->suitcaseOpenSquashToNormal.get());
      self->PlayRewardUpPlus();
    });
  });
}

// Picks one slot per item from the even or the odd layout, as ForCount decides. An index beyond
// the list is skipped, so the result can be shorter than rewardCount; ShowItem copes with that.
void AnimatedSliderSuitcase::BuildRewardPositions() {
  rewardTargets.clear();
  for (const SuitcaseSlots::Slot& slot : SuitcaseSlots::ForCount(rewardCount)) {
    const auto& list = slot.even ? evenTargets : oddTargets;
    if (slot.index < static_cast<int>(list.size()))
      rewardTargets.push_back(list[static_cast<size_t>(slot.index)]);
  }
}

// Shows the item at currentCount from whichever list the current variant uses. The gift box also
// comes through here for its second and later items.
void AnimatedSliderSuitcase::PlayRewardUpPlus() {
  if (currentCount >= static_cast<int>(Items().size())) return;
  ShowItem(Items()[static_cast<size_t>(currentCount)], true);
}

// The gift box has no Squash step, so its slots are worked out here, just before its first item.
void AnimatedSliderSuitcase::PlayMaxGiftRewardUpPlus() {
  BuildRewardPositions();
  if (gift.bundleItems.empty()) return;
  ShowItem(gift.bundleItems.front(), false);
}

// Fills the waiting clone with an item, sets the counter to the amount owned before, and sends the
// clone to its slot. When the spread ends, PlayRewardFloatPlus decides what follows.
void AnimatedSliderSuitcase::ShowItem(const RewardInfo& item, bool travel) {
  Sound("bubblePop");
  intToAdd = item.Count;
  if (engine::Text* counter = rewardCountText.get())
    counter->SetText(AmountText(SuitcaseSlots::OldAmount(item.ID, oldCoins, ownedItems)));
  // The item is known now, so each clone is paired with its own item whenever its picture comes.
  currentRewardCloneID = item.ID;
  allClonesID.push_back(item.ID);
  engine::Ref<engine::Image> counterImage = rewardCountImage;
  // The picture may arrive after currentRewardClone has moved on to the next item, so the callback
  // keeps its own reference to this clone.
  engine::Ref<engine::GameObject> clone = currentRewardClone;
  if (const ItemInfo* info = Items::Find(item.ID))
    ResourceHelper::LoadSpriteData(
        info->ImageName, [counterImage, clone](std::shared_ptr<engine::Sprite> sprite) {
          if (!sprite) return;
          if (engine::Image* image = counterImage.get()) image->SetSprite(sprite);
          engine::GameObject* c = clone.get();
          if (c && c->transform().childCount() > 0)
            if (auto* picture = c->transform().GetChild(0)->gameObject()->GetComponent<engine::Image>())
              picture->SetSprite(sprite);
        });
  const int amount =
      travel ? SuitcaseSlots::Amount(item, rewardAddon ? &*rewardAddon : nullptr, displayRVRewardValues)
             : intToAdd;
  // Keeps the displayed amount, because PlayTranslateToCountPlus later adds intToAdd to the
  // counter.
  if (travel) intToAdd = amount;
  SetRewardAmountToPopup(amount);

  TranslateTween* spread = rewardSpread.get();
  // Without a spread tween or a slot the item skips its flight, but the sequence goes on, so the
  // remaining items and the claim text still come.
  if (!spread || currentCount >= static_cast<int>(rewardTargets.size())) {
    engine::Debug::LogWarning("AnimatedSliderSuitcase - no slot for item " + std::to_string(currentCount));
    PlayRewardFloatPlus();
    return;
  }
  // Start and completion listeners are both cleared before new ones are attached, so each fires
  // for this item alone.
  spread->onStartEventOnce.RemoveAllListeners();
  spread->onCompleteEventOnce.RemoveAllListeners();
  spread->SetNewSplineTarget(rewardTargets[static_cast<size_t>(currentCount)].get());
  engine::Ref<AnimatedSliderSuitcase> self(this);
  Play(
      spread,
      [self] {
        if (!self) return;
        Play(self->rewardCountIn.get());
        if (engine::ParticleSystem* sparks = self->rewardUpParticle.get()) sparks->Play();
        Play(self->rewardIn.get());
      },
      [self] {
        if (self) self->PlayRewardFloatPlus();
      });
}

// Replaces the label only if it already holds a whole number; any other text is kept and logged.
void AnimatedSliderSuitcase::SetRewardAmountToPopup(int amount) {
  engine::Text* text = rewardPopupText.get();
  if (!text) return;
  if (IsWholeNumber(text->text()))
    text->SetText(AmountText(amount));
  else
    engine::Debug::Log("This string was not an digit: " + AmountText(amount));
}

// Adds to the number on display rather than to a stored total: "120" with an amount of 30 becomes
// "150". Text that isn't a number is left alone.
void AnimatedSliderSuitcase::SetRewardCounterTextPlusAmount(int amount) {
  engine::Text* text = rewardCountText.get();
  if (!text) return;
  if (auto shown = engine::ParseInteger<int>(text->text()))
    text->SetText(AmountText(*shown + amount));
  else
    engine::Debug::Log("This string was not an digit: " + text->text());
}

// Lets the landed item float, then either makes the next clone or ends the row. The base position
// is updated first so that the float starts from the slot.
void AnimatedSliderSuitcase::PlayRewardFloatPlus() {
  if (XYTranslateTween* floating = rewardFloat.get()) {
    floating->UpdateInitialPosition(false);
    Play(floating);
  }
  // With three items, currentCount is 0, 1 and 2 as they land; 2 >= 3 - 1 is the first match, so
  // Claim runs after the third.
  if (currentCount >= rewardCount - 1) {
    Claim();
    return;
  }
  ++currentCount;
  // Replaces the current clone and its tweens, so the floating of the item just landed has to be
  // started before this.
  CreateClone();
  engine::Ref<AnimatedSliderSuitcase> self(this);
  StartCoroutine(PlayAfter(1.f, [self] {
    if (self) self->PlayRewardUpPlus();
  }));
}

// Fades in the claim text and only then activates the tap overlay, so a tap during the fade
// doesn't close the popup.
void AnimatedSliderSuitcase::Claim() {
  engine::Ref<AnimatedSliderSuitcase> self(this);
  if (AlphaTween* in = claimTextIn.get()) in->onCompleteEventOnce.RemoveAllListeners();
  Play(claimTextIn.get(), {}, [self] {
    if (!self) return;
    engine::Button* overlay = self->tapOverlay.get();
    if (overlay) overlay->gameObject()->SetActive(true);
    if (HomeExists() && SuitcaseHooks::updateBg) SuitcaseHooks::updateBg();
    if (overlay) {
      // The button outlives a single play; clearing it first keeps one tap from running several
      // handlers.
      overlay->onClick.RemoveAllListeners();
      overlay->onClick.AddListener([self] {
        if (!self) return;
        if (self->locationTransition)
          self->TransitionAnimation();
        else
          self->MidAnimationComplete();
      });
    }
    // All items are out by now, so the list handed over is complete.
    if (HomeExists() && SuitcaseHooks::prepareHomeGrant)
      SuitcaseHooks::prepareHomeGrant(self->GetAllCloneData());
  });
}

// The ordinary ending after a tap. The overlay is switched off first, so a second tap can't start
// the closing again.
void AnimatedSliderSuitcase::MidAnimationComplete() {
  if (engine::Button* overlay = tapOverlay.get()) overlay->gameObject()->SetActive(false);
  if (HomeExists() && SuitcaseHooks::destroyNewLocationPopup) SuitcaseHooks::destroyNewLocationPopup();
  Play(claimTextOut.get());
  PlayBackGroundFadeOutPlus();
}

// Calls onAnimationComplete before the fade begins, so the callback runs while the popup is still
// active.
void AnimatedSliderSuitcase::PlayBackGroundFadeOutPlus() {
  if (onAnimationComplete) onAnimationComplete();
  engine::Ref<AnimatedSliderSuitcase> self(this);
  if (AlphaTween* out = backgroundFadeOut.get()) out->onCompleteEventOnce.RemoveAllListeners();
  Play(backgroundFadeOut.get(), {}, [self] {
    if (!self) return;
    // Deactivated before the home screen is told, so the grant animation plays with the popup out
    // of the way.
    self->gameObject()->SetActive(false);
    if (ActiveSceneIsHome()) {
      if (HomeSceneCode* home = HomeSceneCode::i.get()) home->CheckCurrentEventStatus();
      if (SuitcaseHooks::playHomeGrant) SuitcaseHooks::playHomeGrant();
    }
    // The popup is tested again because the home calls above may have destroyed it. If a new
    // background is due to be shown, the open count is kept instead of being taken back here.
    if (self && self->isTravelSuitcase && self->countedOpen_ && HomeExists() &&
        !(SuitcaseHooks::shouldDisplayNewBG && SuitcaseHooks::shouldDisplayNewBG())) {
      self->countedOpen_ = false;
      HomeSceneCode::i->TogglePopupStatusBool(false);
    }
  });
}

// The ending with the airplane. The overlay loses its listener at once but stays active until
// close runs, so further taps do nothing. Unlike the ordinary ending, it doesn't fade the
// background or call onAnimationComplete.
void AnimatedSliderSuitcase::TransitionAnimation() {
  if (engine::Button* overlay = tapOverlay.get()) overlay->onClick.RemoveAllListeners();
  Sound("rewardClaim");
  engine::Ref<AnimatedSliderSuitcase> self(this);
  // Used both with and without a flyby; it hides everything at once instead of playing the fade
  // tweens.
  auto close = [self] {
    if (!self) return;
    if (engine::Button* overlay = self->tapOverlay.get()) overlay->gameObject()->SetActive(false);
    GroupAlpha(self->claimTextGO, 0);
    GroupAlpha(self->backgroundGO, 0);
    self->gameObject()->SetActive(false);
  };
  AirplaneFlyby* flyby = flybyAnimation.get();
  if (!flyby) {
    close();
    return;
  }
  // The airplane has its own reference, so fading it out doesn't depend on the popup still being
  // there.
  engine::Ref<AirplaneFlyby> plane(flyby);
  flyby->AnimateFlyby([self, plane, close] {
    if (HomeExists() && SuitcaseHooks::checkLevelCount) SuitcaseHooks::checkLevelCount();
    close();
    if (self && self->isTravelSuitcase && self->countedOpen_ && HomeExists()) {
      self->countedOpen_ = false;
      HomeSceneCode::i->TogglePopupStatusBool(false);
    }
    if (AirplaneFlyby* p = plane.get()) p->FadeFlyby(nullptr, true);
  });
}

// Stops the float first, so that two tweens don't move the same item at once.
void AnimatedSliderSuitcase::AnimatePart2() {
  if (XYTranslateTween* floating = rewardFloat.get()) floating->Stop(true);
  PlayTranslateToCountPlus();
}

void AnimatedSliderSuitcase::PlayTranslateToCountPlus() {
  TranslateToTween* move = rewardTranslateToCount.get();
  if (move) move->onCompleteEventOnce.RemoveAllListeners();
  engine::Ref<AnimatedSliderSuitcase> self(this);
  Play(move, {}, [self] {
    if (!self) return;
    self->SetRewardCounterTextPlusAmount(self->intToAdd);
    if (engine::ParticleSystem* sparks = self->rewardOutParticle.get()) sparks->Play();
    Play(self->rewardCountPulse.get());
    // Only forgets the clone; it stays in allClones, so Reset still destroys it and
    // GetAllCloneData can still read its text.
    self->currentRewardClone.reset();
    self->currentRewardCloneID = ItemIDs::Coins;
    if (self->currentCount < self->rewardCount - 1) {
      ++self->currentCount;
      self->CreateClone();
      self->StartCoroutine(self->PlayAfter(0.2f, [self] {
        if (self) self->PlayRewardUpPlus();
      }));
    } else {
      Play(self->claimTextOut.get());
      self->PlayBackGroundFadeOutPlus();
    }
  });
}

// Pairs clones and IDs by index and stops at the shorter list, which leaves out a clone that has
// no item yet: three clones with two IDs give two entries. A clone that is gone or has no text
// still gives an entry, with an empty string, so the order is kept.
AnimatedSliderSuitcase::CloneData AnimatedSliderSuitcase::GetAllCloneData() const {
  CloneData out;
  for (size_t i = 0; i < allClones.size() && i < allClonesID.size(); ++i) {
    engine::GameObject* clone = allClones[i].get();
    engine::Text* text = clone ? clone->GetComponentInChildren<engine::Text>(true) : nullptr;
    out.emplace_back(allClonesID[i], text ? text->text() : std::string());
  }
  return out;
}

}  // namespace game
