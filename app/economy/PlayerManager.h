#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/economy/MissionReward.h"
#include "app/extensions/OwnedListeners.h"
#include "app/records/ItemIDs.h"
#include "app/records/MissionInfo.h"
#include "app/records/RewardInfo.h"
#include "app/services/GameEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"

namespace game {

class PlayerData;
class Timer;

// The economy: every coin, item and heart change goes through here, on top of the stored
// balances of PlayerData. It also walks the named timers (the next heart, the live event,
// the timed mission rewards) once per frame, and keeps the player's mission state.
class PlayerManager : public engine::Behaviour {
 public:
  static constexpr int MaxFreeHearts = 5;
  static constexpr const char* heartTimerKey = "NextHeartTime";
  static constexpr const char* liveOpsTimerKey = "liveop";
  // Reserved for an unlimited-hearts timer; nothing here makes one.
  static constexpr const char* unlimitedHeartTimerKey = "UnlimitedHeartTime";

  // The one live economy; it survives scene loads, and a later copy removes itself.
  static engine::Ref<PlayerManager> instance;
  // Set by the application controller: its boot hands over the player data (the economy starts
  // then), and it alone credits the time away, at launch and on every resume.
  static bool bootProvidesPlayerData;

  // Called after every change of the coins, respectively the hearts. A screen adds its
  // refresh with its own object as owner, so it is never called once that screen is gone.
  OwnedListeners coinChangeListeners;
  OwnedListeners heartChangeListeners;

  using ExtraData = GameEvents::TextParameters;
  using TimerTable = std::vector<std::pair<std::string, engine::Ref<Timer>>>;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // The stored player state this economy works on (made when first needed unless given).
  PlayerData& Data();
  const PlayerData& Data() const;
  void UsePlayerData(std::shared_ptr<PlayerData> data);

  // The game screen's refreshes, valid while that scene (the owner) is loaded. A second
  // call replaces the first.
  void SetupCallbacks(std::function<void()> coinGuiCallback, std::function<void(ItemIDs)> itemCallback,
                      engine::GameObject* owner);
  void OnSceneLoaded(const std::string& sceneName);

  // Coins: the stored balance less the coins reserved for chosen boosts.
  int GetCoins() const;
  bool CheckIfEnoughCoins(int adjustAmount) const;
  bool AdjustCoins(int amount, const std::string& source, const std::string& usedFor,
                   const ExtraData* additionalData = nullptr);
  // Pays a price: never adds coins. A price below 0 is refused with a log line; a price of 0
  // is free (true, nothing changes). False when the coins do not cover it.
  bool SpendCoins(int price, const std::string& source, const std::string& usedFor,
                  const ExtraData* additionalData = nullptr);
  void BoostCoinsAdjust(int amount);
  void ClearBoostCoinsSelected() { boostCoinsSelected = 0; }
  int BoostCoinsSelected() const { return boostCoinsSelected; }
  int Test_GetCoinsNoBoost() const;

  // Items.
  int GetItemCount(ItemIDs id) const;
  bool CheckInventoryValue(ItemIDs id) const;
  // One balance change with its event. A spend past 0 and a change of 0 change nothing and
  // send nothing; false then. A gain past the largest count stops there (the rest is logged),
  // and one at the limit already adds nothing; false then.
  bool AdjustItems(ItemIDs id, int amount, const std::string& source, const std::string& coinUsedFor,
                   const ExtraData* additionalData = nullptr);
  // Credits the positive entries of a list with one save, then sends one event per entry.
  void AdjustItems(const std::vector<RewardInfo>& rewardsToAdd, const std::string& source,
                   const std::string& coinUsedFor, const ExtraData* additionalData = nullptr);
  static std::string GetEventName(ItemIDs id);
  // Uses one power-up or boost in the level in play: a free mission use first, then an owned
  // one, then one bought at its tuning cost. False when none could be had (or no level is
  // in play); the item's button is refreshed either way.
  bool RedeemAbility(ItemIDs id);

  // Rewards.
  void AddRewards(const RewardInfo& rewardToAdd, const std::string& source);
  // Entry by entry: hearts become hearts, a LookAhead is a Zodezaz Shield.
  void AddRewards(const std::vector<RewardInfo>& rewardsToAdd, const std::string& source);
  // At once, with one save.
  void AddRewards(std::vector<RewardInfo> rewardsToAdd, const std::string& source, bool test);
  // A grant and the record that it was made, as one settings save and one cloud snapshot: a
  // kill at any instant leaves both or neither. `changes` grants through this economy and
  // writes its record with the NoSave setters.
  void GrantAndRecord(const std::string& source, const std::function<void()>& changes);
  // The starting inventory of a first install.
  void NewPlayerSetup();
  // On a first install (no stored "INSTALL_DATE"): stores the date and gives the starting
  // inventory. True when it did.
  bool FreshInstallSetup();
  // "coins,shield,revaved,firstClass,undo,wildCard,hammer,fan,hearts".
  std::string GetInventoryString() const;

  // Level-related values.
  int GetHighestScore() const;
  void SetHighestScore(int score);
  int GetRevavedBonus() const;
  void LevelUpRevavedBonus();
  void ResetRevavedBonus();
  bool FirstAttemptUsed(int levelNum) const;
  void SetFirstAttemptUsed(int levelNum);

  // Hearts.
  int GetHearts() const;
  bool CheckIfEnoughHearts(int adjustAmount) const;
  // Hearts within 0 and the cap; below the cap with startTimer the next heart's period runs
  // (nextHeartSecOverride seconds long, 0 for the stored period).
  void AdjustHearts(int amount, bool startTimer, int nextHeartSecOverride = 0);
  // "FULL", or the time to the next heart ("mm:ss", "hh:mm:ss"); empty while the timer is stopped.
  std::string NextHeartIn();
  int NextHeartInSeconds() const;
  void PauseHeartTimer();
  // The heart timer runs again from the stored start of its period, so the time away is
  // credited once, by the next walk.
  void ResumeHeartTimer();

  // The timers table.
  void LiveOpsTimerSetup(int currentDuration, engine::DateTime startTime,
                         std::function<void(Timer&)> timerExpires);
  void StopEventTimer();
  int LiveOpsUpdate() const;
  bool CheckForLiveOpsTimer() const;
  const TimerTable& GetGameTimersDict() const { return gameTimers; }
  Timer* FindTimer(const std::string& key) const;
  // Advances every timer once; what the expiry actions add or remove is applied after the walk.
  void WalkTimers();

  // Missions: the stored state.
  int GetCurrentMission() const;
  void SetNewMission(const MissionInfo& missionInfo);
  int GetMissionProgress() const;
  void AdjustMissionProgress(int amount);
  std::string GetMissionStart() const;
  engine::DateTime GetMissionExpirationDateTime() const;
  void SetMissionExpirationDateTime(engine::DateTime expireDateTime);
  engine::TimeSpan GetMissionTimeRemaining() const;
  int GetMissionTimeRemainingInSeconds() const;

  // Missions: timed rewards and free uses.
  void AddNewMissionReward(ItemIDs id, const MissionInfo& mi);
  std::optional<MissionReward> CheckForFreeReward(ItemIDs id);
  void RemoveMissionReward(const std::string& itemId);
  void RemoveMissionReward(ItemIDs id) { RemoveMissionReward(ItemIDsName(id)); }
  engine::TimeSpan GetRewardTimeRemaining(ItemIDs itemID);
  std::optional<std::string> GetRewardTimeRemainingFromTimers(const std::string& itemId) const;
  void CreateNewGameTimers();
  void PauseRewardGameTimers();
  const std::vector<MissionReward>& MissionRewards();
  void GetActiveMissionRewardInfo();
  void AddToFreePowerup(ItemIDs id) { freePowerupActive.push_back(id); }
  void RemoveFromFreePowerup(ItemIDs id);
  bool CheckForFreeRewardActive(ItemIDs id) const;
  void ClearUnusedFreePowerups() { freePowerupActive.clear(); }

 private:
  static void TrackRewardsAdded(const std::vector<RewardInfo>& granted);
  void SendItemEvent(ItemIDs id, int amount, const std::string& source, const std::string& coinUsedFor,
                     const ExtraData* additionalData, int lifetimeTotal);
  void SaveDeferred(const std::string& source);
  void Batched(const std::string& source, const std::function<void()>& changes);
  void RefreshItemGui(ItemIDs id);
  void RemoveTimer(const std::string& key);
  void ApplyTableChanges();
  void HeartTimerSetup(int currentDuration, engine::DateTime startTime);
  void HeartTimerExpires(Timer& timer);
  void RewardTimerExpires(Timer& timer);
  Timer& AddTimer(const std::string& key);
  std::vector<MissionReward>& RewardList();
  void StoreRewardList();
  void StartRewardTimer(const MissionReward& reward);

  mutable std::shared_ptr<PlayerData> data_;
  int boostCoinsSelected = 0;
  OwnedListeners::Handle coinGuiHandle_ = 0;
  std::function<void(ItemIDs)> itemGuiUpdate;
  bool guiOwned_ = false;
  engine::Ref<engine::GameObject> guiOwner_;
  uint64_t sceneListener_ = 0;
  bool deferSave_ = false;
  bool pendingSave_ = false;

  TimerTable gameTimers;
  TimerTable timersToAdd_;
  std::vector<std::string> timersToRemove;
  bool walking_ = false;

  void StartEconomy();
  bool startPending_ = false;

  bool rewardTimersInitialized = false;
  bool rewardTimersPaused = false;
  std::optional<std::vector<MissionReward>> missionRewardList;
  std::vector<ItemIDs> freePowerupActive;
};

}  // namespace game
