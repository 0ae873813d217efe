#pragma once
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

namespace game {

// The record of one store visit: where the store was opened from, when, and what the player
// did there, sent as "storeScreenVisit" when the store closes. One lives for the whole run.
class StoreManager : public engine::Behaviour {
 public:
  // Where the store was opened from; the numbers are those the analytics know.
  enum class EntryPoint {
    unknown = 0,
    home_coinCounter = 1,
    home_dailyReward = 2,
    boostSelect_coinCounter = 3,
    boostSelect_selectBoostWithoutEnoughCoins = 4,
    boostSelect_dailyChallenge_coinCounter = 5,
    boostSelect_dailyChallenge_selectBoostWithoutEnoughCoins = 6,
    gameboard_selectPowerupWithoutEnoughCoins = 7,
    gameBoard_coinCounter = 8,
    gameboard_dailyChallenge_selectPowerupWithoutEnoughCoins = 9,
    gameBoard_dailyChallenge_coinCounter = 10,
    outOfLives_purchaseWithoutEnoughCoins = 11,
    outOfLives_coinCounter = 12,
    continue_coinCounter = 13,
    continue_playOnWithoutEnoughCoins = 14,
    dailyChallengeCalendar_coinCounter = 15,
    dailyChallengeCalendarUnlock_coinCounter = 16,
    dailyChallengeCalendarUnlockWithoutEnoughCoins = 17,
    home_navBar = 18,
  };
  static const char* EntryPointName(EntryPoint entry);
  // The entry point of that name; unknown for a name that is none.
  static EntryPoint EntryPointFromName(const std::string& name);

  static engine::Ref<StoreManager> i;
  // The live manager; one kept through scene loads is made when no first scene made one
  // (a developer scene opened directly).
  static StoreManager& Get();

  // What happened during the current visit: "dailyreward", "bundle1" ... "bundle9".
  std::map<std::string, bool> storeScreenActivities;
  // When the current visit began (UTC, so midnight and clock-zone changes do not bend it).
  engine::DateTime storeStartTime;
  EntryPoint entryPoint = EntryPoint::unknown;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Starts a visit; every opener calls it just before it opens the store.
  void setEntryPointAndTime(EntryPoint entry);
  // One thing done during the visit. A success is kept over a failure of the same id, so a
  // purchase that failed once and then went through reads as bought.
  void setStoreActivity(const std::string& bundleId, bool purchaseSucceeded);
  // Sends the visit and clears its activities; the entry point and start stay until the next visit.
  void sendStoreScreenVisit();
};

}  // namespace game
