#include "home/suitcase/DailyReward.h"

#include <optional>
#include <utility>

#include "app/economy/GameValues.h"
#include "app/economy/Items.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/extensions/DateTimeExtensions.h"
#include "app/services/AppAnalytics.h"
#include "app/services/AppNotifications.h"
#include "app/services/ResourceHelper.h"
#include "app/store/StoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "home/hub/HomeSceneCode.h"
#include "home/suitcase/DailyRewardRules.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

PlayerManager* Economy() { return PlayerManager::instance.get(); }

void Activate(engine::Behaviour* component) {
  if (component) component->gameObject()->SetActive(true);
}

// The drawn reward and, once it has arrived, its picture.
struct Drawn {
  ItemIDs id = ItemIDs::Coins;
  int count = 0;
};

std::optional<Drawn> DrawReward() {
  const std::vector<RewardInfoData> list =
      DailyRewardRules::ReadList(AppAnalytics::GetFirebaseRCStrValue("DailyReward"));
  const std::optional<RewardInfo> reward = DailyRewardRules::Draw(list, DailyReward::Draw());
  if (!reward) return std::nullopt;
  return Drawn{reward->ID, reward->Count};
}

}  // namespace

float DailyReward::Draw() { return engine::Random::Rules().Range(0.f, 100.f); }

void DailyReward::Start() {
  PlayerManager* economy = Economy();
  const int level = economy ? economy->Data().CurrentLevel() : 1;
  const int lastDaily = economy ? economy->Data().LastReceivedDailyReward() : 0;
  const int lastBonus = economy ? economy->Data().LastReceivedRewardedVideo() : 0;
  const DailyRewardRules::Offer offer =
      DailyRewardRules::Decide(level, GameValues::GetValue("RevealDailyReward"),
                               DateTimeExtensions::TodayAsInt(), lastDaily, lastBonus);
  shouldShowDailyReward = offer == DailyRewardRules::Offer::Daily;
  shouldShowBonusReward = offer == DailyRewardRules::Offer::Bonus;
  if (shouldShowDailyReward)
    StartCoroutine(SetupDailyAndBonusReward());
  else if (shouldShowBonusReward)
    StartCoroutine(SetupBonusReward(true));
}

engine::Routine DailyReward::SetupDailyAndBonusReward() {
  StartCoroutine(SetupDailyReward());
  StartCoroutine(SetupBonusReward(false));
  co_return;
}

engine::Routine DailyReward::SetupDailyReward() {
  DailyRewardSequence* sequence = dailyRewardSequence.get();
  if (!sequence) co_return;
  Activate(sequence);
  engine::Ref<DailyReward> self(this);
  sequence->OnTappedDailyReward = [self] {
    if (self) self->AwardGranted();
  };
  sequence->OnDailyRewardAnimationComplete = [self] {
    if (self) self->OnDailyAnimationComplete();
  };
  CalculateDailyReward();
  co_await engine::WaitUntil{[this] { return itemsToAwardSprite != nullptr; }};
  if (DailyRewardSequence* s = dailyRewardSequence.get())
    s->Play(itemsToAwardSprite, std::to_string(itemsToAward));
}

engine::Routine DailyReward::SetupBonusReward(bool immediately) {
  BonusRewardSequence* sequence = bonusRewardSequence.get();
  if (!sequence) co_return;
  Activate(sequence);
  if (immediately)
    if (BonusRewardBox* box = bonusRewardBox.get()) box->SetCurrentState(BonusRewardBoxState::Loading);
  engine::Ref<DailyReward> self(this);
  sequence->OnTappedBonusReward = [self] {
    if (self) self->BonusAwardGranted();
  };
  sequence->OnAnimationComplete = [self] {
    if (self) self->OnBonusAnimationComplete();
  };
  CalculateBonusReward();
  co_await engine::WaitUntil{[this] { return bonusItemsToAwardSprite != nullptr; }};
  if (immediately) {
    SetupBonusCallbacks();
  } else if (BonusRewardSequence* s = bonusRewardSequence.get()) {
    s->OnStoreBoxEntryStart = [self] {
      if (self) self->SetupBonusCallbacks();
    };
  }
}

void DailyReward::CalculateDailyReward() {
  const std::optional<Drawn> drawn = DrawReward();
  if (!drawn) {
    engine::Debug::LogWarning("DailyReward - nothing was drawn; the suitcase stays shut");
    return;
  }
  selectedReward = drawn->id;
  itemsToAward = drawn->count;
  dailyCoinsBonus_ = selectedReward == ItemIDs::Coins;
  engine::Ref<DailyReward> self(this);
  ResourceHelper::LoadSpriteData(Items::Find(selectedReward)->ImageName,
                                 [self](std::shared_ptr<engine::Sprite> sprite) {
                                   if (self) self->itemsToAwardSprite = std::move(sprite);
                                 });
}

void DailyReward::CalculateBonusReward() {
  const std::optional<Drawn> drawn = DrawReward();
  if (!drawn) {
    engine::Debug::LogWarning("DailyReward - nothing was drawn for the bonus suitcase");
    return;
  }
  bonusSelectedReward = drawn->id;
  bonusItemsToAward = drawn->count;
  bonusCoinsBonus_ = bonusSelectedReward == ItemIDs::Coins;
  engine::Ref<DailyReward> self(this);
  ResourceHelper::LoadSpriteData(Items::Find(bonusSelectedReward)->ImageName,
                                 [self](std::shared_ptr<engine::Sprite> sprite) {
                                   if (self) self->bonusItemsToAwardSprite = std::move(sprite);
                                 });
}

void DailyReward::SetupBonusCallbacks() {
  AdHandler* handler = adHandler.get();
  if (!handler) return;
  engine::Ref<DailyReward> self(this);
  handler->Setup(
      [self] {
        if (!self) return;
        BonusRewardBox* box = self->bonusRewardBox.get();
        if (!box) return;
        box->SetCurrentState(BonusRewardBoxState::Ready);
        if (engine::Button* ready = box->GetReadyButton()) {
          // One press starts one video; a later "ready" sets the press up again.
          ready->onClick.RemoveAllListeners();
          engine::Ref<engine::Button> button(ready);
          ready->onClick.AddListener([self, button] {
            if (AdHandler* h = self ? self->adHandler.get() : nullptr) h->OnClick(0);
            if (button) button->onClick.RemoveAllListeners();
          });
        }
      },
      [self] {
        if (BonusRewardBox* box = self ? self->bonusRewardBox.get() : nullptr)
          box->SetCurrentState(BonusRewardBoxState::Loading);
      },
      [self] {
        if (BonusRewardBox* box = self ? self->bonusRewardBox.get() : nullptr)
          box->SetCurrentState(BonusRewardBoxState::NotAvailable);
      },
      [self] {
        if (!self) return;
        if (DailyRewardSequence* s = self->dailyRewardSequence.get())
          s->PlayBonus(self->bonusItemsToAwardSprite, std::to_string(self->bonusItemsToAward));
      });
}

void DailyReward::Grant(ItemIDs id, int count, const std::string& source) {
  PlayerManager* economy = Economy();
  if (!economy) return;
  if (id == ItemIDs::Coins)
    economy->AdjustCoins(count, source, "");
  else
    // Hearts go to the hearts (with their timer), every other item to its count.
    economy->AddRewards(RewardInfo(id, count), source);
}

void DailyReward::AwardGranted() {
  if (PlayerManager* economy = Economy())
    economy->Data().SetLastReceivedDailyReward(DateTimeExtensions::TodayAsInt());
  AppAnalytics::LogFirebaseEvent("dailySuitcaseOpen",
                                 {{"dailySuitcaseReward", SelectedRewardDelimitedString()}}, true);
  StoreManager::Get().setStoreActivity("dailyreward", true);
  Grant(selectedReward, itemsToAward, "reward");
  if (HomeSceneCode* home = HomeSceneCode::i.get()) home->DailyRewardClaimed();
}

void DailyReward::BonusAwardGranted() {
  if (PlayerManager* economy = Economy())
    economy->Data().SetLastReceivedRewardedVideo(DateTimeExtensions::TodayAsInt());
  AppAnalytics::LogFirebaseEvent("dailySuitcaseOpen_RV",
                                 {{"dailySuitcaseReward", SelectedBonusRewardDelimitedString()}}, true);
  Grant(bonusSelectedReward, bonusItemsToAward, "dailySuitcase_RV");
}

void DailyReward::OnDailyAnimationComplete() {
  PromptUserForNotifications();
  if (dailyCoinsBonus_) UpdateCoinsBonus();
}

void DailyReward::OnBonusAnimationComplete() {
  PromptUserForNotifications();
  if (bonusCoinsBonus_) BonusUpdateCoinsBonus();
}

void DailyReward::UpdateCoinsBonus() {
  dailyCoinsBonus_ = false;
  if (StoreBar* bar = storeBar.get()) {
    bar->SetTickerDuration(1.f);
    bar->TickCurrentNumber(itemsToAward);
  }
}

void DailyReward::BonusUpdateCoinsBonus() {
  bonusCoinsBonus_ = false;
  if (StoreBar* bar = storeBar.get()) {
    bar->SetTickerDuration(1.f);
    bar->TickCurrentNumber(bonusItemsToAward);
  }
}

void DailyReward::PromptUserForNotifications() {
  if (platform::Prefs::GetInt("NotificationsPromptShown", 0) != 1) AppNotifications::AuthorizeNotifications();
}

std::string DailyReward::SelectedRewardDelimitedString() const {
  return DailyRewardRules::DelimitedString(selectedReward, itemsToAward);
}

std::string DailyReward::SelectedBonusRewardDelimitedString() const {
  return DailyRewardRules::DelimitedString(bonusSelectedReward, bonusItemsToAward);
}

}  // namespace game
