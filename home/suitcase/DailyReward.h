#pragma once
#include <memory>
#include <string>

#include "app/ads/AdHandler.h"
#include "app/records/ItemIDs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"
#include "home/suitcase/BonusRewardBox.h"
#include "home/suitcase/BonusRewardSequence.h"
#include "home/suitcase/DailyRewardSequence.h"
#include "tween/grant/StoreBar.h"

namespace game {

// The store screen's daily suitcase row. Once a day the player opens a free suitcase; after
// it, once a day, a rewarded video unlocks a bonus one. Each suitcase's content is drawn from
// the weighted remote list "DailyReward"; it is granted, and the day stored, at the tap, so
// leaving the store during the animation keeps the reward.
class DailyReward : public engine::Behaviour {
 public:
  // Set by the scene.
  engine::Ref<DailyRewardSequence> dailyRewardSequence;
  engine::Ref<BonusRewardSequence> bonusRewardSequence;
  engine::Ref<BonusRewardBox> bonusRewardBox;
  engine::Ref<StoreBar> storeBar;
  engine::Ref<AdHandler> adHandler;

  // State.
  ItemIDs selectedReward = ItemIDs::Coins;
  int itemsToAward = 0;
  std::shared_ptr<engine::Sprite> itemsToAwardSprite;
  ItemIDs bonusSelectedReward = ItemIDs::Coins;
  int bonusItemsToAward = 0;
  std::shared_ptr<engine::Sprite> bonusItemsToAwardSprite;
  bool shouldShowDailyReward = false;
  bool shouldShowBonusReward = false;

  // The draw's number in [0, 100]; the rules stream unless a test scripts it.
  static float Draw();

  void Start() override;
  void Update() override;

  void AwardGranted();
  void BonusAwardGranted();
  void PromptUserForNotifications();
  void UpdateCoinsBonus();
  void BonusUpdateCoinsBonus();
  void SetupBonusCallbacks();
  std::string SelectedRewardDelimitedString() const;
  std::string SelectedBonusRewardDelimitedString() const;
  int GetItemCount(ItemIDs id) const { return id == selectedReward ? itemsToAward : 0; }
  int GetBonusItemCount(ItemIDs id) const { return id == bonusSelectedReward ? bonusItemsToAward : 0; }

 private:
  engine::Routine SetupDailyAndBonusReward();
  engine::Routine SetupDailyReward();
  engine::Routine SetupBonusReward(bool immediately);
  void CalculateDailyReward();
  void CalculateBonusReward();
  void OnDailyAnimationComplete();
  void OnBonusAnimationComplete();
  static void Grant(ItemIDs id, int count, const std::string& source, const char* dayKey);

  // The offer for today, from the stored days (the Part's decision on creation).
  void Decide();
  // A grant, its animation or a video is under way: a new day waits for its end.
  bool RowBusy() const;

  int decidedDay_ = 0;
  int generation_ = 0;
  bool dailyCoinsBonus_ = false;
  bool bonusCoinsBonus_ = false;
};

}  // namespace game
