/*
 * Tests the player's saved data and its exchange with the account's node in the database.
 * PlayerData keeps its values in Prefs. When signed in, a save also sends a snapshot of them to
 * the node, with the listener off until a second after the write. A snapshot coming from the node
 * is first parsed and checked, then compared by timestamp with this device's last write, and only
 * then copied into Prefs. The database answers on its own thread, so tests wait in real time and
 * let earlier writes settle before they start another.
 */
#include "app/economy/PlayerData.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "app/extensions/PlayerPrefsExtension.h"
#include "engine/core/Clock.h"
#include "engine/tweening/Tweens.h"
#include "platform/backend/Auth.h"
#include "platform/backend/Database.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/TestApp.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using platform::Prefs;

class PlayerDataTest : public ::testing::Test {
 protected:
  vtest::TestApp app;

  // Signs in to the same account every time, so a later call within a test gives the same user ID
  // and reaches the same node.
  std::string SignIn() {
    auto task =
        platform::Auth::DefaultInstance().SignInWithEmailAndPasswordAsync("pat@example.com", "s3cret-pass");
    EXPECT_TRUE(app.RunUntilRealtime([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
    return task.Result().UserId;
  }
  platform::DatabaseReference Node(const std::string& uid) {
    return platform::Database::DefaultInstance().RootReference().Child("users").Child(uid);
  }
  std::string ReadNode(const std::string& uid) {
    auto task = Node(uid).GetValueAsync();
    EXPECT_TRUE(app.RunUntilRealtime([&] { return task.IsCompleted(); }));
    return task.Result().GetRawJsonValue();
  }
  // Writes past PlayerData, as another device would, so a listening PlayerData hears it as a
  // change from outside.
  void WriteNode(const std::string& uid, const std::string& json) {
    auto task = Node(uid).SetRawJsonValueAsync(json);
    EXPECT_TRUE(app.RunUntilRealtime([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.Error();
  }
  // Writes the node and steps until the change has been looked at (it waits a second first).
  void DeliverChange(const std::string& uid, const std::string& json) {
    // A delay already running would end the wait below too early, before this change had arrived.
    ASSERT_EQ(engine::Tweens::Count(), 0);
    WriteNode(uid, json);
    ASSERT_TRUE(app.RunUntilRealtime([&] { return engine::Tweens::Count() > 0; }));
    // 1.2 seconds outlast the one-second delay, so the change has been accepted or refused on
    // return.
    app.RunFor(1.2f);
  }
  // The end of the last log line that holds part, from part on.
  std::string LastLogWith(const std::string& part) const {
    // Searches from the newest line backwards, because a test may log the same words many times.
    for (auto it = app.logs().rbegin(); it != app.logs().rend(); ++it)
      if (auto at = it->second.find(part); at != std::string::npos) return it->second.substr(at);
    return "";
  }
  int CountLogs(const std::string& part) const {
    int n = 0;
    for (const auto& [type, line] : app.logs()) n += line.find(part) != std::string::npos;
    return n;
  }
  // A signed-in store that has read the (empty) node and is listening.
  std::unique_ptr<PlayerData> SignedInData(std::string& uid) {
    uid = SignIn();
    auto pd = std::make_unique<PlayerData>(true);
    // No restore has happened yet, so the first one ends the wait. The node is then filled with
    // this device's defaults.
    Settle(*pd, 0);
    return pd;
  }
  // Steps until the last write is done and the listener, back a second later, has brought that
  // snapshot in once more (after `restoresBefore` restores): nothing of it is on its way any more.
  // The database answers on a thread of its own, so this waits in real time.
  void Settle(PlayerData& pd, int restoresBefore) {
    // No single condition is enough. The listener may be on, with nothing being written and no
    // delay running, before the echo of the write arrives, so the count of finished restores must
    // have grown as well.
    EXPECT_TRUE(app.RunUntilRealtime([&] {
      return pd.listenerSet() && !pd.StoringChanges() && engine::Tweens::Count() == 0 &&
             CountLogs("PlayerData - ProcessFBDBData - Finish") > restoresBefore;
    }));
  }
};

TEST_F(PlayerDataTest, FreshInstallDefaultsAndStoredForms) {
  PlayerData pd(false);
  EXPECT_TRUE(app.HasLog("PlayerData - Not logged in."));
  EXPECT_EQ(pd.CurrentLevel(), 1);
  EXPECT_EQ(pd.NumHearts(), 5);
  EXPECT_EQ(pd.NextHeartDuration(), 1800);
  EXPECT_EQ(pd.MissionId(), -1);
  // A fresh install owns one entry with a count of 0, not an empty dictionary.
  EXPECT_EQ(pd.OwnedItems(), (ItemDict{{ItemIDs::LookAhead, 0}}));
  EXPECT_EQ(pd.DailyChallenge(), "");

  // An empty dictionary is stored as "" and reads back empty, not as the default.
  pd.SetOwnedItems({});
  // The default "x" would come back if the key were missing, so this proves that an empty text was
  // stored.
  EXPECT_EQ(Prefs::GetString("Items", "x"), "");
  EXPECT_TRUE(pd.OwnedItems().empty());
  pd.SetOwnedItems({{ItemIDs::Undo, 3}, {ItemIDs::WildCard, 1}});
  EXPECT_EQ(Prefs::GetString("Items"), "100=3;102=1");

  // Absent NextHeartTime: the current UTC time is stored (and saved) before the answer.
  const int saves = app.settings().saveCount();
  const DateTime now = engine::Clock::UtcNow();
  EXPECT_EQ(pd.NextHeartTime().ToStoredString(), now.ToStoredString());
  EXPECT_EQ(Prefs::GetString("NextHeartTime"), now.ToStoredString());
  EXPECT_EQ(app.settings().saveCount(), saves + 1);

  pd.SetNextHeartTime(DateTime(2024, 3, 1, 0, 30, 0));
  // Times are stored on a 12-hour clock: half past midnight becomes 12:30 AM, and 14:05:09 becomes
  // 02:05:09 PM.
  EXPECT_EQ(Prefs::GetString("NextHeartTime"), "03/01/2024 12:30:00 AM");
  EXPECT_EQ(pd.NextHeartTime(), DateTime(2024, 3, 1, 0, 30, 0));
  pd.SetNextHeartTime(DateTime(2024, 3, 1, 14, 5, 9));
  EXPECT_EQ(Prefs::GetString("NextHeartTime"), "03/01/2024 02:05:09 PM");
  Prefs::SetString("NextHeartTime", "tomorrow");
  // Text that is not a date reads as the earliest date instead of failing.
  EXPECT_EQ(pd.NextHeartTime(), DateTime::MinValue());
}

TEST_F(PlayerDataTest, ItemDictionaryTextReading) {
  // An entry counts only as two whole numbers around a single equals sign. Others are dropped
  // without harming their neighbours, so "100=3;junk;102" keeps only Undo. For a repeated ID the
  // last count wins, so "100=1;100=4" gives 4.
  struct Case {
    const char* text;
    ItemDict expected;
  } cases[] = {
      {"", {}},
      {"0=0", {{ItemIDs::LookAhead, 0}}},
      {"100=3;102=1", {{ItemIDs::Undo, 3}, {ItemIDs::WildCard, 1}}},
      {"100=3;junk;102", {{ItemIDs::Undo, 3}}},
      {"100=x;abc=2;104=2", {{ItemIDs::Fan, 2}}},
      {"100=1;100=4", {{ItemIDs::Undo, 4}}},
      {"100=1=2;105=1", {{ItemIDs::Hammer, 1}}},
  };
  for (const auto& c : cases) EXPECT_EQ(PlayerData::ParseDict(c.text), c.expected) << c.text;
}

TEST_F(PlayerDataTest, SettersSaveAndAwardSettersWaitForTheBatch) {
  PlayerData pd(false);
  int saves = app.settings().saveCount();
  pd.SetCurrentLevel(7);
  pd.SetNumCoins(120);
  pd.SetIsCustomer(true);
  // Each plain setter saves once by itself.
  EXPECT_EQ(app.settings().saveCount(), saves + 3);
  EXPECT_EQ(Prefs::GetInt("IsCustomer"), 1);

  saves = app.settings().saveCount();
  pd.SetAwardNumCoins(300);
  pd.SetAwardOwnedItems({{ItemIDs::Hammer, 2}});
  pd.SetAwardLifetimeAddedItems({{ItemIDs::Hammer, 5}});
  // The award setters change values that can be read at once, but leave the save to StoreChanges,
  // so a grant of several values is saved together.
  EXPECT_EQ(app.settings().saveCount(), saves);
  EXPECT_EQ(pd.NumCoins(), 300);
  pd.StoreChanges("grant");
  EXPECT_EQ(app.settings().saveCount(), saves + 1);
  EXPECT_EQ(Prefs::GetString("Items"), "105=2");
  EXPECT_EQ(Prefs::GetString("LifetimeAddedItems"), "105=5");
}

TEST_F(PlayerDataTest, SnapshotRoundTripKeepsMembersNamesAndOrder) {
  PlayerData pd(false);
  pd.SetNextHeartTime(DateTime(2024, 3, 1, 14, 5, 9));
  pd.SetMissionTimeExpires(DateTime(2024, 3, 2, 0, 0, 1));
  pd.SetCurrentLevel(42);
  // 101 belongs to no item, which tests how an ID without a name is written.
  pd.SetOwnedItems({{ItemIDs::Undo, 3}, {static_cast<ItemIDs>(101), 1}});
  pd.SetMissionId(9);
  pd.SetRevavedBonusLevel(2);
  pd.SetFirstAttemptUsedLevel(41);
  pd.SetMissionRewards(engine::Json::parse(R"([{"item":3}])"));
  pd.SetStarterPackPurchased(true);

  const DumbPlayerData snap = pd.BuildSnapshot();
  const engine::Json j = snap.ToJsonValue();
  const char* order[] = {"Timestamp",
                         "NextHeartTime",
                         "NextHeartDuration",
                         "CurrentLevel",
                         "NumCoins",
                         "NumHearts",
                         "LastReceivedDailyReward",
                         "HighestScore",
                         "IsCustomer",
                         "OwnedItems",
                         "LifetimeAddedItems",
                         "LifetimeUsedItems",
                         "iOSUniqueID",
                         "AndroidUniqueID",
                         "InitialVersion",
                         "DailyChallenge",
                         "StarterPackPurchased",
                         "StarterPackStarted",
                         "revavedBonusLevel",
                         "firstAttemptUsedLevel",
                         "missionId",
                         "currentProgress",
                         "missionTimeExpires",
                         "missionStartLong",
                         "missionRewards",
                         "currentEventData"};
  ASSERT_EQ(j.size(), std::size(order));
  size_t i = 0;
  // The order of the members is part of the form, so it is compared one by one and not only by
  // name.
  for (auto it = j.begin(); it != j.end(); ++it, ++i) EXPECT_EQ(it.key(), order[i]);
  EXPECT_EQ(j["NextHeartTime"], "2024-03-01T14:05:09");
  // Items are keyed by name, and by number where there is no name.
  EXPECT_EQ(j["OwnedItems"].dump(), R"({"Undo":3,"101":1})");
  // The bonus level, the first-attempt level and the mission were set to 2, 41 and 9 above. They
  // belong to this device only, so the snapshot carries their defaults instead.
  EXPECT_EQ(j["revavedBonusLevel"], 0);
  EXPECT_EQ(j["firstAttemptUsedLevel"], 0);
  EXPECT_EQ(j["missionId"], -1);
  EXPECT_EQ(j["StarterPackPurchased"], true);

  auto back = DumbPlayerData::FromJson(snap.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), snap.ToJson());
  // present records which members the text contained. That keeps a missing value apart from one
  // that is zero or empty.
  EXPECT_EQ(back->present.size(), std::size(order));

  // Readers also take numeric item keys and zoned date-times.
  auto other = DumbPlayerData::FromJson(
      R"({"Timestamp":5,"OwnedItems":{"100":2,"Fan":1},"NextHeartTime":"2024-03-01T14:05:09Z"})");
  // The Z does not shift the time: the hour stays 14.
  ASSERT_TRUE(other);
  EXPECT_EQ(other->OwnedItems, (ItemDict{{ItemIDs::Undo, 2}, {ItemIDs::Fan, 1}}));
  EXPECT_EQ(other->NextHeartTime.Hour(), 14);
  EXPECT_FALSE(other->Has("CurrentLevel"));
}

TEST_F(PlayerDataTest, SignedInWriteReachesTheUsersNodeWithTheListenerOffUntilASecondAfter) {
  std::string uid;
  auto pd = SignedInData(uid);
  EXPECT_EQ(pd->fbdb()->Path(), "users/" + uid);
  EXPECT_EQ(pd->AndroidUniqueID(), uid);  // the first save of an empty node
  // Building that snapshot read absent date-times without saving again: one write.
  int writes = 0;
  for (const auto& [type, line] : app.logs()) writes += line == "PlayerData - StoreChanges - End";
  EXPECT_EQ(writes, 1);

  // Stored without a save, so the write started by the next line is the only one. The node must
  // still show -1 for the mission, as that value stays on the device.
  PlayerData::SetIntByNameNoSave("missionId", 4);
  pd->SetCurrentLevel(12);
  // The listener goes off as soon as the write starts, and the write goes on after the setter has
  // returned.
  EXPECT_FALSE(pd->listenerSet());
  EXPECT_TRUE(pd->StoringChanges());
  ASSERT_TRUE(app.RunUntilRealtime([&] { return !pd->StoringChanges(); }));
  EXPECT_FALSE(pd->listenerSet());
  // The delay counts from the end of the write: after 0.5 s the listener is still off, and after
  // 1.2 s it is back.
  app.RunFor(0.5f);
  EXPECT_FALSE(pd->listenerSet());
  app.RunFor(0.7f);
  EXPECT_TRUE(pd->listenerSet());
  EXPECT_TRUE(app.HasLog("PlayerData - ListenerEnabled ({source})"));
  EXPECT_TRUE(
      app.HasLog("PlayerData - Store Changes - N3f - Listener added back. (Store Changes (CurrentLevel))"));

  auto node = DumbPlayerData::FromJson(ReadNode(uid));
  ASSERT_TRUE(node);
  EXPECT_EQ(node->CurrentLevel, 12);
  EXPECT_EQ(node->missionId, -1);
  EXPECT_EQ(node->AndroidUniqueID, uid);
}

TEST_F(PlayerDataTest, RemoteChangeIsCopiedIntoTheSettingsButNotTheDeviceOnlyValues) {
  std::string uid;
  auto pd = SignedInData(uid);
  // Three values that must survive the remote change. They are set before the setup write, so that
  // the change arrives after them.
  PlayerData::SetIntByNameNoSave("missionId", 6);
  PlayerData::SetIntByNameNoSave("currentProgress", 3);
  PlayerData::SetStringByNameNoSave("StarterPackStarted", "kept");
  // Counted before the write, so that Settle waits for this write's echo and not for an earlier
  // restore.
  const int restores = CountLogs("PlayerData - ProcessFBDBData - Finish");
  pd->StoreChanges("setup");
  Settle(*pd, restores);

  DumbPlayerData remote = pd->BuildSnapshot();
  // A stamp a minute ahead makes the change newer than this device's last write. Otherwise it
  // would be refused.
  remote.Timestamp = engine::Clock::UtcNow().AddSeconds(60).Ticks();
  remote.CurrentLevel = 30;
  remote.NumCoins = 999;
  remote.OwnedItems = {{ItemIDs::Hammer, 4}};
  remote.StarterPackPurchased = true;
  remote.currentEventData = R"({"e":1})";
  remote.currentProgress = 0;
  remote.StarterPackStarted = "remote";
  // An empty ID in the snapshot must not wipe out the one this device holds.
  remote.AndroidUniqueID = "";
  WriteNode(uid, remote.ToJson());

  // Once the level has changed the other values are checked without another step, so they must be
  // copied together with it.
  ASSERT_TRUE(app.RunUntilRealtime([&] { return Prefs::GetInt("CurrentLevel") == 30; }));
  EXPECT_EQ(Prefs::GetInt("NumCoins"), 999);
  EXPECT_EQ(Prefs::GetString("Items"), "105=4");
  EXPECT_EQ(Prefs::GetInt("StarterPackPurchased"), 1);
  EXPECT_EQ(Prefs::GetString("currentEventData"), R"({"e":1})");
  EXPECT_EQ(pd->MissionId(), 6);
  EXPECT_EQ(pd->CurrentProgress(), 3);
  EXPECT_EQ(pd->StarterPackStarted(), "kept");
  EXPECT_EQ(pd->AndroidUniqueID(), uid);
}

// Keys written since the last save.
class RecordingStore : public platform::MemorySettingsStore {
 public:
  std::set<std::string> unsaved;
  void SetInt(const std::string& k, int v) override {
    unsaved.insert(k);
    MemorySettingsStore::SetInt(k, v);
  }
  void SetString(const std::string& k, const std::string& v) override {
    unsaved.insert(k);
    MemorySettingsStore::SetString(k, v);
  }
  bool Save() override {
    // The set is emptied on each save, so what it holds at the end was written after the last one
    // and would be lost if the app stopped there.
    unsaved.clear();
    return MemorySettingsStore::Save();
  }
};

TEST_F(PlayerDataTest, RestoreWritesEveryValueBeforeItSaves) {
  auto store = std::make_shared<RecordingStore>();
  // The recording store goes in before PlayerData is created, so it sees every write.
  Prefs::SetStore(store);
  PlayerData pd(false);
  DumbPlayerData cloud;
  cloud.Timestamp = engine::Clock::UtcNow().Ticks();
  cloud.StarterPackPurchased = true;
  cloud.currentEventData = "{}";
  EXPECT_TRUE(pd.ProcessFBDBData(cloud));
  EXPECT_EQ(Prefs::GetInt("StarterPackPurchased"), 1);
  // The message is only evaluated when the check fails, that is, when the set has a first element
  // to name.
  EXPECT_TRUE(store->unsaved.empty()) << *store->unsaved.begin();
  // Prefs goes back to the app's own store. The deleter does nothing, because the app owns that
  // store and the pointer must not free it.
  Prefs::SetStore(
      std::shared_ptr<platform::ISettingsStore>(&app.settings(), [](platform::ISettingsStore*) {}));
}

TEST_F(PlayerDataTest, OlderSnapshotDoesNotOverwriteNewerLocalState) {
  std::string uid;
  auto pd = SignedInData(uid);
  DumbPlayerData stale = pd->BuildSnapshot();
  stale.NumCoins = 5;
  // Stamped one second before now, while the local save below happens two seconds after, so the
  // order of the two is certain.
  stale.Timestamp = engine::Clock::UtcNow().AddSeconds(-1).Ticks();
  app.clock().Advance(engine::TimeSpan::FromSeconds(2));
  const int restores = CountLogs("PlayerData - ProcessFBDBData - Finish");
  pd->SetNumCoins(500);

  // Called directly, without the listener and its delay, to test the refusal by itself.
  EXPECT_FALSE(pd->ProcessFBDBData(stale));
  EXPECT_EQ(Prefs::GetInt("NumCoins"), 500);
  EXPECT_TRUE(app.HasLog("snapshot older than this device's last write"));

  // A change that arrived before a local spend is applied after it: refused.
  Settle(*pd, restores);
  DumbPlayerData remote = pd->BuildSnapshot();
  remote.NumCoins = 9000;
  ASSERT_EQ(engine::Tweens::Count(), 0);
  WriteNode(uid, remote.ToJson());
  // The change has arrived and waits its second.
  ASSERT_TRUE(app.RunUntilRealtime([&] { return engine::Tweens::Count() > 0; }));
  // Moves the spend to a later time than the stamp of the waiting snapshot. With equal times the
  // order would not be clear.
  app.clock().Advance(engine::TimeSpan::FromSeconds(1));
  pd->SetNumCoins(400);
  app.RunFor(1.5f);
  EXPECT_TRUE(app.HasLog("DATABASE CHANGE DETECTED"));
  // The snapshot was newer when it arrived but older when it was looked at. Its age is judged
  // after the delay, so the spend is kept and 9000 is not applied.
  EXPECT_EQ(Prefs::GetInt("NumCoins"), 400);

  // A snapshot without a timestamp cannot be ordered and is refused too.
  auto undated = DumbPlayerData::FromJson(R"({"NumCoins":1})");
  ASSERT_TRUE(undated);
  EXPECT_FALSE(pd->ProcessFBDBData(*undated));
  EXPECT_EQ(Prefs::GetInt("NumCoins"), 400);
}

TEST_F(PlayerDataTest, MalformedSnapshotIsRefusedWithALogLineAndTheSavedStateKept) {
  // In turn: broken JSON, a list instead of an object, text for a number, an unknown item name and
  // text that is no date. Each one refuses the whole snapshot and gives a reason.
  for (const char* bad :
       {"{not json", "[1,2]", R"({"Timestamp":1,"NumCoins":"many"})",
        R"({"Timestamp":1,"OwnedItems":{"Gems":3}})", R"({"Timestamp":1,"NextHeartTime":"soon"})"}) {
    std::string error;
    EXPECT_FALSE(DumbPlayerData::FromJson(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }

  std::string uid;
  auto pd = SignedInData(uid);
  const int restores = CountLogs("PlayerData - ProcessFBDBData - Finish");
  pd->SetNumCoins(77);
  Settle(*pd, restores);
  // The stamp is far ahead of the clock, so the refusal can only come from the text given for
  // NumCoins.
  WriteNode(uid, R"({"Timestamp":999999999999999999,"NumCoins":"lots"})");
  ASSERT_TRUE(app.RunUntilRealtime(
      [&] { return app.HasLog("PlayerData - cloud snapshot refused, local data kept"); }));
  EXPECT_EQ(Prefs::GetInt("NumCoins"), 77);
}

TEST_F(PlayerDataTest, NewStoreReadsAFilledNodeAndRestoresIt) {
  const std::string uid = SignIn();
  DumbPlayerData cloud;
  cloud.Timestamp = engine::Clock::UtcNow().Ticks();
  // A duration of 0 makes a node unacceptable, so snapshots built by hand give the usual 1800
  // seconds.
  cloud.NextHeartDuration = 1800;
  cloud.CurrentLevel = 18;
  cloud.NumHearts = 2;
  cloud.IsCustomer = true;
  cloud.InitialVersion = "1.2.0";
  WriteNode(uid, cloud.ToJson());

  std::vector<std::string> properties;
  // The hooks are set before PlayerData is created, since it starts reading the node by itself.
  PlayerData::Hooks().SetUserProperty = [&](const std::string& n, const std::string& v) {
    properties.push_back(n + "=" + v);
  };
  PlayerData::Hooks().ConsumeHeartsRestoredOnStartup = [] { return true; };
  PlayerData pd(true);
  EXPECT_TRUE(app.RunUntilRealtime([&] { return pd.CurrentLevel() == 18; }));
  // The hooks are shared by the process, and one of them refers to a local variable here, so they
  // are cleared before the test ends.
  PlayerData::Hooks() = {};
  EXPECT_EQ(pd.NumHearts(), 5);  // hearts just credited on this device are kept
  EXPECT_TRUE(pd.IsCustomer());
  EXPECT_EQ(pd.InitialVersion(), "1.2.0");
  // The restored customer flag is reported once, as lower-case text.
  EXPECT_EQ(properties, std::vector<std::string>{"isCustomer=true"});
  EXPECT_TRUE(pd.listenerSet());
}

TEST_F(PlayerDataTest, LongAsDateTimeText) {
  // A missing key counts as 0 seconds, which is the start of 1970.
  EXPECT_EQ(PlayerPrefsExtension::GetLongAsDateTimeSring("start", "yyyy-MM-dd HH:mm:ss"),
            "1970-01-01 00:00:00");
  Prefs::SetString("start", "86461");
  // 86461 is one day of 86400 seconds plus 61, so the date moves to the second day, at 00:01:01.
  EXPECT_EQ(PlayerPrefsExtension::GetLongAsDateTimeSring("start", "yyyy-MM-dd HH:mm:ss"),
            "1970-01-02 00:01:01");
  Prefs::SetString("start", "soon");
  EXPECT_EQ(PlayerPrefsExtension::GetLongAsDateTimeSring("start", "yyyy-MM-dd"), "");
  // Seconds past the calendar's ends name no time.
  Prefs::SetString("start", "253402300799");
  // This is the last second of the year 9999. One more, or either end of the 64-bit range, gives
  // an empty text instead of a wrapped date.
  EXPECT_EQ(PlayerPrefsExtension::GetLongAsDateTimeSring("start", "yyyy-MM-dd HH:mm:ss"),
            "9999-12-31 23:59:59");
  for (const char* past : {"9223372036854775807", "-9223372036854775808", "253402300800"}) {
    Prefs::SetString("start", past);
    EXPECT_EQ(PlayerPrefsExtension::GetLongAsDateTimeSring("start", "yyyy-MM-dd"), "") << past;
  }
}

TEST_F(PlayerDataTest, SigningInRestoresTheAccountOverWhatThisDeviceSavedAlone) {
  const std::string uid = SignIn();
  DumbPlayerData account;
  // The account was last written two days ago, so by time alone this device's saves would win.
  // Signing in is meant to ignore that order.
  account.Timestamp = engine::Clock::UtcNow().AddDays(-2).Ticks();
  account.NextHeartDuration = 1800;
  account.CurrentLevel = 200;
  account.NumCoins = 5000;
  account.NumHearts = 4;
  account.OwnedItems = {{ItemIDs::Undo, 6}};
  account.AndroidUniqueID = "account-device";
  WriteNode(uid, account.ToJson());
  platform::Auth::DefaultInstance().SignOut();

  // Played here alone: every save stamps this device's last write.
  {
    PlayerData device(false);
    device.SetCurrentLevel(3);
    device.SetNumCoins(41);
  }
  app.RunFor(1.f);
  ASSERT_EQ(SignIn(), uid);
  // CloudSource::SignIn marks this read as the first after signing in. No hook is set to ask the
  // player, and level 200 against 3 puts the account ahead, so it is taken.
  auto pd = std::make_unique<PlayerData>(true, CloudSource::SignIn);
  Settle(*pd, 1);  // the listener's first call brings the same snapshot once more
  EXPECT_EQ(pd->CurrentLevel(), 200);
  EXPECT_EQ(pd->NumCoins(), 5000);
  EXPECT_EQ(pd->NumHearts(), 4);
  EXPECT_EQ(pd->OwnedItems(), (ItemDict{{ItemIDs::Undo, 6}}));
  EXPECT_FALSE(app.HasLog("older than this device's last write"));

  // The next save sends the account's progress back, not this device's.
  pd->SetNumHearts(3);
  ASSERT_TRUE(app.RunUntilRealtime([&] { return !pd->StoringChanges(); }));
  auto node = DumbPlayerData::FromJson(ReadNode(uid));
  ASSERT_TRUE(node);
  // A save sends the whole snapshot, so level and coins show which progress the device now holds,
  // although only the hearts were changed.
  EXPECT_EQ(node->CurrentLevel, 200);
  EXPECT_EQ(node->NumCoins, 5000);
  EXPECT_EQ(node->NumHearts, 3);
}

// A returning signed-in player's start: the account's node replaces this device's values only
// when it was written after this device's last save; an older one is replaced by this device's.
TEST_F(PlayerDataTest, AtStartOnlyANodeNewerThanTheLastLocalWriteIsApplied) {
  const struct {
    const char* name;
    int64_t stampFromLastWrite;  // seconds; the literal 1 tick when 0
    bool applied;
  } cases[] = {{"stamped 1", 0, false}, {"a minute older", -60, false}, {"a minute newer", 60, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts as a fresh install. Settings left by the case before would bring along
    // their own last write.
    Prefs::DeleteAll();
    const std::string uid = SignIn();
    {
      // The first run ends with this block, leaving only what it saved.
      PlayerData device(false);
      device.SetCurrentLevel(9);
      device.SetNumCoins(200);
    }
    const int64_t lastWrite = engine::Clock::UtcNow().Ticks();
    DumbPlayerData node;
    // A second has 10,000,000 ticks, so -60 puts the node 600,000,000 ticks before the last write.
    node.Timestamp = c.stampFromLastWrite == 0 ? 1 : lastWrite + c.stampFromLastWrite * 10'000'000;
    node.NextHeartDuration = 1800;
    node.CurrentLevel = 4;
    node.NumCoins = 0;
    node.NumHearts = 5;
    WriteNode(uid, node.ToJson());
    // The next start comes five minutes later, when even the "newer" node is four minutes old. It
    // must be compared with the last write of the earlier run, not with the present time.
    app.clock().Advance(engine::TimeSpan::FromMinutes(5));

    const int kept = CountLogs("is not newer than this device's last write");
    auto pd = std::make_unique<PlayerData>(true);  // the next start, signed in
    // Where no time is stored, this stores the current one. If that counted as the last write, the
    // node that is a minute newer would be refused.
    pd->NextHeartTime();                           // the start's own writes come before the read
    ASSERT_TRUE(app.RunUntilRealtime([&] { return pd->listenerSet() && !pd->StoringChanges(); }));
    app.RunFor(1.5f);
    EXPECT_EQ(pd->NumCoins(), c.applied ? 0 : 200);
    EXPECT_EQ(pd->CurrentLevel(), c.applied ? 4 : 9);
    // The log line is expected exactly in the cases where the node is not applied.
    EXPECT_EQ(CountLogs("is not newer than this device's last write") > kept, !c.applied);
    // This device's newer progress becomes the account's.
    auto stored = DumbPlayerData::FromJson(ReadNode(uid));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->NumCoins, c.applied ? 0 : 200);
    EXPECT_EQ(stored->CurrentLevel, c.applied ? 4 : 9);
    platform::Auth::DefaultInstance().SignOut();
  }
}

// Signing in onto an account whose progress differs from this device's asks first; nothing is
// replaced, here or in the account, before the answer.
TEST_F(PlayerDataTest, SigningInOntoOtherProgressAsksWhichToKeep) {
  // Holds what the question was asked with, and its answer function, so that the test can check
  // the state before it replies.
  struct Asked {
    ProgressSummary device, account;
    std::function<void(bool)> answer;
  };
  const struct {
    const char* name;
    int deviceLevel, deviceCoins, accountLevel, accountCoins;
    bool asked;
    std::optional<bool> keepAccount;  // the answer given
    int level, coins;                 // what the device holds afterwards
  } cases[] = {
      {"fewer on the account, kept here", 40, 977, 3, 7, true, false, 40, 977},
      {"fewer on the account, account chosen", 40, 977, 3, 7, true, true, 3, 7},
      {"same level, more coins on the account", 12, 50, 12, 80, true, false, 12, 50},
      {"a fresh device, the account ahead", 1, 100, 30, 20, false, std::nullopt, 30, 20},
      {"the same progress", 7, 70, 7, 70, false, std::nullopt, 7, 70},
      {"nobody to ask: the more advanced", 40, 977, 3, 7, false, std::nullopt, 40, 977},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();
    std::optional<Asked> asked;
    // The hook stays unset only for the case whose name starts with "nobody". With no one to ask,
    // level 40 with 977 coins wins over level 3 with 7.
    if (std::string(c.name).rfind("nobody", 0) != 0) {
      PlayerData::Hooks().ChooseProgress = [&](const ProgressSummary& device, const ProgressSummary& account,
                                               std::function<void(bool)> answer) {
        asked = Asked{device, account, std::move(answer)};
      };
    }
    {
      PlayerData device(false);  // played here before signing in
      device.SetCurrentLevel(c.deviceLevel);
      device.SetNumCoins(c.deviceCoins);
    }
    const std::string uid = SignIn();
    DumbPlayerData node;
    // A day older than this device's saves, so the cases that end with the account's values cannot
    // owe that to its timestamp.
    node.Timestamp = engine::Clock::UtcNow().AddDays(-1).Ticks();
    node.NextHeartDuration = 1800;
    node.CurrentLevel = c.accountLevel;
    node.NumCoins = c.accountCoins;
    node.NumHearts = 5;
    WriteNode(uid, node.ToJson());
    auto pd = std::make_unique<PlayerData>(true, CloudSource::SignIn);
    // Ends at the question, or at the listener if no question comes, so cases without one do not
    // run into the time limit.
    ASSERT_TRUE(app.RunUntilRealtime([&] { return asked || pd->listenerSet(); }));
    EXPECT_EQ(asked.has_value(), c.asked);
    if (asked) {
      EXPECT_EQ(asked->device, (ProgressSummary{c.deviceLevel, c.deviceCoins}));
      EXPECT_EQ(asked->account, (ProgressSummary{c.accountLevel, c.accountCoins}));
      EXPECT_TRUE(pd->ChoosingProgress());
      // Meanwhile a save here stays on the device, and the account keeps its own progress.
      pd->SetNumHearts(4);
      app.RunFor(0.5f);
      EXPECT_EQ(pd->CurrentLevel(), c.deviceLevel);
      EXPECT_EQ(pd->NumCoins(), c.deviceCoins);
      EXPECT_EQ(DumbPlayerData::FromJson(ReadNode(uid))->CurrentLevel, c.accountLevel);
      asked->answer(*c.keepAccount);
      // The opposite answer would swap the result if it were heard, so the values checked below
      // prove that it was ignored.
      asked->answer(!*c.keepAccount);  // a second answer changes nothing
      EXPECT_FALSE(pd->ChoosingProgress());
    }
    ASSERT_TRUE(app.RunUntilRealtime([&] { return pd->listenerSet() && !pd->StoringChanges(); }));
    EXPECT_EQ(pd->CurrentLevel(), c.level);
    EXPECT_EQ(pd->NumCoins(), c.coins);
    // Whichever is kept is the account's from now on.
    app.RunFor(1.5f);
    auto stored = DumbPlayerData::FromJson(ReadNode(uid));
    ASSERT_TRUE(stored);
    // Checked where the player kept this device's progress: in the first case the account's level
    // 3 and 7 coins must have become 40 and 977.
    if (asked && !*c.keepAccount) {
      EXPECT_EQ(stored->CurrentLevel, c.level);
      EXPECT_EQ(stored->NumCoins, c.coins);
    }
    // The hook refers to this round's variable, so it is removed before the next round begins.
    PlayerData::Hooks() = {};
    pd.reset();
    platform::Auth::DefaultInstance().SignOut();
  }
}

TEST_F(PlayerDataTest, ASnapshotStampedFarAheadDoesNotLockOutTheLaterOnes) {
  std::string uid;
  auto pd = SignedInData(uid);
  DumbPlayerData ahead = pd->BuildSnapshot();
  // The snapshot is applied, but its stamp must not be remembered as the last write. Otherwise
  // every change dated before the year 9000 would be refused from then on.
  ahead.Timestamp = DateTime(9000, 1, 1).Ticks();
  ahead.NumCoins = 10;
  DeliverChange(uid, ahead.ToJson());
  ASSERT_EQ(pd->NumCoins(), 10);

  // Gives the second snapshot a later stamp than anything written so far at the clock's own time.
  app.clock().Advance(engine::TimeSpan::FromMinutes(1));
  DumbPlayerData later = pd->BuildSnapshot();
  later.NumCoins = 20;
  DeliverChange(uid, later.ToJson());
  EXPECT_EQ(pd->NumCoins(), 20);
}

// Each change below is refused whole: the local values stay, the resume hears "no new data",
// and the next save sends this device's sound values back.
TEST_F(PlayerDataTest, ARefusedChangeKeepsTheLocalDataAndAnswersTheResume) {
  std::string uid;
  auto pd = SignedInData(uid);
  // Values unlike the defaults, so a partial restore or a reset would show. They are stored
  // without saving and then sent together.
  PlayerData::SetIntByNameNoSave("NumCoins", 77);
  PlayerData::SetIntByNameNoSave("CurrentLevel", 9);
  PlayerData::SetIntByNameNoSave("NumHearts", 2);
  PlayerData::SetDictByNameNoSave("Items", {{ItemIDs::Undo, 2}});
  PlayerData::SetIntByNameNoSave("LastReceivedDailyReward", 20260313);
  PlayerData::SetStringByNameNoSave("DailyChallenge", R"({"day":1})");
  const int restores = CountLogs("PlayerData - ProcessFBDBData - Finish");
  pd->StoreChanges("setup");  // one write, so one echo to wait for
  Settle(*pd, restores);
  int cancelled = 0, noNewData = 0;
  PlayerData::Hooks().CancelTimeoutToSync = [&] { ++cancelled; };
  PlayerData::Hooks().CheckIfNeedToProcessResume = [&] { ++noNewData; };

  // This is 2^64 - 1, which cut to 32 bits would read as -1. In the same way 4294967297 is 2^32 +
  // 1 and would read as 1.
  const uint64_t kAllOnes = 18446744073709551615ull;
  struct Case {
    const char* member;
    engine::Json value;
  } cases[] = {
      {"NumCoins", -999999},
      {"NumHearts", 100000},
      {"NumHearts", -1},
      {"CurrentLevel", -7},
      {"CurrentLevel", 0},
      {"NextHeartDuration", 0},
      {"OwnedItems", {{"Undo", -3}}},
      {"LifetimeUsedItems", {{"Fan", -1}}},
      {"DailyChallenge", "{day 2"},
      {"currentEventData", "event three"},
      // Numbers outside 32 bits are refused, never wrapped (to -1 or 1).
      {"LastReceivedDailyReward", kAllOnes},
      {"OwnedItems", {{"Undo", 4294967297ll}}},
      {"Timestamp", kAllOnes},
      {"Timestamp", -5},
  };
  int refused = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " = " + c.value.dump());
    // A fresh and valid snapshot with a single member replaced, so the refusal can only be due to
    // that member.
    engine::Json snapshot = pd->BuildSnapshot().ToJsonValue();
    snapshot[c.member] = c.value;
    DeliverChange(uid, snapshot.dump());
    // The count must grow by exactly one per case: a change is neither missed nor refused twice.
    EXPECT_EQ(CountLogs("PlayerData - cloud snapshot refused, local data kept: "), ++refused);
    // The reason has to begin with the member's name. A result of 0 means that the text was found
    // at the very start.
    EXPECT_EQ(LastLogWith("local data kept: ").rfind(std::string("local data kept: ") + c.member, 0), 0u)
        << LastLogWith("local data kept: ");
    EXPECT_EQ(pd->NumCoins(), 77);
    EXPECT_EQ(pd->CurrentLevel(), 9);
    EXPECT_EQ(pd->NumHearts(), 2);
    EXPECT_EQ(pd->OwnedItems(), (ItemDict{{ItemIDs::Undo, 2}}));
    EXPECT_EQ(pd->LastReceivedDailyReward(), 20260313);
    EXPECT_EQ(pd->DailyChallenge(), R"({"day":1})");
    // Each change stops the resume's timeout and also answers it, so the two counts stay equal.
    // Were only the timeout stopped, the resume would be left waiting.
    EXPECT_EQ(noNewData, cancelled);
  }

  // An older snapshot and a removed node restore nothing either.
  DumbPlayerData older = pd->BuildSnapshot();
  older.Timestamp = engine::Clock::UtcNow().AddDays(-1).Ticks();
  older.NumCoins = 1;
  DeliverChange(uid, older.ToJson());
  // Writing null removes the node, so the listener reports a change with nothing in it.
  DeliverChange(uid, "null");
  EXPECT_EQ(pd->NumCoins(), 77);
  // Every change above was heard once, and each answered the resume as no new data.
  EXPECT_EQ(cancelled, static_cast<int>(std::size(cases)) + 2);
  EXPECT_EQ(noNewData, cancelled);
  PlayerData::Hooks() = {};

  // The node is gone by now. Saving one value sends the whole snapshot, so coins, level and hearts
  // must be back in it as well.
  pd->SetHighestScore(40);
  ASSERT_TRUE(app.RunUntilRealtime([&] { return !pd->StoringChanges(); }));
  auto node = DumbPlayerData::FromJson(ReadNode(uid));
  ASSERT_TRUE(node);
  EXPECT_EQ(node->NumCoins, 77);
  EXPECT_EQ(node->CurrentLevel, 9);
  EXPECT_EQ(node->NumHearts, 2);
}

}  // namespace
}  // namespace game
