#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/records/ItemIDs.h"
#include "app/records/RewardInfo.h"
#include "app/store/IGrantAnimation.h"
#include "app/store/ShopBox.h"
#include "app/store/ShopBoxType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvent.h"
#include "level/store/SuitcaseRewardSource.h"
#include "tween/components/AlphaTween.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateTweenBase.h"
#include "tween/grant/AnimatedCoinComponent.h"
#include "tween/grant/AnimatedPowerupComponent.h"
#include "tween/grant/AnimatedTextPopComponent.h"
#include "tween/grant/StoreBar.h"

namespace game {

// The overlay that shows a grant arriving after the caller has made it: the screen dims, a
// "+amount" pops, coins spin in around the centre and fly one after another to the coin bar's
// icon while the bar counts up to the player's balance; for bundles each item's icon then pops
// with its amount and flies to the bar; the overlay fades and resets.
//
// Use: build one per scene with Build(parent, coinBar) (it lies over everything built before
// it), then prepare a grant and play it:
//   overlay->SettingsSetup(ShopBoxType::Bundle, rewards);  // or SettingsSetup(box)
//   overlay->PlayAnimation(true);                         // false for coins alone
// The suitcase popup uses SettingsSetupReward() and PlayRewardAnimation(). A prepare call comes
// before its play.
class AnimatedStorePurchase : public engine::Behaviour, public IGrantAnimation {
 public:
  engine::UIEvent<> OnCoinAnimationsComplete;
  engine::UIEvent<> OnPowerupAnimationsComplete;
  // Run once when the background starts fading out.
  std::function<void()> OnBGFadeOut;

  engine::Ref<AlphaTween> backgroundFadeIn;
  std::vector<engine::Ref<RotateTweenSO>> coinsSpin;
  std::vector<engine::Ref<AlphaTween>> coinsFadeIn;
  std::vector<engine::Ref<ScaleTweenSO>> coinsScaleUp;
  std::vector<engine::Ref<TranslateTweenBase>> coinsFlyToCoinBarIcon;
  std::vector<engine::Ref<AlphaTween>> coinsFadeOut;
  std::vector<engine::Ref<ScaleTweenSO>> powerupsScaleUp;
  std::vector<engine::Ref<TranslateTweenBase>> powerupsFlyToCoinBar;
  std::vector<engine::Ref<AlphaTween>> powerupsFadeOut;
  engine::Ref<AlphaTween> backgroundFadeOut;
  engine::Ref<engine::GameObject> coinsContainerT;
  engine::Ref<engine::GameObject> powerupsContainerT;
  engine::Ref<engine::GameObject> animatedTextPopGO;
  engine::Ref<engine::GameObject> backgroundGO;
  engine::Ref<StoreBar> storeBar;
  float delayBeforeStart = 0.25f;
  float delayAfterEnd = 0.25f;
  float delayBetweenCoins = 1;
  float delayBetweenPowerups = 1;
  float delayBetweenCoinsAndPowerups = 0.2f;
  std::string symbol = "+";
  int midTargetIndex = 3;
  float targetShiftMagnitude = 0.75f;
  int frontSortingOrder = 52;
  int behindFrontSortingOrder = 51;
  std::vector<engine::Ref<AnimatedCoinComponent>> animatedCoins;
  std::vector<engine::Ref<AnimatedPowerupComponent>> animatedPowerups;
  engine::Ref<AnimatedTextPopComponent> animatedTextPop;
  int coinsPurchased = 0;
  bool shifted = false;
  bool rewardIncludesCoins = false;
  bool rewardIsCoinsOnly = false;

  // Builds the overlay under parent, flying to coinBar: the dimming background, `coins` coins,
  // `powerupSlots` power-up icons and the amount text pops, tuned for the game's screens.
  static AnimatedStorePurchase* Build(engine::GameObject* parent, StoreBar* coinBar, int coins = 5,
                                      int powerupSlots = 6);
  // The suitcase popup of the home screen, while it exists.
  static void SetSuitcase(ISuitcaseRewardSource* suitcase) { suitcase_ = suitcase; }
  static void ClearSuitcase(const ISuitcaseRewardSource* suitcase) {
    if (suitcase_ == suitcase) suitcase_ = nullptr;
  }

  void Start() override { Init(); }
  void Init();

  void SettingsSetup(const ShopBox& box);
  void SettingsSetup(ShopBoxType kind, const std::vector<RewardInfo>& rewards) override;
  void SettingsSetupReward();

  void PlayAnimation(bool isBundle) override;
  void PlayRewardAnimation();

  // Hides everything, lets input through and makes the overlay ready for the next grant.
  void Reset();
  float GetTotalCoinAnimDuration() const;
  float GetTotalPowerupAnimDuration() const;
  int GetFrontSortingOrder() const { return frontSortingOrder; }
  StoreBar* GetStoreBar() const { return storeBar.get(); }
  // The power-up icons that the prepared grant flies (the others stay hidden).
  int ActivePowerupCount() const { return activePowerups_; }
  // Whether a grant is on screen (from its play call to its reset).
  bool IsPlaying() const { return playing_; }

  void PlayCoinSpin(int i);
  void PlayCoinsFadeIn(int i);
  void PlayCoinsScaleUp(int i);
  void PlayCoinsFlyToCoinBarIcon(int i);
  void PlayCoinsFadeOut(int i);
  void PlayPowerupScaleUp(int i);
  void PlayPowerupFlyToCoinBar(int i);
  void PlayPowerupFadeOut(int i);
  void PlayBackgroundFadeIn();
  void PlayBackgroundFadeOut();
  void PlayBackgroundFadeOutPlus();
  void PlayCoinBarIconPulse();
  void PlayCoinBarPulse();
  void PlayCoinBurstParticles();
  // Refreshes the game scene's item buttons.
  void RunGuiUpdate();

  engine::Routine AnimateCoins(float delay);
  engine::Routine AnimatePowerups(float delay);

 private:
  static ISuitcaseRewardSource* suitcase_;
  void ComponentSetup();
  void TweenSetup();
  void AimCoins(int coins, bool mirrored);
  // Aims the first `count` icons (the others stay hidden) and gives each its amount.
  void AimPowerups(int count, bool mirrored, const std::function<std::string(int)>& amount);
  void Mirror(AnimatedFlyingItem& item);
  void CoinWaveStep(int i);
  void CoinLanded(int i);
  void PowerupPop(int i, bool last);
  void PowerupFly(int i);
  void PowerupLanded(int i);
  void FireLater(engine::UIEvent<>& event);
  engine::Routine After(float seconds, std::function<void()> action);
  void BlockInput(bool block);
  void RaiseStoreBar();
  // Where the count-up starts: the suitcase's old coins, else the balance before the grant.
  int CountUpStart() const;
  int CoinCount() const;
  bool initDone_ = false;
  bool playing_ = false;
  int activePowerups_ = 0;
  std::vector<bool> mirrored_;
};

}  // namespace game
