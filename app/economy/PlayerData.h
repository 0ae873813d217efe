#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/economy/DumbPlayerData.h"
#include "engine/core/DateTime.h"
#include "platform/backend/Database.h"

namespace game {

// Where a cloud snapshot comes from, which decides whether it may replace this device's values.
enum class CloudSource {
  Change,  // a change while the game runs: applied unless older than this device's last write
  Start,   // the node read at start: applied only when newer than the last write before the start
  SignIn,  // the account just signed in to: applied, or the player chooses when progress differs
};

// A player's progress as the sign-in question shows it.
struct ProgressSummary {
  int level = 1;
  int coins = 0;
  bool operator==(const ProgressSummary&) const = default;
  // The more advanced: the higher level, then the more coins; 0 when the same.
  static int Compare(const ProgressSummary& a, const ProgressSummary& b);
};

// What the store asks of the application controller and the screens; each is optional
// until those exist.
struct PlayerDataHooks {
  // True once when hearts regained while away were just credited (and clears that).
  std::function<bool()> ConsumeHeartsRestoredOnStartup;
  std::function<void(const std::string& name, const std::string& value)> SetUserProperty;
  // A cloud change arrived; it is looked at a second later.
  std::function<void()> ChangeArrived;
  // A cloud change is being applied (the resume stops waiting for it).
  std::function<void()> CancelTimeoutToSync;
  // A change notification carried an error: no new data comes.
  std::function<void()> CheckIfNeedToProcessResume;
  // A snapshot was restored: the settings screen's flag and the hub reload.
  std::function<void()> DataRestored;
  // The account's cloud data was copied in at a sign-in (the settings screen waits for it).
  std::function<void()> SignInDataLoaded;
  // At a sign-in whose account holds other progress than this device: asks the player which
  // to keep and answers true for the account's. Without it the more advanced one is kept.
  std::function<void(const ProgressSummary& device, const ProgressSummary& account,
                     std::function<void(bool keepAccount)> answer)>
      ChooseProgress;
};

// The player's persisted state: typed properties over fixed settings keys, mirrored to the
// signed-in user's cloud node.
class PlayerData {
 public:
  static constexpr float ListenerEnableDelaySeconds = 1.0f;
  // The device's last write, as UTC ticks: a cloud snapshot older than it is not applied.
  static constexpr const char* LastWriteKey = "PlayerDataLastWriteTicks";

  static PlayerDataHooks& Hooks();

  // With getFBRTDBData and a signed-in user, reads the user's node: at start (a returning
  // player) or at a sign-in.
  explicit PlayerData(bool getFBRTDBData, CloudSource read = CloudSource::Start);
  ~PlayerData();
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

  // Properties.
  engine::DateTime NextHeartTime();
  void SetNextHeartTime(const engine::DateTime& v) { SetDateTimeByName("NextHeartTime", v); }
  int NextHeartDuration() const { return GetIntByName("NextHeartDuration", 1800); }
  void SetNextHeartDuration(int v) { SetIntByName("NextHeartDuration", v); }
  int CurrentLevel() const { return GetIntByName("CurrentLevel", 1); }
  void SetCurrentLevel(int v) { SetIntByName("CurrentLevel", v); }
  bool ShouldShowLevelCompleteAnimation() const {
    return GetBoolByName("ShouldShowLevelCompleteAnimation", false);
  }
  void SetShouldShowLevelCompleteAnimation(bool v) { SetBoolByName("ShouldShowLevelCompleteAnimation", v); }
  int NumCoins() const { return GetIntByName("NumCoins", 0); }
  void SetNumCoins(int v) { SetIntByName("NumCoins", v); }
  int NumHearts() const { return GetIntByName("NumHearts", 5); }
  void SetNumHearts(int v) { SetIntByName("NumHearts", v); }
  std::string CurrentLevelState() const { return GetStringByName("CurrentLevelState", ""); }
  void SetCurrentLevelState(const std::string& v) { SetStringByName("CurrentLevelState", v); }
  int LastReceivedDailyReward() const { return GetIntByName("LastReceivedDailyReward", 0); }
  void SetLastReceivedDailyReward(int v) { SetIntByName("LastReceivedDailyReward", v); }
  int LastReceivedRewardedVideo() const { return GetIntByName("LastReceivedRewardedVideo", 0); }
  void SetLastReceivedRewardedVideo(int v) { SetIntByName("LastReceivedRewardedVideo", v); }
  int LastVisitedStore() const { return GetIntByName("LastVisitedStore", 0); }
  void SetLastVisitedStore(int v) { SetIntByName("LastVisitedStore", v); }
  int HighestScore() const { return GetIntByName("HighestScore", 0); }
  void SetHighestScore(int v) { SetIntByName("HighestScore", v); }
  ItemDict OwnedItems() const { return GetDictByName("Items", "0=0"); }
  void SetOwnedItems(const ItemDict& v) { SetDictByName("Items", v); }
  ItemDict LifetimeAddedItems() const { return GetDictByName("LifetimeAddedItems", "0=0"); }
  void SetLifetimeAddedItems(const ItemDict& v) { SetDictByName("LifetimeAddedItems", v); }
  ItemDict LifetimeUsedItems() const { return GetDictByName("LifetimeUsedItems", "0=0"); }
  void SetLifetimeUsedItems(const ItemDict& v) { SetDictByName("LifetimeUsedItems", v); }
  std::string iOSUniqueID() const { return GetStringByName("iOSUniqueID", ""); }
  void SetiOSUniqueID(const std::string& v) { SetStringByName("iOSUniqueID", v); }
  std::string AndroidUniqueID() const { return GetStringByName("AndroidUniqueID", ""); }
  void SetAndroidUniqueID(const std::string& v) { SetStringByName("AndroidUniqueID", v); }
  std::string InitialVersion() const { return GetStringByName("InitialVersion", ""); }
  void SetInitialVersion(const std::string& v) { SetStringByName("InitialVersion", v); }
  bool IsCustomer() const { return GetBoolByName("IsCustomer", false); }
  void SetIsCustomer(bool v) { SetBoolByName("IsCustomer", v); }
  std::string DailyChallenge() const { return GetStringByName("DailyChallenge", ""); }
  void SetDailyChallenge(const std::string& v) { SetStringByName("DailyChallenge", v); }
  int RevavedBonusLevel() const { return GetIntByName("revavedBonusLevel", 0); }
  void SetRevavedBonusLevel(int v) { SetIntByName("revavedBonusLevel", v); }
  int FirstAttemptUsedLevel() const { return GetIntByName("firstAttemptUsedLevel", 0); }
  void SetFirstAttemptUsedLevel(int v) { SetIntByName("firstAttemptUsedLevel", v); }
  int MissionId() const { return GetIntByName("missionId", -1); }
  void SetMissionId(int v) { SetIntByName("missionId", v); }
  int CurrentProgress() const { return GetIntByName("currentProgress", 0); }
  void SetCurrentProgress(int v) { SetIntByName("currentProgress", v); }
  engine::DateTime MissionTimeExpires();
  void SetMissionTimeExpires(const engine::DateTime& v) { SetDateTimeByName("missionTimeExpires", v); }
  std::string MissionStartLong() const;
  void SetMissionStartLong(const std::string& v) { SetStringByName("missionStartLong", v); }
  // The mission reward records as a JSON list (an empty list when absent or unreadable).
  engine::Json MissionRewards() const;
  void SetMissionRewards(const engine::Json& v);
  bool StarterPackPurchased() const { return GetBoolByName("StarterPackPurchased", false); }
  void SetStarterPackPurchased(bool v) { SetBoolByName("StarterPackPurchased", v); }
  std::string StarterPackStarted() const { return GetStringByName("StarterPackStarted", ""); }
  void SetStarterPackStarted(const std::string& v) { SetStringByName("StarterPackStarted", v); }
  std::string CurrentEventData() const { return GetStringByName("currentEventData", ""); }
  void SetCurrentEventData(const std::string& v) { SetStringByName("currentEventData", v); }
  // For a batch grant: these write without saving; the grant calls StoreChanges once.
  int AwardNumCoins() const { return NumCoins(); }
  void SetAwardNumCoins(int v) { SetIntByNameNoSave("NumCoins", v); }
  ItemDict AwardOwnedItems() const { return OwnedItems(); }
  void SetAwardOwnedItems(const ItemDict& v) { SetDictByNameNoSave("Items", v); }
  ItemDict AwardLifetimeAddedItems() const { return LifetimeAddedItems(); }
  void SetAwardLifetimeAddedItems(const ItemDict& v) { SetDictByNameNoSave("LifetimeAddedItems", v); }
  // Written with the grant that follows it, in the grant's save.
  void SetAwardCurrentEventData(const std::string& v) { SetStringByNameNoSave("currentEventData", v); }

  // By-name accessors.
  static int GetIntByName(const std::string& name, int defaultValue);
  static float GetFloatByName(const std::string& name, float defaultValue);
  static std::string GetStringByName(const std::string& name, const std::string& defaultValue);
  static bool GetBoolByName(const std::string& name, bool defaultValue);
  engine::DateTime GetDateTimeByName(const std::string& name, const engine::DateTime& defaultValue);
  static ItemDict GetDictByName(const std::string& name, const std::string& defaultText);
  void SetIntByName(const std::string& name, int value);
  void SetFloatByName(const std::string& name, float value);
  void SetStringByName(const std::string& name, const std::string& value);
  void SetBoolByName(const std::string& name, bool value);
  void SetDateTimeByName(const std::string& name, const engine::DateTime& value);
  void SetDictByName(const std::string& name, const ItemDict& value);
  static void SetIntByNameNoSave(const std::string& name, int value);
  static void SetFloatByNameNoSave(const std::string& name, float value);
  static void SetStringByNameNoSave(const std::string& name, const std::string& value);
  static void SetBoolByNameNoSave(const std::string& name, bool value);
  static void SetDateTimeByNameNoSave(const std::string& name, const engine::DateTime& value);
  static void SetDictByNameNoSave(const std::string& name, const ItemDict& value);
  static ItemDict ParseDict(const std::string& text);
  static std::string DictText(const ItemDict& dict);

  // Saves the settings and, when signed in, writes the whole snapshot to the cloud.
  void StoreChanges(const std::string& source);
  void EnableListener(const std::string& source);
  void DisableListener();
  void Fbdb_ValueChanged(const platform::ValueChangedEventArgs& args);
  // Writes a cloud snapshot into the local store; false when it is refused. A change older than
  // this device's last write is refused; the node read at start or at sign-in was checked by the
  // read itself.
  bool ProcessFBDBData(const DumbPlayerData& npd, CloudSource from = CloudSource::Change);
  // The player is being asked which progress to keep; cloud writes wait for the answer.
  bool ChoosingProgress() const { return choosingProgress_; }
  // The snapshot of the current values, read without side effects.
  DumbPlayerData BuildSnapshot() const;
  std::string TEST_GetVars() const;

  bool listenerSet() const { return listenerSet_; }
  bool StoringChanges() const { return storingChanges_; }
  const std::optional<platform::DatabaseReference>& fbdb() const { return fbdb_; }

 private:
  void BindNode();
  void AddHandler();
  void EnableListenerAfterDelay(const std::string& source);
  void OnChangeArrived(const platform::ValueChangedEventArgs& args);
  void AnswerNoNewData();
  void OnAccountRead(const DumbPlayerData& npd, CloudSource read);
  void AskWhichProgress(const DumbPlayerData& npd, const ProgressSummary& device,
                        const ProgressSummary& account);
  void KeepDeviceProgress(const std::string& why);

  std::optional<platform::DatabaseReference> fbdb_;
  bool listenerSet_ = false;
  uint64_t listenerHandle_ = 0;
  engine::DateTime lastSynced_;
  bool storingChanges_ = false;
  bool initialReadPending_ = false;  // the read of the account's node is in flight
  bool choosingProgress_ = false;    // the player has not yet said which progress to keep
  int64_t lastWriteAtStart_ = 0;     // this device's last write when the store was made
  bool NeedToStoreChanges = false;
  int32_t reenableCall_ = 0;
  std::shared_ptr<PlayerData*> alive_;
};

}  // namespace game
