/*
 * Records a store visit and sends it as one analytics event. An opener sets the entry point and
 * start time, purchases and the daily reward are noted by id while the store is open, and
 * sendStoreScreenVisit turns these into parameters and clears the notes. The static reference i
 * holds the first manager created, which survives scene loads; later ones destroy themselves.
 */
#include "app/store/StoreManager.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/services/GameEvents.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace game {

engine::Ref<StoreManager> StoreManager::i;

namespace {

[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("StoreManager", [] { StoreManager::i.reset(); });

// The visit's parameters in the order the event carries them, by activity id.
const std::pair<const char*, const char*> kActivityParameters[] = {
    {"didCollectDailyReward", "dailyreward"}, {"didPurchaseOvernightBag", "bundle1"},
    {"didPurchaseWeekender", "bundle2"},      {"didPurchaseGetaway", "bundle3"},
    {"didPurchaseGlobetrotter", "bundle4"},   {"didPurchase400Coins", "bundle5"},
    {"didPurchase1100Coins", "bundle6"},      {"didPurchase2500Coins", "bundle7"},
    {"didPurchase5200Coins", "bundle8"},      {"didPurchase11000Coins", "bundle9"},
};

}  // namespace

// The table is indexed by the enum's number, so its order must follow the enum; a new entry point
// needs its name at the same position. The 19 names cover 0 to 18, and a number outside that range
// gives "unknown".
const char* StoreManager::EntryPointName(EntryPoint entry) {
  static constexpr const char* kNames[] = {"unknown",
                                           "home_coinCounter",
                                           "home_dailyReward",
                                           "boostSelect_coinCounter",
                                           "boostSelect_selectBoostWithoutEnoughCoins",
                                           "boostSelect_dailyChallenge_coinCounter",
                                           "boostSelect_dailyChallenge_selectBoostWithoutEnoughCoins",
                                           "gameboard_selectPowerupWithoutEnoughCoins",
                                           "gameBoard_coinCounter",
                                           "gameboard_dailyChallenge_selectPowerupWithoutEnoughCoins",
                                           "gameBoard_dailyChallenge_coinCounter",
                                           "outOfLives_purchaseWithoutEnoughCoins",
                                           "outOfLives_coinCounter",
                                           "continue_coinCounter",
                                           "continue_playOnWithoutEnoughCoins",
                                           "dailyChallengeCalendar_coinCounter",
                                           "dailyChallengeCalendarUnlock_coinCounter",
                                           "dailyChallengeCalendarUnlockWithoutEnoughCoins",
                                           "home_navBar"};
  const int index = static_cast<int>(entry);
  return index >= 0 && index < static_cast<int>(std::size(kNames)) ? kNames[index] : "unknown";
}

// Tries each number in turn and compares exactly, so case matters: the names mix "gameboard" and
// "gameBoard". The loop ends at home_navBar, which must therefore stay the last entry.
StoreManager::EntryPoint StoreManager::EntryPointFromName(const std::string& name) {
  for (int i = 0; i <= static_cast<int>(EntryPoint::home_navBar); ++i)
    if (name == EntryPointName(static_cast<EntryPoint>(i))) return static_cast<EntryPoint>(i);
  return EntryPoint::unknown;
}

StoreManager& StoreManager::Get() {
  // Relies on Awake having set i by the time AddComponent returns, since the next line
  // dereferences it.
  if (!i) engine::CreateObject("StoreManager", nullptr)->AddComponent<StoreManager>();
  return *i;
}

void StoreManager::Awake() {
  if (i && i.get() != this) {
    // A second manager removes its whole object and leaves i, and with it the visit in progress,
    // untouched.
    engine::Destroy(gameObject());
    return;
  }
  i = this;
  engine::DontDestroyOnLoad(gameObject());
}

void StoreManager::Start() { engine::Debug::Log("StoreManager - Start"); }

void StoreManager::OnDestroy() {
  // The check matters for a duplicate: its destruction must not clear the reference to the manager
  // that stays.
  if (i.get() == this) i.reset();
}

// Does not clear the activities; that happens when the visit is sent, so each visit must be sent
// before the next begins.
void StoreManager::setEntryPointAndTime(EntryPoint entry) {
  engine::Debug::Log(std::string("Store EntryPoint: ") + EntryPointName(entry));
  entryPoint = entry;
  storeStartTime = engine::Clock::UtcNow();
}

void StoreManager::setStoreActivity(const std::string& bundleId, bool purchaseSucceeded) {
  engine::Debug::Log("setStoreActivity: " + bundleId);
  // emplace leaves an existing entry alone, so the two results are joined by "or": false then true
  // gives true, and true then false stays true.
  auto [it, added] = storeScreenActivities.emplace(bundleId, purchaseSucceeded);
  if (!added) it->second = it->second || purchaseSucceeded;
}

void StoreManager::sendStoreScreenVisit() {
  // A clock set back during the visit counts as no time, never as a negative one.
  const double seconds = std::max(0.0, (engine::Clock::UtcNow().Ticks() - storeStartTime.Ticks()) /
                                           static_cast<double>(engine::TimeSpan::TicksPerSecond));
  GameEvents::TextParameters parameters;
  parameters.emplace_back("entryPoint", EntryPointName(entryPoint));
  // All ten activity parameters are sent on every visit, "false" for those not noted. An id
  // missing from the table is not sent and goes with the clear below.
  for (const auto& [parameter, id] : kActivityParameters) {
    auto it = storeScreenActivities.find(id);
    parameters.emplace_back(parameter, it != storeScreenActivities.end() && it->second ? "true" : "false");
  }
  // The cast drops the fraction, so 12.9 seconds is sent as "12".
  parameters.emplace_back("secondsSpentViewingScreen", std::to_string(static_cast<int64_t>(seconds)));
  GameEvents::Log("storeScreenVisit", parameters, true);
  storeScreenActivities.clear();
}

}  // namespace game
