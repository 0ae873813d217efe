/*
 * Keeps the player's progress in the local settings and mirrors it to the user's node in a cloud
 * database. The saving setters write locally and call StoreChanges, which stamps the time, saves
 * and, if the session allows it, sends a full snapshot. Cloud data comes back through the
 * constructor's first read or through the change listener, and ProcessFBDBData copies it into the
 * settings. The listener is off while the device's own write is under way. Callbacks hold a weak
 * pointer to alive_, so one that runs after destruction does nothing.
 */
#include "app/economy/PlayerData.h"

#include <algorithm>

#include "app/extensions/PlayerPrefsExtension.h"
#include "app/services/DebugWatch.h"
#include "app/startup/PlayerSession.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Parse.h"
#include "engine/tweening/Tweens.h"
#include "platform/settings/SettingsStore.h"

namespace game {
namespace {

using engine::Debug;
using platform::Prefs;

// The mark is never later than now: one from the future (a snapshot stamped years ahead, a clock
// set back) would refuse every snapshot until that day.
int64_t NotAfterNow(int64_t ticks) { return std::min(ticks, engine::Clock::UtcNow().Ticks()); }

int64_t LastLocalWrite() {
  // The ticks are kept as text because they need 64 bits. A missing or unreadable mark counts as
  // 0, so a snapshot with a positive timestamp is newer. Clamping again on reading covers a clock
  // that was set back after the mark was written.
  auto ticks = engine::ParseInteger<int64_t>(Prefs::GetString(PlayerData::LastWriteKey, "0"));
  return ticks ? NotAfterNow(*ticks) : 0;
}

void SetLastLocalWrite(int64_t ticks) {
  Prefs::SetString(PlayerData::LastWriteKey, std::to_string(NotAfterNow(ticks)));
}

// A stored date-time without storing its default (the snapshot must not save while it is built).
engine::DateTime PeekDateTime(const std::string& key) {
  // GetDateTimeByName would call StoreChanges for a missing key, and StoreChanges is what builds
  // the snapshot, so using it here would enter the save a second time.
  return PlayerPrefsExtension::GetDateTime(key, engine::Clock::UtcNow());
}

}  // namespace

PlayerDataHooks& PlayerData::Hooks() {
  // Created on first use and shared by all PlayerData objects, so hooks can be set before one
  // exists and outlive each of them.
  static PlayerDataHooks hooks;
  return hooks;
}

// The level decides and coins only break a tie: level 12 with 50 coins is ahead of level 11 with
// 900.
int ProgressSummary::Compare(const ProgressSummary& a, const ProgressSummary& b) {
  if (a.level != b.level) return a.level < b.level ? -1 : 1;
  if (a.coins != b.coins) return a.coins < b.coins ? -1 : 1;
  return 0;
}

PlayerData::PlayerData(bool getFBRTDBData, CloudSource read) : alive_(std::make_shared<PlayerData*>(this)) {
  lastSynced_ = engine::Clock::Now();
  // Taken before anything of this run writes: the start's own writes say nothing of which
  // progress is newer.
  lastWriteAtStart_ = LastLocalWrite();
  IPlayerSession& session = PlayerSession::Current();
  // Without a login, or when no read is asked for, the object works on the local settings alone. A
  // later StoreChanges binds the node itself once the session is logged in.
  if (!getFBRTDBData || !session.IsLoggedIn()) {
    Debug::Log("PlayerData - Not logged in.");
    return;
  }
  const std::string id = session.UserId();
  BindNode();
  Debug::Log("PlayerData - Requesting info for UserID: '" + id + "'");
  // Raised before the request, so that a StoreChanges made while the answer is on its way saves
  // locally and leaves the cloud copy alone.
  initialReadPending_ = true;
  std::weak_ptr<PlayerData*> alive = alive_;
  fbdb_->GetValueAsync().ContinueWithOnMainThread(
      [alive, id, read](const engine::Task<platform::DataSnapshot>& task) {
        auto self = alive.lock();
        if (!self) return;
        PlayerData& pd = **self;
        // Cleared before the result is looked at, since StoreChanges would otherwise go on
        // skipping the cloud after a failed read.
        pd.initialReadPending_ = false;
        Debug::Log("PlayerData - continuing on MainThread");
        if (!task.IsCompletedSuccessfully()) {
          Debug::LogError("PlayerData - Error getting user data: '" + task.Error() + "'");
          return;
        }
        const std::string json = task.Result().GetRawJsonValue();
        Debug::Log("PlayerData - UniqueID: '" + PlayerSession::Current().UniqueId() + "'");
        Debug::Log("PlayerData - got initial data '" + json + "'");
        // Empty text means the account has no data yet, so there is nothing to compare or restore.
        if (json.empty()) {
          if (!pd.listenerSet_) {
            pd.AddHandler();
            Debug::Log("PlayerData - Constructor - Listening for changes to UserID: '" + id + "'");
          }
          pd.SetAndroidUniqueID(PlayerSession::Current().UniqueId());
        } else {
          std::string error;
          if (auto npd = DumbPlayerData::FromJson(json, &error)) {
            pd.OnAccountRead(*npd, read);
          } else {
            Debug::LogError("PlayerData - cloud snapshot refused, local data kept: " + error);
            // The listener is added even after a refused snapshot, so a later readable change can
            // still come in.
            if (!pd.listenerSet_) pd.AddHandler();
          }
        }
        if (pd.fbdb_) pd.fbdb_->KeepSynced(true);
      });
}

// The account's node, read when the store was made.
void PlayerData::OnAccountRead(const DumbPlayerData& npd, CloudSource read) {
  // Outside a sign-in the timestamps decide, measured against the mark taken before this run wrote
  // anything. With a mark of 500, a snapshot of 600 is restored, one of 500 only starts the
  // listener, and one of 400 is replaced by this device's progress, as is one without a timestamp.
  if (read != CloudSource::SignIn) {
    if (npd.Has("Timestamp") && npd.Timestamp > lastWriteAtStart_) {
      ProcessFBDBData(npd, CloudSource::Start);
      return;
    }
    Debug::LogWarning("PlayerData - the account's snapshot is not newer than this device's last write (" +
                      std::to_string(npd.Timestamp) + " <= " + std::to_string(lastWriteAtStart_) +
                      "); this device's progress is kept");
    if (npd.Has("Timestamp") && npd.Timestamp == lastWriteAtStart_) {
      if (!listenerSet_) AddHandler();  // the node holds this device's own last save
      return;
    }
    KeepDeviceProgress("start");
    return;
  }
  const ProgressSummary device{CurrentLevel(), NumCoins()};
  // A value the account lacks is taken from the device, so it compares as equal and not as 0.
  const ProgressSummary account{npd.Has("CurrentLevel") ? npd.CurrentLevel : device.level,
                                npd.Has("NumCoins") ? npd.NumCoins : device.coins};
  const int order = ProgressSummary::Compare(account, device);
  // A device that has not won a level yet has nothing to lose to an account that is ahead.
  const bool freshDevice = device.level <= 1;
  // Equal progress needs no question. A device at level 1 with 100 coins takes an account at level
  // 1 with 300 coins unasked; a device at level 8 facing an account at level 20 leads to the
  // question.
  if (order == 0 || (freshDevice && order > 0)) {
    ProcessFBDBData(npd, CloudSource::SignIn);
    return;
  }
  AskWhichProgress(npd, device, account);
}

// Nothing is replaced, in the store or in the cloud, before the answer.
void PlayerData::AskWhichProgress(const DumbPlayerData& npd, const ProgressSummary& device,
                                  const ProgressSummary& account) {
  Debug::Log("PlayerData - sign-in: this device (level " + std::to_string(device.level) + ", " +
             std::to_string(device.coins) + " coins) and the account (level " +
             std::to_string(account.level) + ", " + std::to_string(account.coins) + " coins) differ");
  // Must be raised before the question is put, because the answer can come within the call, as it
  // does below when there is no hook, and clears the flag. Until then StoreChanges skips the cloud
  // and ProcessFBDBData refuses data.
  choosingProgress_ = true;
  std::weak_ptr<PlayerData*> alive = alive_;
  // The snapshot is captured by value because the answer may come long after this method has
  // returned. The shared flag is common to all copies of the callback, so only the first answer
  // counts.
  auto answer = [alive, npd, asked = std::make_shared<bool>(false)](bool keepAccount) {
    auto self = alive.lock();
    if (!self || *asked) return;
    *asked = true;
    PlayerData& pd = **self;
    // Cleared before acting on the answer: while it is set, ProcessFBDBData would refuse the
    // account's data and StoreChanges would not send the device's.
    pd.choosingProgress_ = false;
    if (keepAccount) {
      Debug::Log("PlayerData - sign-in: the account's progress is kept");
      pd.ProcessFBDBData(npd, CloudSource::SignIn);
    } else {
      pd.KeepDeviceProgress("sign-in");
    }
  };
  if (Hooks().ChooseProgress) {
    Hooks().ChooseProgress(device, account, answer);
  } else {
    Debug::Log("PlayerData - sign-in: nobody to ask; the more advanced progress is kept");
    // A tie cannot reach this point, since OnAccountRead has already handled equal progress.
    answer(ProgressSummary::Compare(account, device) > 0);
  }
}

// This device's values stay and become the account's.
void PlayerData::KeepDeviceProgress(const std::string& why) {
  Debug::Log("PlayerData - " + why + ": this device's progress is kept and saved to the account");
  // Storing stamps the present time, which also makes this progress the newest by timestamp.
  StoreChanges(why + " (this device's progress)");
  // If a cloud write has started, its completion brings the listener back. Otherwise it is added
  // here.
  if (!listenerSet_ && !storingChanges_) AddHandler();
}

// The listener and the delayed call are registered outside this object, so they are removed
// explicitly.
PlayerData::~PlayerData() {
  DisableListener();
  if (reenableCall_) engine::Tweens::Cancel(reenableCall_);
}

void PlayerData::BindNode() {
  // Bound once and then kept: the node stays that of the user who was signed in at the first call.
  if (!fbdb_)
    fbdb_ = platform::Database::DefaultInstance().RootReference().Child("users").Child(
        PlayerSession::Current().UserId());
}

// Callers check listenerSet_ first. A second call without DisableListener in between would
// overwrite the handle, and the earlier listener could no longer be removed.
void PlayerData::AddHandler() {
  if (!fbdb_) return;
  listenerSet_ = true;
  std::weak_ptr<PlayerData*> alive = alive_;
  listenerHandle_ = fbdb_->AddValueChangedListener([alive](const platform::ValueChangedEventArgs& args) {
    if (auto self = alive.lock()) (*self)->OnChangeArrived(args);
  });
}

// The controller's handler: the change is looked at one second after it arrives.
void PlayerData::OnChangeArrived(const platform::ValueChangedEventArgs& args) {
  // The hook hears of the change at once, before the wait, while the data itself is handled only
  // afterwards. The event arguments are copied into the delayed call.
  if (Hooks().ChangeArrived) Hooks().ChangeArrived();
  std::weak_ptr<PlayerData*> alive = alive_;
  engine::Tweens::DelayedCall(1.0f, [alive, args] {
    if (auto self = alive.lock()) (*self)->Fbdb_ValueChanged(args);
  });
}

engine::DateTime PlayerData::NextHeartTime() {
  return GetDateTimeByName("NextHeartTime", engine::Clock::UtcNow());
}
engine::DateTime PlayerData::MissionTimeExpires() {
  return GetDateTimeByName("missionTimeExpires", engine::Clock::UtcNow());
}
std::string PlayerData::MissionStartLong() const {
  // Without a stored start this gives the present time and does not store it, so the answer moves
  // on from call to call.
  return GetStringByName("missionStartLong", std::to_string(engine::Clock::UnixSeconds()));
}

engine::Json PlayerData::MissionRewards() const {
  const std::string text = GetStringByName("MissionRewards", "");
  if (text.empty()) return engine::Json::array();
  auto parsed = engine::ParseJson(text);
  // Unreadable text is treated like no rewards, so callers, BuildSnapshot among them, can rely on
  // getting an array.
  if (!parsed || !parsed->is_array()) {
    Debug::LogWarning("PlayerData - stored MissionRewards is not a list; read as empty");
    return engine::Json::array();
  }
  return *parsed;
}

void PlayerData::SetMissionRewards(const engine::Json& v) {
  // Anything but an array is stored as an empty list, to match what MissionRewards accepts.
  SetStringByName("MissionRewards", v.is_array() ? v.dump() : "[]");
}

// The readers by name are usable without a PlayerData object, which is how MissionManager calls
// them.
int PlayerData::GetIntByName(const std::string& name, int defaultValue) {
  return Prefs::GetInt(name, defaultValue);
}
float PlayerData::GetFloatByName(const std::string& name, float defaultValue) {
  return Prefs::GetFloat(name, defaultValue);
}
std::string PlayerData::GetStringByName(const std::string& name, const std::string& defaultValue) {
  return Prefs::GetString(name, defaultValue);
}
bool PlayerData::GetBoolByName(const std::string& name, bool defaultValue) {
  // Booleans are stored as 1 and 0; any other stored number reads as false.
  return Prefs::GetInt(name, defaultValue ? 1 : 0) == 1;
}

engine::DateTime PlayerData::GetDateTimeByName(const std::string& name,
                                               const engine::DateTime& defaultValue) {
  // Reading a missing key writes the default and saves. This pins the time: with "now" as the
  // default, later reads return the first moment instead of a new one each time. Callers must
  // expect a getter that can start a cloud write.
  if (!Prefs::HasKey(name)) {
    PlayerPrefsExtension::SetDateTime(name, defaultValue);
    StoreChanges(name);
  }
  return PlayerPrefsExtension::GetDateTime(name, defaultValue);
}

ItemDict PlayerData::GetDictByName(const std::string& name, const std::string& defaultText) {
  // The key is tested, not the text: a stored empty text is a valid empty dictionary and must not
  // bring the default back.
  return ParseDict(Prefs::HasKey(name) ? Prefs::GetString(name) : defaultText);
}

// Reads "id=count" pairs separated by semicolons. From "3=2;;5=x;3=4" comes a single entry, 3 with
// count 4: the empty part is passed over silently, "5=x" is dropped with a warning, and the second
// 3 overwrites the first.
ItemDict PlayerData::ParseDict(const std::string& text) {
  ItemDict dict;
  bool skipped = false;
  size_t start = 0;
  // After the last part start is one past the size, which ends the loop. A trailing semicolon
  // leaves start equal to the size, giving one more, empty part that is ignored.
  while (start <= text.size() && !text.empty()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    const size_t eq = part.find('=');
    // Exactly one equals sign is required; a part with none or with several is left out without
    // setting the warning.
    if (eq != std::string::npos && part.find('=', eq + 1) == std::string::npos) {
      const std::string_view view(part);
      const auto id = engine::ParseInteger<int>(view.substr(0, eq));
      const auto count = engine::ParseInteger<int>(view.substr(eq + 1));
      if (id && count) {
        auto same = std::find_if(dict.begin(), dict.end(),
                                 [&](const auto& e) { return static_cast<int>(e.first) == *id; });
        if (same != dict.end())
          same->second = *count;  // a repeated id: the last count holds
        else
          dict.emplace_back(static_cast<ItemIDs>(*id), *count);
      } else {
        skipped = true;
      }
    }
    start = end + 1;
  }
  if (skipped) Debug::LogWarning("PlayerData - skipped unreadable item pairs in '" + text + "'");
  return dict;
}

// The inverse of ParseDict. The separator goes before each pair but the first, so there is no
// trailing semicolon, and an empty dictionary gives empty text.
std::string PlayerData::DictText(const ItemDict& dict) {
  std::string text;
  for (const auto& [id, count] : dict) {
    if (!text.empty()) text += ';';
    text += std::to_string(static_cast<int>(id)) + "=" + std::to_string(count);
  }
  return text;
}

// Each saving setter triggers a full StoreChanges. To change several values together, use the
// NoSave forms and save once, as ProcessFBDBData does.
void PlayerData::SetIntByName(const std::string& name, int value) {
  SetIntByNameNoSave(name, value);
  StoreChanges(name);
}
void PlayerData::SetFloatByName(const std::string& name, float value) {
  SetFloatByNameNoSave(name, value);
  StoreChanges(name);
}
void PlayerData::SetStringByName(const std::string& name, const std::string& value) {
  SetStringByNameNoSave(name, value);
  StoreChanges(name);
}
void PlayerData::SetBoolByName(const std::string& name, bool value) {
  SetBoolByNameNoSave(name, value);
  StoreChanges(name);
}
void PlayerData::SetDateTimeByName(const std::string& name, const engine::DateTime& value) {
  SetDateTimeByNameNoSave(name, value);
  StoreChanges(name);
}
void PlayerData::SetDictByName(const std::string& name, const ItemDict& value) {
  SetDictByNameNoSave(name, value);
  StoreChanges(name);
}
void PlayerData::SetIntByNameNoSave(const std::string& name, int value) { Prefs::SetInt(name, value); }
void PlayerData::SetFloatByNameNoSave(const std::string& name, float value) { Prefs::SetFloat(name, value); }
void PlayerData::SetStringByNameNoSave(const std::string& name, const std::string& value) {
  Prefs::SetString(name, value);
}
void PlayerData::SetBoolByNameNoSave(const std::string& name, bool value) {
  Prefs::SetInt(name, value ? 1 : 0);
}
void PlayerData::SetDateTimeByNameNoSave(const std::string& name, const engine::DateTime& value) {
  PlayerPrefsExtension::SetDateTime(name, value);
}
void PlayerData::SetDictByNameNoSave(const std::string& name, const ItemDict& value) {
  Prefs::SetString(name, DictText(value));
}

// Collects the stored values without changing the settings for the two date-times, which are
// peeked at. StoreChanges replaces the timestamp with its own.
DumbPlayerData PlayerData::BuildSnapshot() const {
  DumbPlayerData d;
  d.Timestamp = engine::Clock::UtcNow().Ticks();
  d.NextHeartTime = PeekDateTime("NextHeartTime");
  d.NextHeartDuration = NextHeartDuration();
  d.CurrentLevel = CurrentLevel();
  d.NumCoins = NumCoins();
  d.NumHearts = NumHearts();
  d.LastReceivedDailyReward = LastReceivedDailyReward();
  d.HighestScore = HighestScore();
  d.IsCustomer = IsCustomer();
  d.OwnedItems = OwnedItems();
  d.LifetimeAddedItems = LifetimeAddedItems();
  d.LifetimeUsedItems = LifetimeUsedItems();
  d.iOSUniqueID = iOSUniqueID();
  d.AndroidUniqueID = AndroidUniqueID();
  d.InitialVersion = InitialVersion();
  d.DailyChallenge = DailyChallenge();
  d.StarterPackPurchased = StarterPackPurchased();
  d.StarterPackStarted = StarterPackStarted();
  // These three are sent as constants, and ProcessFBDBData does not copy them back.
  d.revavedBonusLevel = 0;
  d.firstAttemptUsedLevel = 0;
  d.missionId = -1;
  d.currentProgress = CurrentProgress();
  d.missionTimeExpires = PeekDateTime("missionTimeExpires");
  d.missionStartLong = MissionStartLong();
  d.missionRewards = MissionRewards();
  d.currentEventData = CurrentEventData();
  return d;
}

void PlayerData::StoreChanges(const std::string& source) {
  DebugWatch::Print("[" + engine::Clock::Now().ToString("hh:mm:ss tt") + "] trying to save- " + source);
  // One time is used for both the local mark and the snapshot. OnAccountRead relies on the two
  // being equal to recognise this device's own last save at the next start.
  const int64_t now = engine::Clock::UtcNow().Ticks();
  // Set before the save so that the mark is stored together with the values, and before the login
  // check so that changes made while logged out count as local writes too.
  SetLastLocalWrite(now);
  if (!Prefs::Save()) Debug::LogError("PlayerData - StoreChanges - settings save failed (" + source + ")");
  Debug::Log("PlayerData - StoreChanges - Start");
  IPlayerSession& session = PlayerSession::Current();
  if (!session.IsLoggedIn()) return;
  if (initialReadPending_ || choosingProgress_) {
    // The account's snapshot is on its way, or the player is still choosing between it and this
    // device: writing this device's values now would replace it in the cloud first.
    Debug::Log("PlayerData - StoreChanges - cloud write skipped until the account is read (" + source + ")");
    return;
  }
  // Tells KeepDeviceProgress that a cloud write is under way; the completion below clears it.
  storingChanges_ = true;
  DumbPlayerData snapshot = BuildSnapshot();
  snapshot.Timestamp = now;
  const std::string json = snapshot.ToJson();
  BindNode();
  // Taken off before the write, so that the device's own data does not come back as a change to be
  // restored.
  if (listenerSet_) DisableListener();
  std::weak_ptr<PlayerData*> alive = alive_;
  fbdb_->SetRawJsonValueAsync(json).ContinueWithOnMainThread([alive, source](const engine::Task<>& task) {
    auto self = alive.lock();
    if (!self) return;
    PlayerData& pd = **self;
    Debug::Log("PlayerData - StoreChanges - ContinueWithOnMainThread");
    if (!task.IsCompletedSuccessfully()) {
      Debug::LogError("PlayerData - Store Changes - N3e - Error setting user data: '" + task.Error() + "'");
    } else {
      Debug::Log("PlayerData - Store Changes - N3b - task complete.'");
      // If the flag was raised during the write, the values are sent again, and turning the
      // listener on is left to that second write.
      if (pd.NeedToStoreChanges) {
        pd.NeedToStoreChanges = false;
        Debug::Log("PlayerData - StoreChanges - Storing changes from during last store.");
        pd.StoreChanges("re-" + source);
      } else {
        pd.EnableListenerAfterDelay("Store Changes (" + source + ")");
      }
    }
    pd.storingChanges_ = false;
  });
  Debug::Log("PlayerData - StoreChanges - End");
}

// Each successful write restarts the one-second wait.
void PlayerData::EnableListenerAfterDelay(const std::string& source) {
  // If writes finish at 0.0 and 0.6 seconds, the first timer is dropped and the listener returns
  // at 1.6. Without the cancel it could return in the middle of a series of writes.
  if (reenableCall_) engine::Tweens::Cancel(reenableCall_);
  std::weak_ptr<PlayerData*> alive = alive_;
  reenableCall_ = engine::Tweens::DelayedCall(ListenerEnableDelaySeconds, [alive, source] {
                    if (auto self = alive.lock()) {
                      (*self)->reenableCall_ = 0;
                      (*self)->EnableListener(source);
                    }
                  }).id();
}

void PlayerData::EnableListener(const std::string& source) {
  // The listener may have been added during the wait, for example by ProcessFBDBData handling a
  // change that had arrived earlier.
  if (listenerSet_) {
    Debug::Log("PlayerData - Listener was already Enabled (" + source + ")");
    return;
  }
  if (!fbdb_) return;
  Debug::Log("PlayerData - ListenerEnabled ({source})");
  AddHandler();
  Debug::Log("PlayerData - Store Changes - N3f - Listener added back. (" + source + ")");
}

void PlayerData::DisableListener() {
  // The handle has a meaning only while listenerSet_ is true, so a repeated call stops here.
  if (!listenerSet_) return;
  Debug::Log("PlayerData - ListenerDisabled");
  if (fbdb_) fbdb_->RemoveValueChangedListener(listenerHandle_);
  listenerHandle_ = 0;
  listenerSet_ = false;
}

// The resume's time-out was cancelled when the change arrived: a change that restores nothing
// must still let the resume go on.
void PlayerData::AnswerNoNewData() {
  if (Hooks().CheckIfNeedToProcessResume) Hooks().CheckIfNeedToProcessResume();
  Debug::Log("RESUME CALLED BUT NO NEW DATA, SO NO NEED TO RELOAD THE SCENE");
}

void PlayerData::Fbdb_ValueChanged(const platform::ValueChangedEventArgs& args) {
  // The time-out is cancelled first, so each path below that restores nothing has to call
  // AnswerNoNewData, or the resume would be left waiting.
  if (Hooks().CancelTimeoutToSync) Hooks().CancelTimeoutToSync();
  IPlayerSession& session = PlayerSession::Current();
  if (!session.IsLoggedIn()) {
    Debug::Log("PlayerData - Received changes but no longer logged in!");
    AnswerNoNewData();
    return;
  }
  Debug::Log("PlayerData - Received changes for UserID: '" + session.UserId() + "'");
  if (args.DatabaseError) {
    AnswerNoNewData();
    Debug::LogError("PlayerData - Fdbb_ValueChanged error: " + args.DatabaseError->Message);
    return;
  }
  const std::string json = args.Snapshot.GetRawJsonValue();
  Debug::Log("DATABASE CHANGE DETECTED!!!!!!! " + json);
  Debug::Log("PlayerData - Fbdb_ValueChanged - New Player Data = '" + json + "'");
  if (json.empty()) {
    AnswerNoNewData();  // the node was removed: nothing to restore
    return;
  }
  std::weak_ptr<PlayerData*> alive = alive_;
  // The restore is queued for the main thread. The text is copied, and the object is looked up
  // again because it may be destroyed before the queue runs.
  engine::MainThread::Enqueue([alive, json] {
    auto self = alive.lock();
    if (!self) return;
    std::string error;
    auto npd = DumbPlayerData::FromJson(json, &error);
    if (!npd) Debug::LogError("PlayerData - cloud snapshot refused, local data kept: " + error);
    // Covers both a snapshot that does not parse and one that ProcessFBDBData turns down.
    if (!npd || !(*self)->ProcessFBDBData(*npd)) (*self)->AnswerNoNewData();
  });
}

// Copies the members present in the snapshot into the settings and saves once. Returns false when
// nothing was restored, which the change handler needs in order to let the resume continue.
bool PlayerData::ProcessFBDBData(const DumbPlayerData& npd, CloudSource from) {
  Debug::Log("PROCESSING DATA " + npd.ToJson());
  Debug::Log("PlayerData - ProcessFBDBData - Start");
  const int64_t lastWrite = LastLocalWrite();
  if (choosingProgress_) {
    // The player is choosing between this device and the account: a change now replaces neither.
    Debug::Log(
        "PlayerData - ProcessFBDBData - the player is choosing which progress to keep; change ignored");
    return false;
  }
  // Only changes are tested here, as OnAccountRead has already decided for the other sources. The
  // comparison is strict: with a last write at 500, a snapshot of 499 is refused and one of 500
  // accepted.
  if (from == CloudSource::Change && (!npd.Has("Timestamp") || npd.Timestamp < lastWrite)) {
    Debug::LogWarning("PlayerData - ProcessFBDBData - snapshot older than this device's last write (" +
                      std::to_string(npd.Timestamp) + " < " + std::to_string(lastWrite) +
                      "); local data kept");
    if (!listenerSet_) AddHandler();
    return false;
  }
  // Tells an absent member from one holding its default: a snapshot without NumCoins leaves the
  // stored coins alone instead of setting them to 0.
  auto has = [&](const char* member) { return npd.Has(member); };
  if (has("NextHeartTime")) SetDateTimeByNameNoSave("NextHeartTime", npd.NextHeartTime);
  if (has("NextHeartDuration")) SetIntByNameNoSave("NextHeartDuration", npd.NextHeartDuration);
  if (has("CurrentLevel")) SetIntByNameNoSave("CurrentLevel", npd.CurrentLevel);
  if (has("NumCoins")) SetIntByNameNoSave("NumCoins", npd.NumCoins);
  // The hook is asked whether or not the snapshot has NumHearts. When it answers true, the hearts
  // on this device stay.
  const bool keepHearts = Hooks().ConsumeHeartsRestoredOnStartup && Hooks().ConsumeHeartsRestoredOnStartup();
  if (has("NumHearts") && !keepHearts) SetIntByNameNoSave("NumHearts", npd.NumHearts);
  if (has("LastReceivedDailyReward"))
    SetIntByNameNoSave("LastReceivedDailyReward", npd.LastReceivedDailyReward);
  if (has("HighestScore")) SetIntByNameNoSave("HighestScore", npd.HighestScore);
  if (has("IsCustomer")) {
    SetBoolByNameNoSave("IsCustomer", npd.IsCustomer);
    if (npd.IsCustomer && Hooks().SetUserProperty) Hooks().SetUserProperty("isCustomer", "true");
  }
  // The settings key is "Items", although the snapshot member is OwnedItems.
  if (has("OwnedItems")) SetDictByNameNoSave("Items", npd.OwnedItems);
  if (has("LifetimeAddedItems")) SetDictByNameNoSave("LifetimeAddedItems", npd.LifetimeAddedItems);
  if (has("LifetimeUsedItems")) SetDictByNameNoSave("LifetimeUsedItems", npd.LifetimeUsedItems);
  if (has("DailyChallenge")) SetStringByNameNoSave("DailyChallenge", npd.DailyChallenge);
  // For the two ids and the initial version the test is for text, not presence, so an empty value
  // in the cloud does not erase the one on this device.
  if (!npd.iOSUniqueID.empty()) SetStringByNameNoSave("iOSUniqueID", npd.iOSUniqueID);
  if (!npd.AndroidUniqueID.empty()) SetStringByNameNoSave("AndroidUniqueID", npd.AndroidUniqueID);
  if (!npd.InitialVersion.empty()) SetStringByNameNoSave("InitialVersion", npd.InitialVersion);
  // Everything is written before the one save, so a restore is never half kept.
  if (has("StarterPackPurchased")) SetBoolByNameNoSave("StarterPackPurchased", npd.StarterPackPurchased);
  if (has("currentEventData")) SetStringByNameNoSave("currentEventData", npd.currentEventData);
  // The mark takes the snapshot's time, not the present one, because the device now holds exactly
  // that state. At the next start the same snapshot then compares as equal, and a newer one still
  // gets in.
  SetLastLocalWrite(npd.Timestamp);
  if (!Prefs::Save()) Debug::LogError("PlayerData - ProcessFBDBData - settings save failed");
  Debug::Log("PlayerData - ProcessFBDBData - Finish");
  if (!listenerSet_ && fbdb_) {
    AddHandler();
    Debug::Log("PlayerData - ProcessFBDBData - Listening for changes to UserID: '" +
               PlayerSession::Current().UserId() + "'");
  }
  // The hooks run after the save and the listener set-up, so a handler that reads PlayerData sees
  // the restored values. The sign-in hook follows the general one.
  if (Hooks().DataRestored) Hooks().DataRestored();
  if (from == CloudSource::SignIn && Hooks().SignInDataLoaded) Hooks().SignInDataLoaded();
  return true;
}

// With the listener on and nothing waiting, the text is "ListenerSet: True NeedsToStore: False".
std::string PlayerData::TEST_GetVars() const {
  return std::string("ListenerSet: ") + (listenerSet_ ? "True" : "False") +
         " NeedsToStore: " + (NeedToStoreChanges ? "True" : "False");
}

}  // namespace game
