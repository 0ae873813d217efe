/*
 * Keeps the player's coins, items, hearts and mission rewards, together with the timers that
 * refill hearts or end timed rewards. Balances live in PlayerData. A change reads the current
 * values, writes the new ones under their keys without saving, and marks a save that the outermost
 * Batched scope performs once. Listeners and analytics events follow after the values are written.
 * Update walks the timer table, and expiry callbacks come back into the same grant and removal
 * methods, so additions and removals made during a walk are queued until it ends. Start sets up
 * the timers at once, or waits for UsePlayerData when another component supplies the store.
 */
#include "app/economy/PlayerManager.h"

#include <algorithm>
#include <climits>

#include "app/economy/BoostHelper.h"
#include "app/economy/GameValues.h"
#include "app/economy/ItemSources.h"
#include "app/economy/MissionManager.h"
#include "app/economy/PlayerData.h"
#include "app/economy/Timer.h"
#include "app/records/LevelInPlay.h"
#include "app/services/DebugWatch.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/SceneManager.h"
#include "platform/settings/SettingsStore.h"

namespace game {
namespace {

using engine::Debug;

// Each item's event prefix and, for those a mission can make free, its free-use event.
struct ItemEvents {
  ItemIDs id;
  const char* prefix;
  // Null where the item has no free-use event; RedeemAbility then logs nothing for the free use.
  const char* freeUse;
};
// An item missing here gets an empty event prefix and no free-use event, so a new item needs a row
// before its events can be told apart.
constexpr ItemEvents kItemEvents[] = {
    {ItemIDs::Coins, "coin_", nullptr},
    {ItemIDs::LookAhead, "boost_lookAhead_", nullptr},
    {ItemIDs::FirstClass, "boost_firstClass_", "boost_mission_firstClass_used"},
    {ItemIDs::Revaved, "boost_revaved_", "boost_mission_revaved_used"},
    {ItemIDs::ZodezazShield, "boost_zodezazShield_", "boost_mission_zodezazShield_used"},
    {ItemIDs::Undo, "powerup_undo_", "powerup_mission_undo_used"},
    {ItemIDs::WildCard, "powerup_wildCard_", "powerup_mission_wildCard_used"},
    {ItemIDs::TripleWord, "powerup_tripleWord_", "powerup_mission_tripleWord_used"},
    {ItemIDs::Fan, "powerup_fan_", "powerup_mission_fan_used"},
    {ItemIDs::Hammer, "powerup_hammer_", "powerup_mission_hammer_used"},
};

// The pointer refers to the static table and stays valid; null means that the item has no row, as
// with Hearts.
const ItemEvents* EventsOf(ItemIDs id) {
  for (const ItemEvents& events : kItemEvents)
    if (events.id == id) return &events;
  return nullptr;
}

// Null both for an item without a row and for a row without a free-use event.
const char* FreeUseEvent(ItemIDs id) {
  const ItemEvents* events = EventsOf(id);
  return events ? events->freeUse : nullptr;
}

// An item that is absent counts as 0, so callers need no separate test for one never owned.
int Entry(const ItemDict& dict, ItemIDs id) {
  for (const auto& [key, count] : dict)
    if (key == id) return count;
  return 0;
}

// Replaces the count in place or appends a new pair, so repeated calls keep one entry per item and
// leave the order alone.
void SetEntry(ItemDict& dict, ItemIDs id, int count) {
  for (auto& entry : dict) {
    if (entry.first == id) {
      entry.second = count;
      return;
    }
  }
  dict.emplace_back(id, count);
}

// Lifetime totals are statistics: they stop at the ends of the range instead of wrapping.
int Saturated(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// A balance after a change, when it stays within 0 and the largest count.
// A spend past 0 is refused; a gain past the largest count stops there, and what did not
// fit is logged, so a grant whose claim is recorded is never dropped whole.
std::optional<int> Balance(ItemIDs id, int current, int amount) {
  // Widened to 64 bits before adding, so the sum itself cannot overflow. With a balance of 3, a
  // change of -5 gives -2 and is refused; a change of -3 gives 0 and is allowed.
  const int64_t after = static_cast<int64_t>(current) + amount;
  if (after < 0) return std::nullopt;
  // With a balance 10 below the limit, a gain of 25 ends at the limit and the log reports 15 that
  // did not fit.
  if (after > INT_MAX) {
    Debug::LogWarning("AdjustItems - " + ItemIDsName(id) + " stops at its limit of " +
                      std::to_string(INT_MAX) + "; " + std::to_string(after - INT_MAX) + " of the " +
                      std::to_string(amount) + " granted did not fit and are not added");
    return INT_MAX;
  }
  return static_cast<int>(after);
}

// Whole seconds left, with the fraction dropped and a past end giving 0. It measures against
// Clock::Now(), the clock that mission reward expirations are made with, not the UtcNow() that
// hearts use.
int SecondsUntil(engine::DateTime end) {
  const int64_t seconds = (end - engine::Clock::Now()).ticks / engine::TimeSpan::TicksPerSecond;
  return static_cast<int>(std::clamp<int64_t>(seconds, 0, INT_MAX));
}

// Tries the item's name first, then a number. A number counts only when it is a known item ID, so
// the cast cannot produce an undefined item.
std::optional<ItemIDs> ItemFromText(const std::string& text) {
  if (auto named = ItemIDsFromName(text)) return named;
  if (auto number = engine::ParseInteger<int>(text); number && IsItemID(*number))
    return static_cast<ItemIDs>(*number);
  return std::nullopt;
}

// The order is part of the text GetInventoryString builds, and NewPlayerSetup gives each of these
// a zero entry; reordering or extending the list changes both.
constexpr ItemIDs kInventoryItems[] = {
    ItemIDs::ZodezazShield, ItemIDs::Revaved, ItemIDs::FirstClass, ItemIDs::Undo,
    ItemIDs::WildCard,      ItemIDs::Hammer,  ItemIDs::Fan};

}  // namespace

engine::Ref<PlayerManager> PlayerManager::instance;
// When true, the application controller supplies the store through UsePlayerData and also handles
// hearts around pauses and at start, so the matching steps here are skipped.
bool PlayerManager::bootProvidesPlayerData = false;

// ---- Lifecycle ------------------------------------------------------------------------

void PlayerManager::Awake() {
  // The first manager wins. A later one destroys its own object and returns before it registers a
  // scene listener or touches the shared instance.
  if (instance && instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  engine::Ref<PlayerManager> self(this);
  // The listener captures a Ref and tests it on each call instead of holding a bare pointer to the
  // manager.
  sceneListener_ =
      engine::SceneManager::AddSceneLoadedListener([self](engine::Scene& scene, engine::LoadSceneMode) {
        if (PlayerManager* economy = self.get()) economy->OnSceneLoaded(scene.name);
      });
}

void PlayerManager::Start() {
  // A duplicate that asked for its own destruction in Awake must not start timers as well.
  if (instance.get() != this) return;
  // Without this wait, the first call of Data() would create a store of its own before the
  // expected one is handed over.
  if (bootProvidesPlayerData && !data_) {
    startPending_ = true;
    return;
  }
  StartEconomy();
}

// Needs the store, since both the reward list and the hearts are read from it. Runs from Start, or
// from UsePlayerData when the start had to wait.
void PlayerManager::StartEconomy() {
  // The rewards earned in an earlier run count from the start, with their timers.
  CreateNewGameTimers();
  // Hearts that came back while the app was closed are credited by the first walk, unless the
  // application controller credits them.
  if (!bootProvidesPlayerData && GetHearts() < MaxFreeHearts && !FindTimer(heartTimerKey)) {
    const engine::DateTime now = engine::Clock::UtcNow();
    // The stored start is used only when the key exists; without it the period begins now.
    engine::DateTime start = platform::Prefs::HasKey(heartTimerKey) ? Data().NextHeartTime() : now;
    // A start in the future, for instance after the device clock was set back, would make the wait
    // longer than one period, so it is pulled back to now.
    if (start > now) start = now;
    // A start far in the past is left as it is: the timer is then overdue, and HeartTimerExpires
    // works out how many hearts are due.
    AddTimer(heartTimerKey)
        .SetupTimer(
            heartTimerKey, std::max(1, Data().NextHeartDuration()), start,
            [self = engine::Ref<PlayerManager>(this)](Timer& t) {
              if (self) self->HeartTimerExpires(t);
            },
            nullptr, true);
  }
}

void PlayerManager::Update() {
  if (instance.get() == this) WalkTimers();
}

// Clears the shared instance only when it points to this manager or is already empty, so a
// destroyed duplicate does not unset the real one.
void PlayerManager::OnDestroy() {
  if (sceneListener_) engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
  sceneListener_ = 0;
  if (instance.get() == this || !instance) instance.reset();
}

void PlayerManager::OnApplicationPause(bool paused) {
  // The application controller pauses the timer and credits the time away itself.
  if (bootProvidesPlayerData) return;
  if (paused)
    PauseHeartTimer();
  else
    ResumeHeartTimer();
}

// Creates the store on first use, with the cloud read switched on. A store made this way is
// replaced if UsePlayerData is called later.
PlayerData& PlayerManager::Data() {
  if (!data_) data_ = std::make_shared<PlayerData>(true);
  return *data_;
}

// The cast lets const getters share the lazy creation, so even a plain read may create the store.
const PlayerData& PlayerManager::Data() const { return const_cast<PlayerManager*>(this)->Data(); }

// A null store leaves a waiting start pending; the first real one runs it, and the flag keeps it
// from running again on later calls.
void PlayerManager::UsePlayerData(std::shared_ptr<PlayerData> data) {
  data_ = std::move(data);
  if (startPending_ && data_) {
    startPending_ = false;
    StartEconomy();
  }
}

// Inside a Batched scope this only marks the save, and the source given here is dropped in favour
// of the outermost scope's. Outside one it saves immediately.
void PlayerManager::SaveDeferred(const std::string& source) {
  if (deferSave_)
    pendingSave_ = true;
  else
    Data().StoreChanges(source);
}

// Runs the changes with one save at the end (the outermost scope saves).
void PlayerManager::Batched(const std::string& source, const std::function<void()>& changes) {
  // Only the scope that switched deferral on may switch it off and save. When RedeemAbility buys
  // and uses an item, three AdjustItems calls each open an inner scope, yet one save follows under
  // "Redeem ...".
  const bool outer = !deferSave_;
  deferSave_ = true;
  changes();
  if (!outer) return;
  deferSave_ = false;
  // Nothing is stored when no change marked a save, so a batch whose changes were all refused
  // costs no write.
  if (pendingSave_) {
    pendingSave_ = false;
    Data().StoreChanges(source);
  }
}

// Saves even when the changes marked nothing themselves, so values written by the callback without
// saving are stored together with the grant.
void PlayerManager::GrantAndRecord(const std::string& source, const std::function<void()>& changes) {
  Batched(source, [&] {
    changes();
    pendingSave_ = true;
  });
}

// ---- Callbacks ------------------------------------------------------------------------

void PlayerManager::SetupCallbacks(std::function<void()> coinGuiCallback,
                                   std::function<void(ItemIDs)> itemCallback, engine::GameObject* owner) {
  // A game scene loaded over a game scene replaces the old refresh instead of adding one.
  if (coinGuiHandle_) coinChangeListeners.Remove(coinGuiHandle_);
  // A handle of 0 stands for no registered refresh, which is why it is tested before each removal.
  coinGuiHandle_ = coinGuiCallback ? coinChangeListeners.Add(std::move(coinGuiCallback), owner) : 0;
  itemGuiUpdate = std::move(itemCallback);
  // Recorded separately from the reference, so that a callback given without an owner can be told
  // from one whose owner has since gone.
  guiOwned_ = owner != nullptr;
  guiOwner_ = owner;
}

void PlayerManager::OnSceneLoaded(const std::string& sceneName) {
  // The callbacks belong to the game scene, so loading "Game" keeps them and loading another scene
  // drops them.
  if (sceneName == "Game") return;
  if (coinGuiHandle_) coinChangeListeners.Remove(coinGuiHandle_);
  coinGuiHandle_ = 0;
  itemGuiUpdate = nullptr;
}

void PlayerManager::RefreshItemGui(ItemIDs id) {
  // A callback without an owner is called freely; one registered with an owner is called only
  // while that owner still exists.
  if (itemGuiUpdate && (!guiOwned_ || guiOwner_)) itemGuiUpdate(id);
}

// ---- Coins ----------------------------------------------------------------------------

int PlayerManager::GetCoins() const {
  // Coins set aside for selected boosts count as gone although they are still stored: 100 stored
  // with 30 selected reads as 70.
  return Saturated(static_cast<int64_t>(Data().NumCoins()) - boostCoinsSelected);
}

bool PlayerManager::CheckIfEnoughCoins(int adjustAmount) const {
  // The amount is a positive price. With 100 stored and 30 selected, a price of 70 leaves 0 and
  // passes, while 71 fails. The 64-bit arithmetic keeps large values from wrapping.
  return static_cast<int64_t>(Data().NumCoins()) - adjustAmount - boostCoinsSelected >= 0;
}

bool PlayerManager::AdjustCoins(int amount, const std::string& source, const std::string& usedFor,
                                const ExtraData* additionalData) {
  return AdjustItems(ItemIDs::Coins, amount, source, usedFor, additionalData);
}

// The spend is checked against the full stored balance; coins set aside for boosts are considered
// only by GetCoins and CheckIfEnoughCoins.
bool PlayerManager::SpendCoins(int price, const std::string& source, const std::string& usedFor,
                               const ExtraData* additionalData) {
  if (price < 0) {
    Debug::LogError("SpendCoins - refused: a price of " + std::to_string(price) + " for '" +
                    usedFor.substr(0, 40) + "' would pay the player");
    return false;
  }
  // A free purchase succeeds here because AdjustItems reports a change of 0 as false, which a
  // caller would take for a refusal.
  if (price == 0) return true;
  return AdjustCoins(-price, source, usedFor, additionalData);
}

// A positive amount sets coins aside and a negative one releases them. Neither the stored balance
// nor the save is touched.
void PlayerManager::BoostCoinsAdjust(int amount) {
  boostCoinsSelected = Saturated(int64_t{boostCoinsSelected} + amount);
}

// Reads data_ directly so that the test does not create a store; -1 means that there is none yet.
int PlayerManager::Test_GetCoinsNoBoost() const { return data_ ? data_->NumCoins() : -1; }

// ---- Items ----------------------------------------------------------------------------

int PlayerManager::GetItemCount(ItemIDs id) const { return Entry(Data().OwnedItems(), id); }

bool PlayerManager::CheckInventoryValue(ItemIDs id) const { return GetItemCount(id) > 0; }

// Gives the prefix to which callers append the action, for example "powerup_undo_" plus "added".
// Hearts have no events and return an empty text.
std::string PlayerManager::GetEventName(ItemIDs id) {
  if (id == ItemIDs::Hearts) return "";
  const ItemEvents* events = EventsOf(id);
  const std::string prefix = events ? events->prefix : "";
  Debug::Log(prefix);
  return prefix;
}

// Applies one gain (positive) or spend (negative) and returns true when it took effect. A spend is
// all or nothing, while a gain may be cut at the limit.
bool PlayerManager::AdjustItems(ItemIDs id, int amount, const std::string& source,
                                const std::string& coinUsedFor, const ExtraData* additionalData) {
  Debug::Log("AdjustItems - id:" + ItemIDsName(id) + ", amount:" + std::to_string(amount) +
             ", source:" + source + ", coinUsedFor:'" + coinUsedFor + "', additionalData is " +
             (additionalData ? "NOT " : "") + "null");
  if (amount == 0) {
    Debug::Log("AdjustItems - a change of 0 is neither a gain nor a spend; nothing sent");
    return false;
  }
  // Hearts have their own limit and refill timer, so AdjustHearts handles them. They skip the
  // lifetime totals and the item event, and the result is true even when the hearts were already
  // full.
  if (id == ItemIDs::Hearts) {
    AdjustHearts(amount, true, 0);
    return true;
  }
  PlayerData& pd = Data();
  // Coins have a key of their own, while every other item is an entry in the owned dictionary.
  const int current = id == ItemIDs::Coins ? pd.NumCoins() : Entry(pd.OwnedItems(), id);
  const std::optional<int> after = Balance(id, current, amount);
  // An empty result never equals a number, so a refused spend does not stop here but goes on to
  // the warning below.
  if (after == current) return false;  // already at the limit: logged, nothing to send
  if (!after) {
    Debug::LogWarning("AdjustItems - refused: " + ItemIDsName(id) + " " + std::to_string(current) +
                      (amount < 0 ? " cannot pay " : " cannot take ") +
                      std::to_string(amount < 0 ? -int64_t{amount} : amount) + "; the balance stays");
    return false;
  }
  // With a balance 5 below the limit and a gain of 20, the amount becomes 5, so the lifetime total
  // and the event report what the player really received.
  amount = *after - current;  // a gain that met the limit counts what fitted
  // Used totals are kept as negative numbers because the negative amount is added to them: a total
  // of -4 after a spend of 1 becomes -5. SendItemEvent turns the sign round for the event.
  const char* lifetimeKey = amount > 0 ? "LifetimeAddedItems" : "LifetimeUsedItems";
  ItemDict lifetime = amount > 0 ? pd.LifetimeAddedItems() : pd.LifetimeUsedItems();
  const int lifetimeTotal = Saturated(int64_t{Entry(lifetime, id)} + amount);
  SetEntry(lifetime, id, lifetimeTotal);
  // The balance and the lifetime total are written in one scope, so they reach the same save.
  Batched("Adjust Itms: " + ItemIDsName(id), [&] {
    if (id == ItemIDs::Coins) {
      // The new value can be read back at once even though it is not saved yet; a gain followed by
      // a spend in the same batch depends on that.
      PlayerData::SetIntByNameNoSave("NumCoins", *after);
    } else {
      ItemDict owned = pd.OwnedItems();
      SetEntry(owned, id, *after);
      PlayerData::SetDictByNameNoSave("Items", owned);
    }
    PlayerData::SetDictByNameNoSave(lifetimeKey, lifetime);
    pendingSave_ = true;
  });
  // Called after the write, so a coin display that reads the balance sees the new one. Inside an
  // outer batch the save itself may still be to come.
  if (id == ItemIDs::Coins) coinChangeListeners.Invoke();
  SendItemEvent(id, amount, source, coinUsedFor, additionalData, lifetimeTotal);
  return true;
}

// A gain is logged as the prefix plus "added", a spend as the prefix plus its source. The total
// passed in already includes this change.
void PlayerManager::SendItemEvent(ItemIDs id, int amount, const std::string& source,
                                  const std::string& coinUsedFor, const ExtraData* additionalData,
                                  int lifetimeTotal) {
  const std::string prefix = GetEventName(id);
  GameEvents::TextParameters parameters;
  auto addExtra = [&] {
    if (!additionalData) return;
    for (const auto& [key, value] : *additionalData) GameEvents::Put(parameters, key, value);
  };
  if (amount >= 1) {
    parameters = {{"count", std::to_string(amount)},
                  {"source", source},
                  {"lifetimeAddedCount", std::to_string(lifetimeTotal)}};
    addExtra();
    GameEvents::Log(prefix + "added", parameters, true);
    return;
  }
  Debug::Log("eventName = '" + prefix + "'");
  // A spend without a source is named "used", so the event name does not end at the bare prefix.
  const std::string name = prefix + (source.empty() ? std::string("used") : source);
  if (id == ItemIDs::Coins) {
    // Counts are sent as positive numbers; widening before the negation also covers the smallest
    // int, whose positive value does not fit in an int.
    parameters.emplace_back("count", std::to_string(-int64_t{amount}));
    if (name == "coin_used") {
      // When the purpose names a known item, its event name is sent; other text goes out
      // unchanged.
      const auto item = ItemFromText(coinUsedFor);
      parameters.emplace_back("usedFor", item ? GetEventName(*item) + "_added" : coinUsedFor);
    }
  } else if (auto level = LevelInPlay::Get().Current()) {
    // Spends other than coins carry the level in play. A level without a number sends an empty
    // text instead of 0.
    parameters.emplace_back("levelNumber", level->levelNumber ? std::to_string(*level->levelNumber) : "");
    parameters.emplace_back("levelID", std::to_string(level->levelId));
    parameters.emplace_back("levelVersion", std::to_string(level->levelVersion));
  } else {
    Debug::Log("GameManager is null!  Can't add level info");
  }
  addExtra();
  // The stored used total is negative, so -5 goes out as 5.
  GameEvents::Put(parameters, "lifetimeUsedCount", std::to_string(-int64_t{lifetimeTotal}));
  GameEvents::Log(name, parameters, true);
}

// Credits a list of gains with one write per key and one save. The running balances are kept in
// local copies, so two entries for the same item add up; events go out per credited entry
// afterwards.
void PlayerManager::AdjustItems(const std::vector<RewardInfo>& rewardsToAdd, const std::string& source,
                                const std::string& coinUsedFor, const ExtraData* additionalData) {
  PlayerData& pd = Data();
  ItemDict owned = pd.AwardOwnedItems();
  int coins = pd.AwardNumCoins();
  int hearts = 0;
  bool anyHearts = false;
  std::vector<RewardInfo> credited;
  for (const RewardInfo& reward : rewardsToAdd) {
    // This overload only grants: zero and negative counts are skipped, so a list cannot spend
    // anything.
    if (reward.Count < 1) continue;
    Debug::Log("AdjustItems - id:" + ItemIDsName(reward.ID) + ", amount:" + std::to_string(reward.Count) +
               ", source:" + source + ", coinUsedFor:'" + coinUsedFor + "', additionalData is " +
               (additionalData ? "NOT " : "") + "null");
    if (reward.ID == ItemIDs::Hearts) {
      anyHearts = true;
      // Hearts are summed and applied once in the batch, which runs the heart timer logic and the
      // listeners a single time.
      hearts = Saturated(int64_t{hearts} + reward.Count);
      continue;
    }
    const int current = reward.ID == ItemIDs::Coins ? coins : Entry(owned, reward.ID);
    const std::optional<int> after = Balance(reward.ID, current, reward.Count);
    if (after == current) continue;  // already at the limit: logged
    // The count is at least 1 here, so this happens only when the stored balance is itself below
    // 0, for example -5 with a gain of 3.
    if (!after) {
      Debug::LogWarning("AdjustItems - refused: " + ItemIDsName(reward.ID) + " " + std::to_string(current) +
                        " cannot take " + std::to_string(reward.Count));
      continue;
    }
    if (reward.ID == ItemIDs::Coins)
      coins = *after;
    else
      SetEntry(owned, reward.ID, *after);
    // Records what fitted and not what was asked for; the lifetime totals and the events are built
    // from this list.
    credited.emplace_back(reward.ID, *after - current);
  }
  ItemDict lifetime = pd.AwardLifetimeAddedItems();
  // An item listed twice adds both amounts before any event is sent, so both events carry the
  // final total: from 10, entries of 2 and 3 each report 15.
  for (const RewardInfo& reward : credited)
    SetEntry(lifetime, reward.ID, Saturated(int64_t{Entry(lifetime, reward.ID)} + reward.Count));
  // Must be worked out before the batch writes the coins; afterwards the stored value would equal
  // the local one and the listeners would not be called.
  const bool coinsChanged = coins != pd.AwardNumCoins();
  Batched("Adjust Itms: " + std::to_string(rewardsToAdd.size()), [&] {
    if (coinsChanged) pd.SetAwardNumCoins(coins);
    if (std::any_of(credited.begin(), credited.end(),
                    [](const RewardInfo& r) { return r.ID != ItemIDs::Coins; }))
      pd.SetAwardOwnedItems(owned);
    if (!credited.empty()) pd.SetAwardLifetimeAddedItems(lifetime);
    if (anyHearts) AdjustHearts(hearts, true, 0);
    // Keeps a save already requested by AdjustHearts, which matters when hearts were the only
    // reward in the list.
    pendingSave_ = pendingSave_ || !credited.empty();
  });
  if (coinsChanged) coinChangeListeners.Invoke();
  for (const RewardInfo& reward : credited) {
    GameEvents::TextParameters parameters = {
        {"count", std::to_string(reward.Count)},
        {"source", source},
        {"lifetimeAddedCount", std::to_string(Entry(lifetime, reward.ID))}};
    if (additionalData)
      for (const auto& [key, value] : *additionalData) GameEvents::Put(parameters, key, value);
    GameEvents::Log(GetEventName(reward.ID) + "added", parameters, true);
  }
}

// Pays for one use in a fixed order: an active free reward, then an owned item, then a purchase
// with coins. The purchase looks at GetCoins, so coins set aside for boosts do not count. Returns
// true when the ability may be used.
bool PlayerManager::RedeemAbility(ItemIDs id) {
  const auto level = LevelInPlay::Get().Current();
  if (!level) {
    Debug::LogWarning("RedeemAbility - no level in play; " + ItemIDsName(id) + " is not used");
    return false;
  }
  const bool main = level->dailyChallengeDate.empty();
  int levelNumber = level->levelNumber.value_or(0);
  // A daily challenge reports its date as the level number; a date text that does not read as an
  // integer gives 0.
  if (!main) levelNumber = engine::ParseInteger<int>(level->dailyChallengeDate).value_or(0);
  const std::string name = ItemIDsName(id);
  // A negative configured price is raised to 0, because negating it for the spend would otherwise
  // pay the player.
  const int cost = std::max(0, GameValues::GetValue(name));

  // A free use leaves the inventory and the coins alone and is only counted for the level. It does
  // not apply in daily mode.
  if (CheckForFreeRewardActive(id) && !LevelInPlay::Get().DailyMode()) {
    if (const char* event = FreeUseEvent(id))
      GameEvents::Log(event,
                      GameEvents::IntParameters{{"levelNumber", levelNumber},
                                                {"levelID", level->levelId},
                                                {"levelVersion", level->levelVersion}},
                      true);
    LevelInPlay::Get().AddToUnlimitedUsed(id, 1);
    return true;
  }
  bool used = false;
  if (GetItemCount(id) >= 1) {
    used = AdjustItems(id, -1, ItemSources::USING, "");
  } else if (GetCoins() >= cost) {
    // Bought and used at once: three events, one save.
    Batched("Redeem " + name, [&] {
      const ExtraData data = {{"levelType", main ? "main" : "dailyChallenge"},
                              {"levelNumber", std::to_string(levelNumber)}};
      // The coin change is skipped at a price of 0, where AdjustItems would do nothing anyway.
      if (cost > 0) AdjustItems(ItemIDs::Coins, -cost, ItemSources::USING, name, &data);
      // The item is added and then used, so from 0 owned the count goes to 1 and back to 0, while
      // both lifetime totals record the purchase and the use.
      AdjustItems(id, 1, ItemSources::COIN_PURCHASE, "");
      used = AdjustItems(id, -1, ItemSources::USING, "");
    });
  } else {
    Debug::Log("RedeemAbility - neither an owned " + name + " nor " + std::to_string(cost) + " coins");
  }
  // Also runs after a refused or unpaid use, so the display shows the stored count again.
  RefreshItemGui(id);
  return used;
}

// ---- Rewards --------------------------------------------------------------------------

void PlayerManager::AddRewards(const RewardInfo& rewardToAdd, const std::string& source) {
  AddRewards(std::vector<RewardInfo>{rewardToAdd}, source);
}

// Unlike the list form of AdjustItems, this applies entries one by one through the single-item
// version, so a negative count is treated as a spend. The outer batch joins them into one save.
void PlayerManager::AddRewards(const std::vector<RewardInfo>& rewardsToAdd, const std::string& source) {
  Debug::Log("AddRewards - source: " + source);
  Batched("Add Rewards: " + source, [&] {
    std::vector<RewardInfo> granted;
    for (const RewardInfo& reward : rewardsToAdd) {
      if (reward.ID == ItemIDs::Hearts) {
        AdjustHearts(reward.Count, true, 0);
        continue;
      }
      if (reward.Count == 0) continue;
      // The look-ahead boost is granted as the shield, whatever else the list holds.
      const ItemIDs id = reward.ID == ItemIDs::LookAhead ? ItemIDs::ZodezazShield : reward.ID;
      AdjustItems(id, reward.Count, source, "");
      // Holds the requested counts, so the debug row can show more than was credited when a gain
      // met the limit.
      granted.emplace_back(id, reward.Count);
    }
    TrackRewardsAdded(granted);
  });
}

// The developers' row of the last grant, "Name: count, " per item.
void PlayerManager::TrackRewardsAdded(const std::vector<RewardInfo>& granted) {
  std::string added;
  for (const RewardInfo& reward : granted)
    added += ItemIDsName(reward.ID) + ": " + std::to_string(reward.Count) + ", ";
  // The text is captured by value, so the row does not depend on this function's local variable.
  DebugWatch::Track(
      "RewardsAdded", [added] { return added; }, true);
}

// Merges entries before granting, so the shield gets one combined event instead of several. The
// unnamed flag has no effect and serves to select this overload.
void PlayerManager::AddRewards(std::vector<RewardInfo> rewardsToAdd, const std::string& source, bool) {
  Debug::Log("AddRewards - source: " + source);
  Batched("Adjust Itms: " + std::to_string(rewardsToAdd.size()), [&] {
    // Every hearts entry becomes hearts; a LookAhead entry adds to the list's shield grant.
    std::vector<RewardInfo> items;
    int hearts = 0, lookAhead = 0;
    bool anyHearts = false;
    for (const RewardInfo& reward : rewardsToAdd) {
      if (reward.ID == ItemIDs::Hearts) {
        anyHearts = true;
        hearts = Saturated(int64_t{hearts} + reward.Count);
      } else if (reward.ID == ItemIDs::LookAhead) {
        if (reward.Count > 0) lookAhead = Saturated(int64_t{lookAhead} + reward.Count);
      } else {
        items.push_back(reward);
      }
    }
    if (anyHearts) AdjustHearts(hearts, true, 0);
    if (lookAhead > 0) {
      // A shield entry below 1 is not used for merging. Adding 3 look-aheads to an entry of -1
      // would give 2 and lose one, so a separate entry of 3 is appended, while an entry of 2
      // becomes 5.
      auto shield = std::find_if(items.begin(), items.end(), [](const RewardInfo& r) {
        return r.ID == ItemIDs::ZodezazShield && r.Count > 0;
      });
      if (shield != items.end())
        shield->Count = Saturated(int64_t{shield->Count} + lookAhead);
      else
        items.emplace_back(ItemIDs::ZodezazShield, lookAhead);
    }
    // The list version skips the remaining entries with counts below 1, though the debug row still
    // shows them.
    if (!items.empty()) AdjustItems(items, source, "");
    TrackRewardsAdded(items);
  });
}

void PlayerManager::NewPlayerSetup() {
  ItemDict owned;
  for (ItemIDs id : kInventoryItems) owned.emplace_back(id, 0);
  const std::pair<ItemIDs, const char*> grants[] = {
      {ItemIDs::Coins, "StartingCoins"},     {ItemIDs::ZodezazShield, "StartingZodezazShield"},
      {ItemIDs::Revaved, "StartingRevaved"}, {ItemIDs::FirstClass, "StartingFirstClass"},
      {ItemIDs::Undo, "StartingUndo"},       {ItemIDs::WildCard, "StartingWildCard"},
      {ItemIDs::Hammer, "StartingHammer"},   {ItemIDs::Fan, "StartingFan"},
  };
  Batched("New Player Setup", [&] {
    // The inventory is reset before the grants because AdjustItems adds to what is stored; in the
    // opposite order the reset would wipe the starting items. Coins are kept under another key and
    // are not reset.
    PlayerData::SetDictByNameNoSave("Items", owned);
    pendingSave_ = true;
    for (const auto& [id, value] : grants)
      AdjustItems(id, GameValues::GetValue(value), ItemSources::FRESH_INSTALL_GRANT, "");
  });
}

// Returns true only on the run that performs the setup.
bool PlayerManager::FreshInstallSetup() {
  if (platform::Prefs::HasKey("INSTALL_DATE")) return false;
  // The presence of this key is what marks the setup as done. It is set before the grants, so a
  // repeated call cannot grant them twice.
  platform::Prefs::SetInt("INSTALL_DATE", engine::Clock::Now().ToYyyyMMddInt());
  NewPlayerSetup();
  return true;
}

// Nine comma-separated fields: coins less those set aside, the seven inventory items in table
// order, then hearts. For example, "120,1,0,2,0,0,3,0,5" means 120 coins, 1 shield, 2 first class,
// 3 hammers and 5 hearts.
std::string PlayerManager::GetInventoryString() const {
  const ItemDict owned = Data().OwnedItems();
  std::string text = std::to_string(GetCoins());
  for (ItemIDs id : kInventoryItems) text += "," + std::to_string(Entry(owned, id));
  return text + "," + std::to_string(GetHearts());
}

// ---- Level-related values -------------------------------------------------------------

int PlayerManager::GetHighestScore() const { return Data().HighestScore(); }
// Stores the score as given, without comparing it with the old one; that comparison is up to the
// caller.
void PlayerManager::SetHighestScore(int score) { Data().SetHighestScore(score); }
int PlayerManager::GetRevavedBonus() const { return Data().RevavedBonusLevel(); }

void PlayerManager::LevelUpRevavedBonus() {
  if (Data().CurrentLevel() < GameValues::GetValue("RevavedBonusUnlock")) return;
  const int level = Data().RevavedBonusLevel();
  // Steps 0 to 1, 1 to 2 and 2 to 3, then stays at 3. A negative stored value counts as 0 and
  // becomes 1.
  Data().SetRevavedBonusLevel(level > 2 ? 3 : std::max(0, level) + 1);
}

// Saves through SaveDeferred so that AdjustHearts can include the reset in its own batch.
void PlayerManager::ResetRevavedBonus() {
  PlayerData::SetIntByNameNoSave("revavedBonusLevel", 0);
  SaveDeferred("Revaved Bonus");
}

// Also true for every level while the player is below the unlock level, so callers see no first
// attempt before the bonus exists.
bool PlayerManager::FirstAttemptUsed(int levelNum) const {
  return Data().CurrentLevel() < GameValues::GetValue("RevavedBonusUnlock") ||
         levelNum == Data().FirstAttemptUsedLevel();
}

void PlayerManager::SetFirstAttemptUsed(int levelNum) {
  PlayerData::SetIntByNameNoSave("firstAttemptUsedLevel", levelNum);
  SaveDeferred("First Attempt");
}

// ---- Hearts ---------------------------------------------------------------------------

int PlayerManager::GetHearts() const { return std::clamp(Data().NumHearts(), 0, MaxFreeHearts); }

bool PlayerManager::CheckIfEnoughHearts(int adjustAmount) const {
  return static_cast<int64_t>(Data().NumHearts()) - adjustAmount >= 0;
}

// Adds or removes hearts, keeps the result between 0 and MaxFreeHearts, and starts or ends the
// refill timer to match. An amount of 0 is useful: it leaves the count as it is and starts a
// missing timer, as NextHeartIn does.
void PlayerManager::AdjustHearts(int amount, bool startTimer, int nextHeartSecOverride) {
  Batched("Adjust Hearts", [&] {
    // Losing a heart also ends the bonus streak and marks the current level's first attempt as
    // used; all of it goes into the one save.
    if (amount < 0) {
      ResetRevavedBonus();
      SetFirstAttemptUsed(Data().CurrentLevel());
    }
    const int64_t sum = int64_t{GetHearts()} + amount;
    int hearts = MaxFreeHearts;
    if (sum < MaxFreeHearts) {
      hearts = static_cast<int>(std::max<int64_t>(0, sum));
    } else if (Timer* timer = FindTimer(heartTimerKey)) {
      // Full hearts need no countdown. The timer stays in the table, and HeartTimerSetup restarts
      // it at the next loss.
      timer->EndTimer();
    }
    PlayerData::SetIntByNameNoSave("NumHearts", hearts);
    pendingSave_ = true;
    // HeartTimerExpires passes false because it has already restarted the timer with the right
    // start. A timer that is still running is left alone by HeartTimerSetup, so losing a second
    // heart does not restart the wait.
    if (hearts < MaxFreeHearts && startTimer) {
      const int period =
          nextHeartSecOverride > 0 ? nextHeartSecOverride : std::max(1, Data().NextHeartDuration());
      HeartTimerSetup(period, engine::Clock::UtcNow());
    }
  });
  // Called even when the count did not change, so listeners must cope with an unchanged value.
  heartChangeListeners.Invoke();
}

// The stored start of the period is written only when a period starts, so it always
// agrees with the running timer.
void PlayerManager::HeartTimerSetup(int currentDuration, engine::DateTime startTime) {
  if (Timer* timer = FindTimer(heartTimerKey)) {
    // Returning here leaves both the running period and its stored start unchanged.
    if (timer->TimerStatus()) return;
    timer->ResetTimer(currentDuration);
    // Takes the start from the timer after the reset, not from the startTime argument, so the
    // stored value matches what the timer counts from.
    PlayerData::SetDateTimeByNameNoSave(heartTimerKey, timer->timerStart);
  } else {
    AddTimer(heartTimerKey)
        .SetupTimer(
            heartTimerKey, currentDuration, startTime,
            [self = engine::Ref<PlayerManager>(this)](Timer& t) {
              if (self) self->HeartTimerExpires(t);
            },
            nullptr, true);
    PlayerData::SetDateTimeByNameNoSave(heartTimerKey, startTime);
  }
  SaveDeferred("Heart Timer");
}

// A late expiry credits every period that has passed and starts the next one where the
// last ended, so the part of the period already run is kept. The timer calls this once per
// overdue length; the first call credits them all and restarts it, the others find it running.
void PlayerManager::HeartTimerExpires(Timer& timer) {
  // The later calls of one overdue advance: already credited.
  if (timer.TimerStatus() || GetHearts() >= MaxFreeHearts) return;
  const engine::DateTime now = engine::Clock::UtcNow();
  // At least 1 second, because the period is a divisor below.
  const int period = std::max(1, Data().NextHeartDuration());
  const engine::DateTime firstEnd = timer.timerStart.AddSeconds(timer.timerLength);
  const int64_t overdue = std::max<int64_t>(0, (now - firstEnd).ticks / engine::TimeSpan::TicksPerSecond);
  // With a period of 1800 s and an expiry noticed 4000 s late, this is 1 + 2 = 3 periods. The next
  // one starts 3600 s after the first end, so 400 s of it have already run.
  const int64_t periods = 1 + overdue / period;
  // More than a full set of hearts cannot be used, and the cap also keeps the cast within int
  // after a very long absence.
  const int credit = static_cast<int>(std::min<int64_t>(periods, MaxFreeHearts));
  Batched("Heart Regained", [&] {
    // Restarted only when hearts are still missing afterwards; otherwise AdjustHearts finds them
    // full and ends the timer. Restarting comes first, since a running timer is what turns the
    // later calls of the same advance away.
    if (GetHearts() + credit < MaxFreeHearts) {
      const engine::DateTime nextStart = firstEnd.AddSeconds(static_cast<double>((periods - 1) * period));
      timer.SetupTimer(heartTimerKey, period, nextStart, timer.timerExpires, nullptr, true);
      PlayerData::SetDateTimeByNameNoSave(heartTimerKey, nextStart);
    }
    AdjustHearts(credit, false, 0);
  });
}

std::string PlayerManager::NextHeartIn() {
  if (GetHearts() >= MaxFreeHearts) return "FULL";
  // Reading the text can therefore start the timer, mark a save and call the heart listeners when
  // hearts are missing and no timer exists.
  if (!FindTimer(heartTimerKey)) AdjustHearts(0, true, 0);
  Timer* timer = FindTimer(heartTimerKey);
  return timer ? timer->GetTimerValue(false) : "";
}

// Unlike NextHeartIn this has no side effects; 0 is returned when there is no timer.
int PlayerManager::NextHeartInSeconds() const {
  Timer* timer = FindTimer(heartTimerKey);
  return timer ? timer->GetTimerValueSeconds() : 0;
}

void PlayerManager::PauseHeartTimer() {
  // The timer stays in the table with its start and length, which ResumeHeartTimer needs to
  // continue the same period.
  if (Timer* timer = FindTimer(heartTimerKey)) timer->EndTimer();
}

void PlayerManager::ResumeHeartTimer() {
  Timer* timer = FindTimer(heartTimerKey);
  // A running timer needs no resume, and with full hearts there is nothing to wait for.
  if (!timer || timer->TimerStatus() || GetHearts() >= MaxFreeHearts) return;
  // From the start it had: the walk credits the periods that passed meanwhile.
  timer->SetupTimer(heartTimerKey, timer->timerLength, timer->timerStart, timer->timerExpires, nullptr, true);
}

// ---- Timers table ---------------------------------------------------------------------

Timer* PlayerManager::FindTimer(const std::string& key) const {
  // A key queued for removal is gone already for everyone but the walk.
  if (std::find(timersToRemove.begin(), timersToRemove.end(), key) == timersToRemove.end()) {
    for (const auto& [name, timer] : gameTimers)
      if (name == key) return timer.get();
  }
  // Searched even when the key is queued for removal, so a timer added again under that key during
  // the same walk is found.
  for (const auto& [name, timer] : timersToAdd_)
    if (name == key) return timer.get();
  return nullptr;
}

// Does not look for an existing entry, so callers try FindTimer first. During a walk the new timer
// goes to the waiting list, which keeps gameTimers unchanged while it is being walked.
Timer& PlayerManager::AddTimer(const std::string& key) {
  Timer* timer = gameObject()->AddComponent<Timer>();
  (walking_ ? timersToAdd_ : gameTimers).emplace_back(key, timer);
  return *timer;
}

// Outside a walk the removal takes effect before this returns; during one, the key is queued and
// FindTimer already hides the old entry.
void PlayerManager::RemoveTimer(const std::string& key) {
  timersToRemove.push_back(key);
  if (!walking_) ApplyTableChanges();
}

void PlayerManager::ApplyTableChanges() {
  // Removals run before additions, so when a key is removed and added again in one walk, the old
  // timer goes and the new one stays.
  for (const std::string& key : timersToRemove) {
    auto it =
        std::find_if(gameTimers.begin(), gameTimers.end(), [&](const auto& e) { return e.first == key; });
    if (it == gameTimers.end()) continue;
    if (Timer* timer = it->second.get()) engine::Destroy(timer);
    gameTimers.erase(it);
  }
  timersToRemove.clear();
  for (auto& entry : timersToAdd_) gameTimers.push_back(std::move(entry));
  timersToAdd_.clear();
}

void PlayerManager::WalkTimers() {
  walking_ = true;
  // Walks over a copy of the keys and looks each one up again, so no iterator is held while an
  // expiry callback runs.
  std::vector<std::string> keys;
  for (const auto& entry : gameTimers) keys.push_back(entry.first);
  for (const std::string& key : keys) {
    auto it =
        std::find_if(gameTimers.begin(), gameTimers.end(), [&](const auto& e) { return e.first == key; });
    if (it == gameTimers.end()) continue;
    if (Timer* timer = it->second.get()) timer->UpdateTimer();
  }
  // Cleared before the queued changes are applied, so that later additions and removals act on the
  // table directly again.
  walking_ = false;
  ApplyTableChanges();
}

void PlayerManager::LiveOpsTimerSetup(int currentDuration, engine::DateTime startTime,
                                      std::function<void(Timer&)> timerExpires) {
  if (Timer* timer = FindTimer(liveOpsTimerKey)) {
    // A running timer is left as it is, new callback included. One that has ended is reset with
    // the new duration and callback, and startTime is then not used.
    if (!timer->TimerStatus()) timer->ResetTimerLocal(currentDuration, std::move(timerExpires));
    return;
  }
  AddTimer(liveOpsTimerKey)
      .SetupTimer(liveOpsTimerKey, currentDuration, startTime, std::move(timerExpires), nullptr, false);
}

// The ended timer remains in the table, so CheckForLiveOpsTimer still answers true.
void PlayerManager::StopEventTimer() {
  if (Timer* timer = FindTimer(liveOpsTimerKey)) timer->EndTimer();
}

int PlayerManager::LiveOpsUpdate() const {
  Timer* timer = FindTimer(liveOpsTimerKey);
  return timer ? timer->GetTimerValueSeconds() : 0;
}

bool PlayerManager::CheckForLiveOpsTimer() const { return FindTimer(liveOpsTimerKey) != nullptr; }

// ---- Missions: stored state -----------------------------------------------------------

int PlayerManager::GetCurrentMission() const { return Data().MissionId(); }

// The ID, the cleared progress, the expiry and the start time go into one save, so a new mission
// is not stored with the old one's progress.
void PlayerManager::SetNewMission(const MissionInfo& missionInfo) {
  Batched("Set New Miss", [&] {
    PlayerData::SetIntByNameNoSave("missionId", missionInfo.ID);
    PlayerData::SetIntByNameNoSave("currentProgress", 0);
    pendingSave_ = true;
    SetMissionExpirationDateTime(engine::Clock::Now().AddHours(missionInfo.Duration));
  });
}

int PlayerManager::GetMissionProgress() const { return Data().CurrentProgress(); }

// Progress stays between 0 and the largest int; it is not capped at the mission's goal here.
// Nothing changes while missions are disabled.
void PlayerManager::AdjustMissionProgress(int amount) {
  if (!MissionManager::missionsEnabled) return;
  PlayerData::SetIntByNameNoSave(
      "currentProgress",
      static_cast<int>(std::clamp<int64_t>(int64_t{Data().CurrentProgress()} + amount, 0, INT_MAX)));
  Data().StoreChanges("Adjust Miss Prog");
}

std::string PlayerManager::GetMissionStart() const { return Data().MissionStartLong(); }

// The cast is needed because MissionTimeExpires is not a const method of the store.
engine::DateTime PlayerManager::GetMissionExpirationDateTime() const {
  return const_cast<PlayerManager*>(this)->Data().MissionTimeExpires();
}

// Also records the present moment as the mission's start, in Unix seconds, so changing the expiry
// moves the start too.
void PlayerManager::SetMissionExpirationDateTime(engine::DateTime expireDateTime) {
  PlayerData::SetDateTimeByNameNoSave("missionTimeExpires", expireDateTime);
  PlayerData::SetStringByNameNoSave("missionStartLong", std::to_string(engine::Clock::UnixSeconds()));
  SaveDeferred("Mission Expiry");
}

// Negative once the mission has expired; callers have to treat that as over.
engine::TimeSpan PlayerManager::GetMissionTimeRemaining() const {
  return GetMissionExpirationDateTime() - engine::Clock::Now();
}

int PlayerManager::GetMissionTimeRemainingInSeconds() const {
  return Saturated(GetMissionTimeRemaining().ticks / engine::TimeSpan::TicksPerSecond);
}

// ---- Missions: timed rewards and free uses ---------------------------------------------

std::vector<MissionReward>& PlayerManager::RewardList() {
  // Read from the store once and cached. After that the cached list is the working copy, and each
  // change to it must be followed by StoreRewardList to be kept.
  if (!missionRewardList) missionRewardList = MissionReward::FromJson(Data().MissionRewards());
  return *missionRewardList;
}

const std::vector<MissionReward>& PlayerManager::MissionRewards() { return RewardList(); }

void PlayerManager::StoreRewardList() { Data().SetMissionRewards(MissionReward::ToJson(RewardList())); }

void PlayerManager::StartRewardTimer(const MissionReward& reward) {
  // The timer runs to the reward's end, also when a grant extended it.
  const int seconds = SecondsUntil(reward.expirationTime);
  auto expires = [self = engine::Ref<PlayerManager>(this)](Timer& t) {
    if (self) self->RewardTimerExpires(t);
  };
  // Reward timers are keyed by the item's name, so an item has one timer and a further grant
  // resets it instead of adding a second.
  if (Timer* timer = FindTimer(reward.itemId)) {
    timer->ResetTimerLocal(seconds, expires);
  } else {
    AddTimer(reward.itemId).SetupTimer(reward.itemId, seconds, engine::Clock::Now(), expires, nullptr, false);
  }
}

void PlayerManager::AddNewMissionReward(ItemIDs id, const MissionInfo& mi) {
  const std::string name = ItemIDsName(id);
  Debug::Log("adding new reward " + name);
  const auto reward = mi.ReadReward();
  // An unreadable reward or an item without a name grants nothing, since the name is the key for
  // both the list and the timer.
  if (!reward || name.empty()) {
    Debug::LogWarning("PlayerManager - mission " + std::to_string(mi.ID) +
                      " has a reward that does not read; nothing granted");
    return;
  }
  // For an untimed reward the amount is a number of items; for a timed one, below, it is a number
  // of minutes.
  if (!reward->timed) {
    AdjustItems(id, reward->amount, ItemSources::MISSION_AWARD, "");
    return;
  }
  std::vector<MissionReward>& list = RewardList();
  auto held =
      std::find_if(list.begin(), list.end(), [&](const MissionReward& r) { return r.itemId == name; });
  if (held != list.end())
    held->expirationTime = held->expirationTime.AddMinutes(reward->amount);
  else
    held = list.insert(list.end(), MissionReward{name, engine::Clock::Now().AddMinutes(reward->amount)});
  // A copy, so starting the timer does not rely on an iterator into the list.
  const MissionReward granted = *held;
  StoreRewardList();
  Debug::Log("adding new timer " + name);
  StartRewardTimer(granted);
}

// Returns the reward while it lasts. An expired one is removed from the stored list on the way, so
// this check can write to the store.
std::optional<MissionReward> PlayerManager::CheckForFreeReward(ItemIDs id) {
  if (!MissionManager::missionsEnabled) return std::nullopt;
  const std::string name = ItemIDsName(id);
  std::vector<MissionReward>& list = RewardList();
  auto held =
      std::find_if(list.begin(), list.end(), [&](const MissionReward& r) { return r.itemId == name; });
  if (held == list.end()) return std::nullopt;
  if (engine::Clock::Now() > held->expirationTime) {
    RemoveMissionReward(name);
    return std::nullopt;
  }
  return *held;
}

// Stores the list even when the item was not in it, so calling this twice does no harm beyond a
// second write.
void PlayerManager::RemoveMissionReward(const std::string& itemId) {
  std::vector<MissionReward>& list = RewardList();
  auto held =
      std::find_if(list.begin(), list.end(), [&](const MissionReward& r) { return r.itemId == itemId; });
  if (held != list.end()) list.erase(held);
  StoreRewardList();
}

// Zero when no such reward is held; negative for one that has run out but is still listed.
engine::TimeSpan PlayerManager::GetRewardTimeRemaining(ItemIDs itemID) {
  const std::string name = ItemIDsName(itemID);
  for (const MissionReward& reward : RewardList())
    if (reward.itemId == name) return reward.expirationTime - engine::Clock::Now();
  return {};
}

std::optional<std::string> PlayerManager::GetRewardTimeRemainingFromTimers(const std::string& itemId) const {
  Timer* timer = FindTimer(itemId);
  return timer ? timer->ReturnRewardTimer() : std::nullopt;
}

void PlayerManager::RewardTimerExpires(Timer& timer) {
  Debug::Log("REWARD TIMER EXPIRED");
  // The callback receives only the timer, so its key, which is the item's name, is looked up by
  // component id.
  auto it = std::find_if(gameTimers.begin(), gameTimers.end(),
                         [&](const auto& e) { return e.second.id() == timer.id(); });
  if (it == gameTimers.end()) return;
  // Copied, because outside a walk RemoveTimer erases the entry that this key belongs to.
  const std::string key = it->first;
  RemoveMissionReward(key);
  RemoveTimer(key);
}

void PlayerManager::CreateNewGameTimers() {
  std::vector<MissionReward>& list = RewardList();
  // An empty list does not set the flag, so a later call can still create timers once rewards
  // exist.
  if (rewardTimersInitialized || list.empty()) return;
  Debug::Log("PlayerManager - reward timers: " + std::to_string(list.size()));
  const engine::DateTime now = engine::Clock::Now();
  // Runs from the back so that erasing an entry shifts only those already visited; going forward,
  // the entry after an erased one would be skipped.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i].expirationTime <= now) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (!FindTimer(list[i].itemId)) {
      StartRewardTimer(list[i]);
    }
  }
  StoreRewardList();
  rewardTimersInitialized = true;
}

// Stops the timers but leaves the expiration times as they are, so rewards go on running out in
// real time. Rewards that have already expired are dropped from the stored list.
void PlayerManager::PauseRewardGameTimers() {
  std::vector<MissionReward>& list = RewardList();
  if (rewardTimersPaused || list.empty()) return;
  const engine::DateTime now = engine::Clock::Now();
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i].expirationTime <= now) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (Timer* timer = FindTimer(list[i].itemId)) {
      timer->EndTimer();
      Debug::Log("Paused reward timer for item: " + list[i].itemId);
    }
  }
  StoreRewardList();
  rewardTimersPaused = true;
}

void PlayerManager::GetActiveMissionRewardInfo() {
  ILevelInPlay& level = LevelInPlay::Get();
  // Power-ups count as free when a reward timer with their name is in the table: 0 is passed for
  // those and -1 for the others. RedeemAbility later adds 1 per free use.
  for (ItemIDs id : {ItemIDs::Undo, ItemIDs::WildCard, ItemIDs::TripleWord, ItemIDs::Fan})
    level.AddToUnlimitedUsed(id, FindTimer(ItemIDsName(id)) ? 0 : -1);
  // Boosts are free only when the player's chosen list holds them, whatever their timers say.
  for (ItemIDs id : {ItemIDs::ZodezazShield, ItemIDs::Revaved, ItemIDs::FirstClass}) {
    const auto& chosen = BoostHelper::freeBoostList;
    if (std::find(chosen.begin(), chosen.end(), id) != chosen.end()) {
      level.AddToUnlimitedUsed(id, 0);
      freePowerupActive.push_back(id);
    } else {
      level.AddToUnlimitedUsed(id, -1);
    }
  }
  // The choice is used up here, so the next call starts without free boosts unless they are chosen
  // again.
  BoostHelper::freeBoostList.clear();
}

// Removes one occurrence, and does nothing when the item is not active.
void PlayerManager::RemoveFromFreePowerup(ItemIDs id) {
  auto it = std::find(freePowerupActive.begin(), freePowerupActive.end(), id);
  if (it != freePowerupActive.end()) freePowerupActive.erase(it);
}

// Looks at the active list and not at expiration times, so a free boost stays usable until
// RemoveFromFreePowerup takes it out.
bool PlayerManager::CheckForFreeRewardActive(ItemIDs id) const {
  return std::find(freePowerupActive.begin(), freePowerupActive.end(), id) != freePowerupActive.end();
}

}  // namespace game
