// The month's key bar and its gifts: keys fill the bar, each gift box the bar passes opens,
// and the gift of the highest threshold reached is granted once a month.
#include <algorithm>
#include <string>
#include <vector>

#include "app/economy/Items.h"
#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/popups/PopupService.h"
#include "app/services/AppAnalytics.h"
#include "app/services/AudioManager.h"
#include "app/ui/UiKit.h"
#include "daily/calendar/Calendar.h"
#include "daily/calendar/CalendarRules.h"
#include "daily/calendar/DailyDayGui.h"
#include "daily/calendar/DailyManager.h"
#include "daily/calendar/DailyPlayer.h"
#include "daily/calendar/MonthNames.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tweening/Ease.h"
#include "engine/tweening/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "level/store/SuitcaseRewardSource.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Returns null for a missing parent or an index past the last child, so callers can chain it with
// GiftBox and test only the result. In the three threshold boxes, child 1 is the closed look and
// child 2 the open one.
engine::GameObject* Child(engine::GameObject* parent, int index) {
  if (!parent || index >= parent->transform().childCount()) return nullptr;
  engine::Transform* child = parent->transform().GetChild(index);
  return child ? child->gameObject() : nullptr;
}

// Hands back the sound's id, which StopAudio needs to end a looping clip, or 0 when there is no
// AudioManager.
int Play(const char* clip, float volume, bool loop = false) {
  AudioManager* audio = AudioManager::i.get();
  return audio ? audio->PlayAudio(AudioSettings(clip, volume, 0, loop, "")) : 0;
}

// The entries a grant shows, as the economy credits them: the last hearts entry goes to the
// hearts, and a Look Ahead is shown as the Zodezaz Shield that replaces it.
std::vector<RewardInfo> ShownEntries(std::vector<RewardInfo> items) {
  // Searching from the back finds the last hearts entry first: {Hearts, Coins, Hearts} becomes
  // {Hearts, Coins}. std::next(it).base() is the forward iterator to the element that it points
  // at. The break has to follow at once, since the erase invalidates the loop's iterators.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->ID == ItemIDs::Hearts) {
      items.erase(std::next(it).base());
      break;
    }
  }
  for (RewardInfo& entry : items)
    if (entry.ID == ItemIDs::LookAhead) entry.ID = ItemIDs::ZodezazShield;
  return items;
}

// Gift n is due at kThresholds[n - 1] keys, so gift 2 needs 40. The values must stay ascending,
// because GrantEarnedGifts searches from the top and takes the first match. The fourth gift has no
// entry: it is due at the bar's maximum.
constexpr int kThresholds[] = {20, 40, 60};

}  // namespace

// A zero tick count marks a date not yet set, and today's year stands in for it. ShownMonth makes
// the same test, so year and month come from the same source.
int DailyManager::ShownYear() const {
  return Calendar::currDate.Ticks() ? Calendar::currDate.Year() : engine::Clock::Now().Year();
}

int DailyManager::ShownMonth() const {
  return Calendar::currDate.Ticks() ? Calendar::currDate.Month() : engine::Clock::Now().Month();
}

int DailyManager::ShownDaysInMonth() const {
  return engine::DateTime::DaysInMonth(ShownYear(), ShownMonth());
}

// Numbers 1 to 3 are the threshold boxes, and any other number gives the box of the month's last
// gift.
engine::GameObject* DailyManager::GiftBox(int giftNumber) const {
  switch (giftNumber) {
    case 1:
      return gift1.get();
    case 2:
      return gift2.get();
    case 3:
      return gift3.get();
    default:
      return maxGift.get();
  }
}

// Null for the last gift, which has no marker on the bar, so callers have to test the result.
engine::Slider* DailyManager::GiftMarker(int giftNumber) const {
  switch (giftNumber) {
    case 1:
      return progress20.get();
    case 2:
      return progress40.get();
    case 3:
      return progress60.get();
    default:
      return nullptr;
  }
}

// The maximum is the month's full key count. Both labels, the bar and the three markers take it
// together, since a marker on another scale would point at the wrong place on the bar.
void DailyManager::SetMaxProgressBar(int maximum) {
  const std::string text = std::to_string(maximum);
  if (fullBarText) fullBarText->SetText(text);
  if (maxKeysText) maxKeysText->SetText(text);
  if (progressBar) progressBar->maxValue = static_cast<float>(maximum);
  for (int gift = 1; gift <= 3; ++gift) {
    if (engine::Slider* marker = GiftMarker(gift)) {
      marker->maxValue = static_cast<float>(maximum);
      marker->SetValueWithoutNotify(static_cast<float>(kThresholds[gift - 1]));
    }
    // Each box sits over its threshold on the bar.
    if (engine::GameObject* box = GiftBox(gift); box && maximum > 0 && barWidth > 0) {
      engine::Transform& t = box->transform();
      // The x runs from the bar's centre: with barWidth 620 and a maximum of 124, the 20-key box
      // lands at -310 + 620 * 20 / 124 = -210. The check above keeps a zero maximum out of this
      // division.
      const float x =
          -barWidth / 2 + barWidth * static_cast<float>(kThresholds[gift - 1]) / static_cast<float>(maximum);
      t.SetAnchoredPosition({x, t.anchoredPosition().y});
    }
  }
}

// Closes the boxes before a month is shown. CheckToUnlock takes an inactive open child as "not
// opened yet", so a box left open by the previous month would stay open in this one.
void DailyManager::ResetGifts() {
  for (int gift = 1; gift <= 3; ++gift) {
    engine::GameObject* box = GiftBox(gift);
    if (engine::GameObject* closed = Child(box, 1)) closed->SetActive(true);
    if (engine::GameObject* open = Child(box, 2)) {
      open->SetActive(false);
      open->transform().SetLocalScale({0, 0, 0});
    }
  }
  Show(maxGift, true);
}

// Shows the loaded month without animation and grants nothing. The bar takes its value before
// CheckToUnlock runs, because that method reads the keys from the bar and not from the record.
void DailyManager::UpdateProgress() {
  for (int gift = 1; gift <= 3; ++gift) {
    // Markers may have been switched off by UnlockGifts or faded out by InstantiateGift, so both
    // the active state and the alpha are restored.
    if (engine::Slider* marker = GiftMarker(gift)) {
      marker->gameObject()->SetActive(true);
      if (auto* group = marker->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    }
  }
  // Clears completedCalendar before CheckToUnlock. With the flag still set from another month,
  // UnlockGifts would skip ShowCompletedCalendar for a month that is full.
  ResetCompletedCalendar();
  engine::Debug::Log("DailyManager - UpdateProgress");
  // FindMonth only looks. GetCurrentMonth would append a record for a month that was merely
  // viewed.
  const DailyMonth* month = save.FindMonth(monthName);
  const int total = month ? month->TotalKeys : 0;
  if (progressBar) progressBar->SetValueWithoutNotify(static_cast<float>(total));
  CheckToUnlock(false);
  if (totalKeyNumTMP) totalKeyNumTMP->SetText(std::to_string(total));
  if (month && month->Ver110Update != 1) SetGrantedGiftValueExistingPlayers(ShownDaysInMonth());
}

// Called as a key lands on the bar. Only the first pulse starts the fill, and barStarted_ keeps a
// second one from starting, also when FillWithoutKeysSequence wakes up later.
void DailyManager::PulseKeyImage2(bool firstPulse) {
  if (firstPulse && !barStarted_) {
    barStarted_ = true;
    UpdateProgressBar();
  }
  if (engine::GameObject* key = smallKey.get()) {
    // Back to normal size first, so a pulse that interrupts another starts from the same scale.
    key->transform().SetLocalScale({1, 1, 1});
    engine::Tweens::Scale(key, {1.3f, 1.3f, 1}, 0.12f)
        .SetLoopMode(37)
        .SetRepeatCount(2)
        .SetEase(engine::Ease::OutQuad);
  }
  if (engine::GameObject* burst = keyBurstParticle.get())
    if (auto* particles = burst->GetComponent<engine::ParticleSystem>()) particles->Play();
}

// Fills the bar from the value it shows to the month's TotalKeys, so the keys must already be in
// the record. Each path except the one without a bar ends in GrantEarnedGifts, which decides about
// the gift and sees to the click blocker.
void DailyManager::UpdateProgressBar() {
  engine::Debug::Log("UPDATING PROGRESS");
  engine::Slider* bar = progressBar.get();
  if (!bar) {
    ToggleClickBlocker(false);
    return;
  }
  float target = static_cast<float>(GetCurrentMonth().TotalKeys);
  if (bar->maxValue < target) {
    target = bar->maxValue;
  } else if (bar->value() >= bar->maxValue) {
    // Nothing left to fill: the grant still decides, and the blocker goes.
    GrantEarnedGifts();
    return;
  }
  const float from = bar->value();
  // A tenth of a second per key: going from 18 to 22 keys takes 0.4 s, and the 20-key box opens
  // about halfway. A distance of 0 skips the tween and its looping sound.
  const float seconds = std::abs(target - from) * 0.1f;
  if (seconds <= 0) {
    GrantEarnedGifts();
    return;
  }
  loopingAudio = Play("barFilling", 0.8f, true);
  engine::Ref<DailyManager> self(this);
  engine::Tweens::Value(gameObject(), from, target, seconds)
      .SetOnUpdate([self](float value) {
        // The tween can outlast the controller, so each callback looks it up again through the Ref
        // instead of using a captured this.
        DailyManager* manager = self.get();
        if (!manager) return;
        if (engine::Slider* filling = manager->progressBar.get()) filling->SetValueWithoutNotify(value);
        if (manager->totalKeyNumTMP)
          manager->totalKeyNumTMP->SetText(std::to_string(static_cast<int>(value)));
        manager->CheckToUnlock(true);
      })
      .SetOnComplete([self] {
        DailyManager* manager = self.get();
        if (!manager) return;
        // The filling sound loops, so it has to be stopped by the id kept in loopingAudio.
        if (AudioManager* audio = AudioManager::i.get()) audio->StopAudio(manager->loopingAudio);
        manager->GrantEarnedGifts();
      });
}

// Opens the boxes that the bar's present value has passed; this is display only. It runs on each
// step of the fill, so the activeSelf test is what keeps an open box from being opened, and its
// sound played, again.
void DailyManager::CheckToUnlock(bool animate) {
  const engine::Slider* bar = progressBar.get();
  if (!bar) return;
  const DailyMonth* month = save.FindMonth(monthName);
  const int earned = month ? month->GiftsEarned : 0;
  const float value = bar->value();
  for (int gift = 1; gift <= 3; ++gift) {
    engine::GameObject* open = Child(GiftBox(gift), 2);
    // A recorded gift keeps its box open even when the keys drop: with gift 1 granted at 22 keys,
    // a replay that takes 3 away leaves 19, yet the box stays open.
    if (open && !open->activeSelf() && (value >= static_cast<float>(kThresholds[gift - 1]) || earned >= gift))
      UnlockGifts(gift, animate);
  }
  // Without the maxValue test, a bar whose maximum is still 0 would count as full at 0 keys.
  if ((bar->maxValue > 0 && value >= bar->maxValue) || earned >= 4) UnlockGifts(4, animate);
}

void DailyManager::UnlockGifts(int giftNumber, bool animate) {
  if (giftNumber >= 4) {
    // While the bar is filling, nothing happens here for the last gift: InstantiateGift shows the
    // completed calendar once the reward has been presented.
    if (!animate && !completedCalendar) ShowCompletedCalendar();
    return;
  }
  engine::GameObject* box = GiftBox(giftNumber);
  if (engine::GameObject* closed = Child(box, 1)) closed->SetActive(false);
  engine::GameObject* open = Child(box, 2);
  if (open) open->SetActive(true);
  if (!animate) {
    if (engine::Slider* marker = GiftMarker(giftNumber)) marker->gameObject()->SetActive(false);
    return;
  }
  Play("boxEarned", 0.8f);
  if (open) {
    open->transform().SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(open, {1, 1, 1}, 2.f).SetEase(engine::Ease::OutElastic);
  }
}

// Picks the highest gift that TotalKeys reaches and grants it if it is above GiftsEarned. With 42
// keys and GiftsEarned 1, gift 2 is granted; at 43 keys the next day, 2 is no longer above 2 and
// only the blocker is released.
void DailyManager::GrantEarnedGifts() {
  DailyMonth& month = GetCurrentMonth();
  const engine::Slider* bar = progressBar.get();
  // Without a bar the maximum is worked out from the calendar: at four keys a day, a 31-day month
  // gives 124.
  const int maximum = bar ? static_cast<int>(bar->maxValue) : DailyDay::kMaxKeys * ShownDaysInMonth();
  int number = 0;
  if (maximum <= month.TotalKeys) {
    number = 4;
  } else {
    for (int gift = 3; gift >= 1 && number == 0; --gift)
      if (month.TotalKeys >= kThresholds[gift - 1]) number = gift;
  }
  engine::Debug::Log("DailyManager - GrantEarnedGifts - currentMonth.TotalKeys = " +
                     std::to_string(month.TotalKeys) + " giftNumber = " + std::to_string(number));
  engine::Debug::Log("GIFTSSS " + std::to_string(number) + " " + std::to_string(month.GiftsEarned));
  if (number == 0 || number <= month.GiftsEarned) {
    ToggleClickBlocker(false);
    return;
  }
  // Year and month as one number for the event: March 2023 gives 202303.
  const int giftMonth = ShownYear() * 100 + ShownMonth();
  // An unset gift list and a gift missing from it end the same way. GiftsEarned is left as it was,
  // so the gift is still due at the next call.
  const Gift* gift = giftList ? giftList->Find(Gift::NumberOf(ShownYear(), ShownMonth(), number)) : nullptr;
  if (!gift) {
    PopupService::ShowPopup("Oops!", "We're sorry but there was a problem giving the reward.");
    ToggleClickBlocker(false);
    return;
  }
  AppAnalytics::LogFirebaseEvent("challenge_gift_open",
                                 AppAnalytics::TextParameters{{"giftMonth", std::to_string(giftMonth)},
                                                              {"giftNumber", std::to_string(gift->giftNum)},
                                                              {"challengeGift", gift->ChallengeGift()}},
                                 true);
  // The grant and the record that it was made are one write, before any wait: a gift is never
  // granted twice, nor lost, whenever the app dies.
  PlayerManager* economy = PlayerManager::instance.get();
  PlayerData* player = DailyPlayer::Current();
  if (!economy || !player) {
    engine::Debug::LogError("DailyManager - no economy to grant gift " + std::to_string(number) +
                            " to; it stays unopened");
    ToggleClickBlocker(false);
    return;
  }
  // The month's last gift is unpacked from the amounts held before it.
  if (number >= 4)
    if (auto* popup = dynamic_cast<ISuitcasePopup*>(maxGiftPopup.get())) popup->RecordInventory();
  // month refers into save, so GiftsEarned has to be set before save.ToText() for the stored text
  // to include it. NoSave leaves the writing to GrantAndRecord, together with the rewards.
  economy->GrantAndRecord("Daily Gift", [&] {
    economy->AddRewards(gift->bundleItems, "dailyChallengeReward");
    month.GiftsEarned = number;
    PlayerData::SetStringByNameNoSave("DailyChallenge", save.ToText());
  });
  UpdateCoinCount();
  DebugRow("Reward Granted: ", std::to_string(gift->giftNum));
  StartCoroutine(InstantiateGift(number, *gift));
}

// Presentation only, since the rewards are already credited. The gift is taken by value because
// the routine goes on after its caller has returned. Each way to its end releases the click
// blocker.
engine::Routine DailyManager::InstantiateGift(int giftNumber, Gift gift) {
  co_await engine::WaitForSeconds{0.5f};
  const bool popup = giftNumber >= 4 && dynamic_cast<ISuitcasePopup*>(maxGiftPopup.get());
  if (popup) {
    PlayAnimationOnly(gift);
    co_await engine::WaitForSeconds{0.5f};
    ShowCompletedCalendar();
    co_await engine::WaitForSeconds{0.5f};
    ToggleClickBlocker(false);
    co_return;
  }
  // The gift's cards rise out of its box one after another.
  engine::Ref<engine::GameObject> box(GiftBox(giftNumber));
  for (const RewardInfo& entry : ShownEntries(gift.bundleItems)) {
    // The box is tested again for each card, because the scene can change during the waits.
    if (entry.Count <= 0 || !box) continue;
    const ItemInfo* info = Items::Find(entry.ID);
    const engine::Vector2 at = UiKit::CentreOf(box.get());
    engine::GameObject* card =
        UiKit::Panel("RewardCard", box.get(), at, {150, 170}, UiKit::PanelKind::Panel)->gameObject();
    card->AddComponent<engine::CanvasGroup>();
    UiKit::Picture("Item", card, at + engine::Vector2{0, 18}, {96, 96}, info ? info->ImageName : "coin");
    UiKit::Label("Count", card, at + engine::Vector2{0, -52}, 140, UiStyle::Role::Number,
                 "x" + std::to_string(entry.Count));
    card->transform().SetLocalScale({0, 0, 0});
    const engine::Vector3 local = card->transform().localPosition();
    engine::Tweens::MoveLocal(card, {local.x, local.y + 100, local.z}, 1.f);
    engine::Tweens::Scale(card, {1, 1, 1}, 1.f).SetEase(engine::Ease::InOutBounce);
    engine::Tweens::Alpha(card, 0, 1.f).SetDelay(1.f).SetOnStart([] { Play("boxGift", 0.8f); });
    // A card rises and grows for 1 s, fades during the next and is destroyed at 2.2 s. The next
    // card starts at 1.5 s, while the last one is still fading.
    engine::Destroy(card, 2.2f);
    co_await engine::WaitForSeconds{1.5f};
  }
  co_await engine::WaitForSeconds{0.5f};
  if (engine::Slider* marker = GiftMarker(giftNumber)) engine::Tweens::Alpha(marker->gameObject(), 0, 0.5f);
  if (giftNumber >= 4) {
    ConfettiPop();
    ShowCompletedCalendar();
  }
  co_await engine::WaitForSeconds{0.5f};
  ToggleClickBlocker(false);
}

void DailyManager::PlayAnimationOnly(const Gift& gift) {
  engine::GameObject* box = maxGift.get();
  const engine::Vector3 from = box ? box->transform().position() : engine::Vector3{};
  auto* popup = dynamic_cast<ISuitcasePopup*>(maxGiftPopup.get());
  if (!popup) return;
  engine::Ref<DailyManager> self(this);
  popup->PlayMaxGift(gift.bundleItems, {from.x, from.y - 0.2f, from.z}, [self] {
    if (DailyManager* manager = self.get()) manager->ConfettiPop();
  });
}

void DailyManager::ConfettiPop() {
  if (engine::GameObject* confetti = maxGiftConfetti.get()) {
    confetti->SetActive(true);
    if (auto* particles = confetti->GetComponent<engine::ParticleSystem>()) particles->Play();
  }
  Play("win", 0.8f);
  Play("confettiPop", 0.8f);
}

// Replaces the bar, its numbers and the last box with the completed look. completedCalendar is set
// before UpdateMaxDialogue, which passes it on when choosing the line.
void DailyManager::ShowCompletedCalendar() {
  if (progressBar) progressBar->gameObject()->SetActive(false);
  if (totalKeyNumTMP) totalKeyNumTMP->gameObject()->SetActive(false);
  if (maxKeysText) maxKeysText->gameObject()->SetActive(false);
  Show(maxGift, false);
  Show(fullBar, true);
  Show(calendarCompleteCheckmark, true);
  if (Calendar* grid = calendar.get()) grid->CalendarClear();
  Show(explanationText, false);
  completedCalendar = true;
  UpdateMaxDialogue();
  for (const engine::Ref<DailyDayGui>& cell : daysIntheMonth)
    if (cell) cell->ToggleBorder(false);
}

// Brings back the bar, its numbers and the last box. Cell borders are not restored here; LoadMonth
// and SelectDate set those.
void DailyManager::ResetCompletedCalendar() {
  if (progressBar) progressBar->gameObject()->SetActive(true);
  if (totalKeyNumTMP) totalKeyNumTMP->gameObject()->SetActive(true);
  if (maxKeysText) maxKeysText->gameObject()->SetActive(true);
  Show(maxGift, true);
  Show(fullBar, false);
  Show(calendarCompleteCheckmark, false);
  Show(explanationText, true);
  completedCalendar = false;
}

// The result holds plain pointers to scene cells, so use it at once and don't keep it across a
// month load or a wait.
std::vector<DailyDayGui*> DailyManager::GetCompletedDailies() const {
  std::vector<DailyDayGui*> done;
  for (const engine::Ref<DailyDayGui>& cell : daysIntheMonth)
    if (cell && cell->keyCount >= DailyDay::kMaxKeys) done.push_back(cell.get());
  return done;
}

void DailyManager::UpdateMaxDialogue() {
  engine::GameObject* holder = maxUnderCalendar.get();
  engine::Text* line = holder ? holder->GetComponentInChildren<engine::Text>() : nullptr;
  if (!line) return;
  const engine::DateTime now = engine::Clock::Now();
  // Compares titles, so monthName must be written exactly as MonthNames::Title writes it for the
  // month to count as the current one.
  const bool current = monthName == MonthNames::Title(now.Year(), now.Month());
  line->SetText(CalendarRules::LineUnderCalendar(current, static_cast<int>(GetCompletedDailies().size()),
                                                 now.Day(), completedCalendar));
}

}  // namespace game
