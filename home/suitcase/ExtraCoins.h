#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "home/suitcase/SuitcaseReward.h"

namespace game {

// The offer in the middle of a travel suitcase with an add-on: take the reward's coins as they
// are, or watch a rewarded video for the reward plus the add-on. It opens only while a video is
// ready; otherwise the suitcase simply goes on. Every way out ends in exactly one of the two
// actions (closing the offer counts as declining it), except a video that was not watched to
// its end, after which the player chooses again.
class ExtraCoins : public engine::Behaviour {
 public:
  using WatchedAction = std::function<void(const SuitcaseReward& addon)>;

  engine::Ref<engine::Text> rewardAmountText;
  engine::Ref<engine::Text> upgradeRewardAmountText;
  // The offer's dialog, hidden while its video plays.
  engine::Ref<engine::GameObject> popup;
  WatchedAction onWatchAd;
  std::function<void()> onNoThanks;
  SuitcaseReward reward, rewardAddon;

  static constexpr const char* kStoppedTitle = "Ad Stopped Early";
  static constexpr const char* kStoppedMessage = "The full ad must be watched to receive the reward.";

  void Setup(const SuitcaseReward& playReward, const SuitcaseReward& addon, WatchedAction watched,
             std::function<void()> noThanks);
  void onClick_WatchAd();
  void onClick_NoThanks();
  void onClose();
  void OnCloseImmediate();

 private:
  engine::Routine HideAfter(float seconds);
  void Decline();
  bool waitingForVideo_ = false;
};

}  // namespace game
