/*
 * Decides which suitcase the store row offers today, draws its content, pays it out and records
 * the day. Decide starts coroutines that draw a reward, wait for its picture and then start the
 * free suitcase's animation or the video offer. The sequences call back at the tap, where the
 * reward is granted, and at the animation's end, where the coin bar catches up. Update repeats the
 * decision when the day changes, and a generation number silences video callbacks left from the
 * row before.
 */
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
#include "platform/ads/RewardedAds.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {

// May be null, so callers check it or fall back to defaults.
PlayerManager* Economy() { return PlayerManager::instance.get(); }

void Activate(engine::Behaviour* component) {
  if (component) component->gameObject()->SetActive(true);
}

// The drawn reward and, once it has arrived, its picture.
struct Drawn {
  ItemIDs id = ItemIDs::Coins;
  int count = 0;
};

// Reads the remote list anew at each draw. An empty result means the rules chose nothing, and the
// callers then leave their reward and sprite untouched.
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
  // Set before deciding, so that Update does nothing until the day's number changes.
  decidedDay_ = DateTimeExtensions::TodayAsInt();
  Decide();
}

// A store left open past midnight offers the new day's free suitcase, as a new visit would;
// a row in the middle of a grant or a video finishes first.
void DailyReward::Update() {
  const int today = DateTimeExtensions::TodayAsInt();
  // While the row is busy the old day is kept, so this test repeats on each update and the change
  // of day is handled as soon as the row is free.
  if (today == decidedDay_ || RowBusy()) return;
  // Stored before the early returns below, so a new day is handled once even if the row is then
  // left as it stands.
  decidedDay_ = today;
  BonusRewardBox* box = bonusRewardBox.get();
  DailyRewardSequence* sequence = dailyRewardSequence.get();
  if (!box || !sequence) return;
  const bool rowShown = sequence->gameObject()->activeSelf();
  // A free suitcase still hopping is already the offer of a new visit.
  if (rowShown && box->CurrentState() == BonusRewardBoxState::Daily) return;
  // The old row's video check no longer speaks to the box.
  ++generation_;
  // The setup coroutines wait for a sprite that is not null. An old picture left here would end
  // that wait at once and show yesterday's item with today's count.
  itemsToAwardSprite = nullptr;
  bonusItemsToAwardSprite = nullptr;
  // Puts the box back to its daily state and look. Both resets come before Decide, because a bonus
  // offer sets the box to Loading and a later reset would undo that.
  if (BonusRewardSequence* bonus = bonusRewardSequence.get()) bonus->Reset();
  sequence->Reset();
  Decide();
  // Decide switches the row on for an offer but does not switch it off, so a day without one hides
  // the row here.
  if (!shouldShowDailyReward && !shouldShowBonusReward) sequence->gameObject()->SetActive(false);
}

bool DailyReward::RowBusy() const {
  if (platform::RewardedAds::IsShowing()) return true;
  const DailyRewardSequence* sequence = dailyRewardSequence.get();
  // Without a sequence there is nothing to offer, and counting as busy keeps Update from going
  // further.
  if (!sequence) return true;
  const auto on = [](const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
  };
  // A hidden row is free whatever its flags say, so this comes before the tests of the tap and the
  // blockers.
  if (!sequence->gameObject()->activeSelf()) return false;
  const BonusRewardBox* box = bonusRewardBox.get();
  return sequence->isTapped || on(sequence->clickBlockerGO) || on(sequence->backBlockerGO) ||
         (box && box->CurrentState() == BonusRewardBoxState::Animating);
}

void DailyReward::Decide() {
  PlayerManager* economy = Economy();
  // Without a player manager the decision is made for level 1 with 0 as both stored days.
  const int level = economy ? economy->Data().CurrentLevel() : 1;
  const int lastDaily = economy ? economy->Data().LastReceivedDailyReward() : 0;
  const int lastBonus = economy ? economy->Data().LastReceivedRewardedVideo() : 0;
  const DailyRewardRules::Offer offer =
      DailyRewardRules::Decide(level, GameValues::GetValue("RevealDailyReward"),
                               DateTimeExtensions::TodayAsInt(), lastDaily, lastBonus);
  // The offer is a single value, so at most one of the two flags is true.
  shouldShowDailyReward = offer == DailyRewardRules::Offer::Daily;
  shouldShowBonusReward = offer == DailyRewardRules::Offer::Bonus;
  if (shouldShowDailyReward)
    StartCoroutine(SetupDailyAndBonusReward());
  else if (shouldShowBonusReward)
    StartCoroutine(SetupBonusReward(true));
}

engine::Routine DailyReward::SetupDailyAndBonusReward() {
  // Neither setup waits for the other: the bonus suitcase's content is drawn and its picture
  // loaded while the free one is still on show.
  StartCoroutine(SetupDailyReward());
  StartCoroutine(SetupBonusReward(false));
  co_return;
}

engine::Routine DailyReward::SetupDailyReward() {
  DailyRewardSequence* sequence = dailyRewardSequence.get();
  if (!sequence) co_return;
  Activate(sequence);
  // The handlers are kept by the sequence and may outlive this object, so they hold a checked
  // reference instead of a bare pointer.
  engine::Ref<DailyReward> self(this);
  sequence->OnTappedDailyReward = [self] {
    if (self) self->AwardGranted();
  };
  sequence->OnDailyRewardAnimationComplete = [self] {
    if (self) self->OnDailyAnimationComplete();
  };
  CalculateDailyReward();
  // If nothing was drawn the sprite stays null, the wait does not end and Play is not reached.
  co_await engine::WaitUntil{[this] { return itemsToAwardSprite != nullptr; }};
  if (DailyRewardSequence* s = dailyRewardSequence.get())
    s->Play(itemsToAwardSprite, std::to_string(itemsToAward));
}

// With immediately true the bonus is today's offer and the video is asked for as soon as the
// picture is there. With false it follows the free suitcase, and the request waits for the box's
// entry.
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
  // The video is offered only once the picture is there, so PlayBonus has something to show when
  // the video has been watched.
  co_await engine::WaitUntil{[this] { return bonusItemsToAwardSprite != nullptr; }};
  if (immediately) {
    SetupBonusCallbacks();
  } else if (BonusRewardSequence* s = bonusRewardSequence.get()) {
    // Put off until the box starts to slide in. Earlier, an answer from the ad handler would
    // switch the box to the bonus look while the free suitcase is still playing.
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
  // Remembers that the coin bar has to catch up after the animation; other items leave it alone.
  dailyCoinsBonus_ = selectedReward == ItemIDs::Coins;
  engine::Ref<DailyReward> self(this);
  // The picture's arrival is what ends the wait in SetupDailyReward.
  ResourceHelper::LoadSpriteData(Items::Find(selectedReward)->ImageName,
                                 [self](std::shared_ptr<engine::Sprite> sprite) {
                                   if (self) self->itemsToAwardSprite = std::move(sprite);
                                 });
}

void DailyReward::CalculateBonusReward() {
  // A draw of its own from the same list, so both suitcases may hold the same item.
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
  // Callbacks of an earlier day's row find their generation gone and do nothing.
  const engine::Ref<DailyReward> ref(this);
  // Copied into the callbacks by value. Set up at generation 0, they stop acting once Update
  // raises the number to 1, because live then returns null.
  const int generation = generation_;
  const auto live = [ref, generation]() -> DailyReward* {
    DailyReward* self = ref.get();
    return self && self->generation_ == generation ? self : nullptr;
  };
  // The callbacks in order: a video is ready, one is loading, none is available, and the video has
  // earned its reward.
  handler->Setup(
      [live] {
        DailyReward* self = live();
        BonusRewardBox* box = self ? self->bonusRewardBox.get() : nullptr;
        if (!box) return;
        box->SetCurrentState(BonusRewardBoxState::Ready);
        if (engine::Button* ready = box->GetReadyButton()) {
          // One press starts one video; a later "ready" sets the press up again.
          ready->onClick.RemoveAllListeners();
          engine::Ref<engine::Button> button(ready);
          ready->onClick.AddListener([live, button] {
            DailyReward* row = live();
            if (AdHandler* h = row ? row->adHandler.get() : nullptr) h->OnClick(0);
            if (button) button->onClick.RemoveAllListeners();
          });
        }
      },
      [live] {
        DailyReward* self = live();
        if (BonusRewardBox* box = self ? self->bonusRewardBox.get() : nullptr)
          box->SetCurrentState(BonusRewardBoxState::Loading);
      },
      [live] {
        DailyReward* self = live();
        if (BonusRewardBox* box = self ? self->bonusRewardBox.get() : nullptr)
          box->SetCurrentState(BonusRewardBoxState::NotAvailable);
      },
      [live] {
        DailyReward* self = live();
        if (!self) return;
        // Nothing is paid here. PlayBonus gets only the picture and the count; the grant happens
        // in BonusAwardGranted, when the sequence fires OnTappedBonusReward.
        if (DailyRewardSequence* s = self->dailyRewardSequence.get())
          s->PlayBonus(self->bonusItemsToAwardSprite, std::to_string(self->bonusItemsToAward));
      });
}

// The suitcase and the day it was taken in one write: a kill between two saves would lose
// it or pay it twice.
void DailyReward::Grant(ItemIDs id, int count, const std::string& source, const char* dayKey) {
  PlayerManager* economy = Economy();
  // Without a player manager neither the reward nor the day is stored.
  if (!economy) return;
  economy->GrantAndRecord(source, [&] {
    // The day of the tap, not of the offer: a free suitcase offered before midnight and opened
    // after it counts for the new day.
    PlayerData::SetIntByNameNoSave(dayKey, DateTimeExtensions::TodayAsInt());
    if (id == ItemIDs::Coins)
      economy->AdjustCoins(count, source, "");
    else
      // Hearts go to the hearts (with their timer), every other item to its count.
      economy->AddRewards(RewardInfo(id, count), source);
  });
}

void DailyReward::AwardGranted() {
  AppAnalytics::LogFirebaseEvent("dailySuitcaseOpen",
                                 {{"dailySuitcaseReward", SelectedRewardDelimitedString()}}, true);
  StoreManager::Get().setStoreActivity("dailyreward", true);
  Grant(selectedReward, itemsToAward, "reward", "LastReceivedDailyReward");
  // Told after the grant, so the home screen can already read the new balance and day.
  if (HomeSceneCode* home = HomeSceneCode::i.get()) home->DailyRewardClaimed();
}

void DailyReward::BonusAwardGranted() {
  AppAnalytics::LogFirebaseEvent("dailySuitcaseOpen_RV",
                                 {{"dailySuitcaseReward", SelectedBonusRewardDelimitedString()}}, true);
  // The bonus has its own day key, so taking one suitcase does not mark the other as taken.
  Grant(bonusSelectedReward, bonusItemsToAward, "dailySuitcase_RV", "LastReceivedRewardedVideo");
}

void DailyReward::OnDailyAnimationComplete() {
  PromptUserForNotifications();
  // The coins were credited at the tap; only the number on the bar waits for the animation.
  if (dailyCoinsBonus_) UpdateCoinsBonus();
}

void DailyReward::OnBonusAnimationComplete() {
  PromptUserForNotifications();
  if (bonusCoinsBonus_) BonusUpdateCoinsBonus();
}

void DailyReward::UpdateCoinsBonus() {
  // Cleared first, so one grant moves the bar once. For a draw of 50 coins, AdjustCoins adds 50 at
  // the tap and the bar ticks by the same 50 here.
  dailyCoinsBonus_ = false;
  if (StoreBar* bar = storeBar.get()) {
    bar->SetTickerDuration(1.f);
    bar->TickCurrentNumber(itemsToAward);
  }
}

// The same for the bonus suitcase, with its own flag and count.
void DailyReward::BonusUpdateCoinsBonus() {
  bonusCoinsBonus_ = false;
  if (StoreBar* bar = storeBar.get()) {
    bar->SetTickerDuration(1.f);
    bar->TickCurrentNumber(bonusItemsToAward);
  }
}

void DailyReward::PromptUserForNotifications() {
  // A missing key reads as 0 and so leads to the prompt. The key is not written here, so the
  // request is repeated after each animation until something sets it to 1.
  if (platform::Prefs::GetInt("NotificationsPromptShown", 0) != 1) AppNotifications::AuthorizeNotifications();
}

std::string DailyReward::SelectedRewardDelimitedString() const {
  return DailyRewardRules::DelimitedString(selectedReward, itemsToAward);
}

std::string DailyReward::SelectedBonusRewardDelimitedString() const {
  return DailyRewardRules::DelimitedString(bonusSelectedReward, bonusItemsToAward);
}

}  // namespace game
