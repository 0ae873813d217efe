#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/economy/DumbPlayerData.h"
#include "app/records/ItemIDs.h"
#include "daily/calendar/Gift.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/media/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/suitcase/SuitcaseReward.h"
#include "level/store/SuitcaseRewardSource.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateToTween.h"
#include "tween/components/TranslateTween.h"
#include "tween/components/XYTranslateTween.h"
#include "tween/flyby/AirplaneFlyby.h"

namespace game {

class ExtraCoins;

// The full-screen popup that unpacks a reward: over a darkening background a closed suitcase
// flies in from where the reward was earned, squashes and pops open, and the items rise out of
// it one after the other into a row of slots, each with its amount, while a counter shows what
// the player held before. A claim text then waits for a tap, after which the popup fades and
// hands the items to the home screen's grant animation. A variant unpacks the daily
// challenge's monthly gift box instead of the suitcase.
//
// How to open it (one popup per scene; build it with SuitcasePopup::Build, or instantiate the
// object template SuitcasePopup::kTemplate, and keep a Ref to this component):
// - a travel reward (chapter rewards):
//     popup->SetOldInventory();                       // before granting
//     popup->PlayAnimationOnly(reward, addon, worldStart, true, nullptr);
//     economy.AddRewards(reward.items, reward.itemSource);  // the caller grants the reward
//   `addon` (a one-entry coin reward, or none) is offered for a rewarded video halfway through
//   and granted by the popup itself with the source `addon.itemSource + "_video"`. Call
//   SetTransitionToggle() first when the claim should end in the airplane flyby.
// - a coin reward in the game scene: PlayAnimationOnly({"", {{Coins, n}}}, std::nullopt,
//   popup->ScreenCentre(), true, callback), then grant; the counter then starts from 0.
// Start points are world positions (a marker's transform().position()).
// - the month's last gift (calendar): SetOldInventory(); SetGift(gift);
//   SetMaxGiftTranslateOrigin(from); SetMaxGiftTranslateDestination(to); SetMaxGiftPosition(from);
//   onAnimationComplete = ...; AnimatePart1(false, true); then grant.
// Over the home screen it counts itself as one open popup from the fly-in to its end.
// onAnimationComplete fires when the background starts to fade out, not when the popup is gone.
class AnimatedSliderSuitcase : public engine::Behaviour, public ISuitcaseRewardSource, public ISuitcasePopup {
 public:
  using Action = std::function<void()>;
  using CloneData = std::vector<std::pair<ItemIDs, std::string>>;

  Action onAnimationComplete;
  engine::Ref<AlphaTween> backgroundFadeIn, backgroundFadeOut;
  engine::Ref<TranslateTween> suitcaseClosedFlyIn;
  engine::Ref<ScaleTweenSO> suitcaseClosedGrow;
  engine::Ref<AlphaTween> claimTextIn;
  engine::Ref<AlphaTween> suitcaseClosedIn;
  engine::Ref<ScaleTweenSO> suitcaseClosedSquashDown, suitcaseClosedSquashUp;
  engine::Ref<ScaleTweenSO> suitcaseOpenSquashToNormal;
  engine::Ref<AlphaTween> claimTextOut;
  engine::Ref<AlphaTween> rewardIn;
  engine::Ref<XYTranslateTween> rewardUp;
  engine::Ref<AlphaTween> rewardCountIn;
  engine::Ref<ScaleTweenSO> rewardCountPulse;
  engine::Ref<XYTranslateTween> rewardFloat;
  engine::Ref<TranslateToTween> rewardTranslateToCount;
  engine::Ref<TranslateTween> rewardSpread;
  engine::Ref<TranslateTween> maxGiftFlyIn;
  engine::Ref<ScaleTweenSO> maxGiftGrowIn;
  engine::Ref<AlphaTween> maxGiftFadeIn;
  engine::Ref<ScaleTweenSO> maxGiftSquashDown, maxGiftSquashUp, maxGiftSquashToNormal;
  int intToAdd = 0;
  ItemDict ownedItems;
  int oldCoins = 0;
  engine::Ref<engine::Image> rewardCountImage;
  engine::Ref<engine::Text> rewardCountText;
  engine::Ref<engine::Text> rewardPopupText;
  engine::Ref<engine::Button> tapOverlay;
  int currentCount = 0;
  int rewardCount = 0;
  std::optional<SuitcaseReward> rewardAddon;
  SuitcaseReward reward;
  Gift gift;
  engine::Ref<engine::ParticleSystem> rewardUpParticle, rewardOutParticle;
  engine::Ref<engine::GameObject> backgroundGO, suitcaseOpenGO, suitcaseClosedGO, claimTextGO;
  // The item template: its first child holds the item picture, its second the amount.
  engine::Ref<engine::GameObject> rewardGO;
  engine::Ref<ExtraCoins> extraCoins;
  engine::Ref<engine::GameObject> maxGiftGO;
  // Its children are the points of the fly-in path, in order.
  engine::Ref<engine::GameObject> suitcaseFlyTargets;
  std::vector<engine::Ref<engine::GameObject>> rewardTargets;
  // Slot positions: each slot's children are the points of an item's path to it.
  std::vector<engine::Ref<engine::GameObject>> evenTargets, oddTargets;
  engine::Color rewardUpSparkEmissionColor{0.7490196f, 0.06666667f, 0.019607844f, 1};
  float rewardUpSparkEmissionIntensity = 1.3f;
  engine::Ref<engine::GameObject> currentRewardClone;
  ItemIDs currentRewardCloneID = ItemIDs::Coins;
  std::vector<engine::Ref<engine::GameObject>> allClones;
  std::vector<ItemIDs> allClonesID;
  bool locationTransition = false;
  engine::Ref<AirplaneFlyby> flybyAnimation;
  bool isTravelSuitcase = true;
  bool displayRVRewardValues = false;

  // The object template of the popup, for scenes that open it without building it themselves.
  static constexpr const char* kTemplate = ISuitcasePopup::kTemplate;

  // The scene's grant animation reads the reward from the popup while it exists.
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

  // The world position of the middle of the screen, for a reward earned nowhere in particular.
  engine::Vector3 ScreenCentre() const;
  void SetOldInventory();
  void SetTransitionToggle() { locationTransition = true; }
  // The travel suitcase. The reward is copied: the caller's own reward is never changed.
  void PlayAnimationOnly(SuitcaseReward playReward, std::optional<SuitcaseReward> upgradedReward,
                         engine::Vector3 startPos, bool fadeInBackground, Action animationCompleteCallback);
  void SetGift(const Gift& g);
  void SetMaxGiftTranslateOrigin(engine::Vector3 point);
  void SetMaxGiftTranslateDestination(engine::Vector3 point);
  void SetMaxGiftPosition(engine::Vector3 point);
  void AnimatePart1(bool isSuitcase, bool fadeIn);
  // ISuitcaseRewardSource: each item shown, in the order it came out, with its amount text; the
  // coins held before the grant; the wait for the add-on's grant to reach the coin bar (a
  // resume's cloud reload waits for it).
  CloneData GetAllCloneData() const override;
  int GetOldCoins() const override { return oldCoins; }
  void SetOldCoins(int coins) override { oldCoins = coins; }
  bool IsWaitingForExtraCoinsSequenceToEnd() const override { return waitingForExtraCoins_; }
  void SetWaitingForExtraCoinsSequenceToEnd(bool waiting) override { waitingForExtraCoins_ = waiting; }

  // ISuitcasePopup.
  void RecordInventory() override { SetOldInventory(); }
  void PlayCoinReward(int coins, std::function<void()> done) override;
  void PlayMaxGift(std::vector<RewardInfo> items, engine::Vector3 from, std::function<void()> done) override;

  void SetReward(SuitcaseReward r, std::optional<SuitcaseReward> ra);
  void SetClosedSuitcaseTranslateOrigin(engine::Vector3 point);
  void SetClosedSuitcaseTranslateDestination(engine::Vector3 point);
  void SetClosedSuitcasePosition(engine::Vector3 point);
  void BuildRewardPositions();
  void SetRewardAmountToPopup(int amount);
  void SetRewardCounterTextPlusAmount(int amount);
  // Moves the shown item to the counter, which then counts it in.
  void AnimatePart2();

 private:
  engine::Routine PlayAfter(float seconds, Action action);
  void TakeTweens();
  void Reset();
  void CreateClone();
  void MidAnimation();
  void Squash();
  void PlayRewardUpPlus();
  void PlayMaxGiftRewardUpPlus();
  void ShowItem(const RewardInfo& item, bool travel);
  void PlayRewardFloatPlus();
  void Claim();
  void MidAnimationComplete();
  void PlayBackGroundFadeOutPlus();
  void TransitionAnimation();
  void PlayTranslateToCountPlus();
  const std::vector<RewardInfo>& Items() const { return isTravelSuitcase ? reward.items : gift.bundleItems; }
  static void Sound(const char* clip, float volume = 1.f);

  // The popup counted itself open over the home screen and has not closed the count yet.
  bool countedOpen_ = false;
  bool waitingForExtraCoins_ = false;
};

}  // namespace game
