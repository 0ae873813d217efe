/*
 * Drives the analytics wrapper and reads back what reached the platform's recorders: events with
 * their parameters, user properties, attribution events and saved preferences. The fixture
 * supplies the running app, a hand-moved clock and the player whose inventory is attached to
 * events. Readiness, test mode, remote values, preferences and the player session are shared
 * state, so tests set what they depend on before calling the wrapper. Results from the vendor
 * bridge arrive some frames after the call, which is why several tests run frames before looking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/AppAnalytics.h"
#include "app/startup/PlayerSession.h"
#include "platform/device/Attribution.h"
#include "platform/settings/SettingsStore.h"
#include "tests/app/EconomyFixture.h"
#include "tests/support/RemoteValues.h"

namespace game::test {
namespace {

using Analytics = platform::Analytics;

// The parameters of the last recorded event as "name=value" texts, numbers marked "#".
std::vector<std::string> LastParams() {
  auto records = Analytics::Recorded();
  if (records.empty()) return {"(no event)"};
  std::vector<std::string> out;
  for (const auto& p : records.back().parameters) {
    std::string value;
    // get_if gives null unless the parameter holds that type, so just one of these three lines
    // sets the text.
    if (auto* s = std::get_if<std::string>(&p.value)) value = *s;
    if (auto* d = std::get_if<double>(&p.value)) value = "#" + std::to_string(*d);
    if (auto* i = std::get_if<int64_t>(&p.value)) value = "#" + std::to_string(*i);
    out.push_back(p.name + "=" + value);
  }
  return out;
}

class AppAnalyticsTest : public EconomyTest {
 protected:
  // The inventory text is taken once, before the test body, so the tests that compare against it
  // must not change what the player owns.
  AppAnalyticsTest() : EconomyTest(HandClock()) { inventory = pm().GetInventoryString(); }
  std::string inventory;
};

// What is logged before the backend is ready is lost by design: there is a warning and no backlog.
// Both the event and the user property are checked after readiness arrives.
TEST_F(AppAnalyticsTest, BeforeTheBackendIsReadyEventsAndPropertiesAreOnlyWarnedAboutAndNeverSentLater) {
  AppAnalytics::firebaseReady = false;
  AppAnalytics::LogFirebaseEvent("early");
  AppAnalytics::LogFirebaseEvent("early_text", AppAnalytics::TextParameters{{"a", "1"}}, true);
  AppAnalytics::SetFirebaseUserProperty("login_id", std::string("x"));
  EXPECT_TRUE(app.HasLog("Firebase NOT READY.  Not logging 'early'"));
  EXPECT_TRUE(app.HasLog("Firebase NOT READY.  Not setting UserProperty 'login_id' with value 'x'"));
  AppAnalytics::firebaseReady = true;
  // These frames would give a backlog, if one were kept, the chance to go out before the next
  // event.
  app.RunFrames(3);
  AppAnalytics::LogFirebaseEvent("later");
  auto records = Analytics::Recorded();
  ASSERT_EQ(records.size(), 1u) << "nothing sent before ready turns up afterwards";
  EXPECT_EQ(records[0].name, "later");
  EXPECT_FALSE(Analytics::UserProperty("login_id"));
}

TEST_F(AppAnalyticsTest, TheFourFormsSendTheCallersPairsThenTheTestFlagThenTheInventory) {
  for (bool testMode : {false, true}) {
    SCOPED_TRACE(testMode ? "test mode" : "normal");
    AppAnalytics::isTestData = testMode;
    const std::vector<std::string> flag =
        testMode ? std::vector<std::string>{"isTestData=True"} : std::vector<std::string>{};
    // Builds the expected list in sending order: the caller's pairs, the test flag if it is on,
    // then the inventory if it was asked for.
    auto with = [&](std::vector<std::string> head, bool inventoryToo) {
      head.insert(head.end(), flag.begin(), flag.end());
      if (inventoryToo) head.push_back("inventory=" + inventory);
      return head;
    };

    AppAnalytics::LogFirebaseEvent("bare");
    EXPECT_EQ(LastParams(), with({}, false)) << "the bare form never carries the inventory";

    AppAnalytics::LogFirebaseEvent("text", AppAnalytics::TextParameters{{"z", "last"}, {"a", "first"}}, true);
    EXPECT_EQ(LastParams(), with({"z=last", "a=first"}, true)) << "pairs keep the caller's order";

    // The expected values have no "#", which shows that the integers were turned into text before
    // sending.
    AppAnalytics::LogFirebaseEvent("ints", AppAnalytics::IntParameters{{"count", 7}, {"delta", -3}}, false);
    EXPECT_EQ(LastParams(), with({"count=7", "delta=-3"}, false)) << "integers go out as decimal text";

    // This form appends to the list it is given. One entry grows to two with the inventory, and to
    // three when the test flag is added, so a caller that reuses the list would send those extras
    // again.
    std::vector<platform::AnalyticsParameter> list{{"seconds", 1.5}};
    AppAnalytics::LogFirebaseEvent("list", list, true);
    EXPECT_EQ(LastParams(), with({"seconds=#1.500000"}, true));
    EXPECT_EQ(list.size(), testMode ? 3u : 2u) << "the caller's list holds what was appended";
  }
  EXPECT_TRUE(app.HasLog("Firebase READY.  Logging 'text' | [z, last], [a, first]"));
  EXPECT_TRUE(app.HasLog("Firebase READY.  Logging 'list' | params not available in log, sorry."));
}

// Without a player there is no inventory to attach, so the whole event is dropped instead of going
// out incomplete. The second event asks for no inventory and is sent as usual.
TEST_F(AppAnalyticsTest, AnEventThatCannotBeBuiltIsLoggedAsAnErrorAndDropped) {
  // Removing the holder is what empties PlayerManager::instance, and the assertion below confirms
  // it before the events are tried.
  holder->SetActive(false);
  engine::DestroyImmediate(holder);
  ASSERT_FALSE(PlayerManager::instance);
  AppAnalytics::LogFirebaseEvent("needs_inventory", AppAnalytics::TextParameters{{"a", "1"}}, true);
  AppAnalytics::LogFirebaseEvent("no_inventory", AppAnalytics::TextParameters{{"a", "1"}}, false);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"no_inventory"});
  EXPECT_GE(app.CountLogs(engine::LogType::Error), 1);
  EXPECT_TRUE(app.HasLog("event 'needs_inventory' not sent"));
}

TEST_F(AppAnalyticsTest, RemoteValuesReadAsTextAndNumberAndAMissingOrMalformedOneGivesItsDefault) {
  // The surrounding spaces are kept when the value is read as text and ignored when it is read as
  // a number.
  vtest::SetRemoteValue("hint_seconds", " 2.5 ");
  vtest::SetRemoteValue("rate_game_trigger_levels", "12");
  EXPECT_EQ(AppAnalytics::GetFirebaseRCStrValue("hint_seconds"), " 2.5 ");
  EXPECT_DOUBLE_EQ(AppAnalytics::GetFirebaseRCDblValue("hint_seconds"), 2.5);
  EXPECT_DOUBLE_EQ(AppAnalytics::GetFirebaseRCDblValue("rate_game_trigger_levels"), 12);

  EXPECT_EQ(AppAnalytics::GetFirebaseRCStrValue("no_such_key"), "");
  EXPECT_TRUE(app.HasLog("remote value 'no_such_key' has no value and no default"));
  EXPECT_DOUBLE_EQ(AppAnalytics::GetFirebaseRCDblValue("no_such_key"), 0);

  // A shipped numeric default answers for a remote text that is not a number.
  const std::string shipped = AppAnalytics::BuiltInRemoteDefaults().at("rh_hintCooldown_seconds");
  ASSERT_TRUE(engine::ParseFinite(shipped)) << shipped;
  // Each text fails for its own reason: a word, nothing at all, a number too large for a double,
  // and digits with letters after them. All give the shipped default and not 0, which is left for
  // a key without any default.
  for (const char* bad : {"soon", "", "1e999", "12abc"}) {
    SCOPED_TRACE(bad);
    vtest::SetRemoteValue("rh_hintCooldown_seconds", bad);
    EXPECT_DOUBLE_EQ(AppAnalytics::GetFirebaseRCDblValue("rh_hintCooldown_seconds"),
                     *engine::ParseFinite(shipped));
  }
  EXPECT_TRUE(
      app.HasLog("remote value 'rh_hintCooldown_seconds' is not a number ('soon'); using its default"));
}

// A fetched value wins over the shipped one, even when it is an empty list.
TEST_F(AppAnalyticsTest, AKeyWithoutAFetchedValueAnswersTheShippedDefault) {
  const auto defaults = AppAnalytics::BuiltInRemoteDefaults();
  ASSERT_TRUE(defaults.count("missions"));
  EXPECT_EQ(AppAnalytics::GetFirebaseRCStrValue("missions"), defaults.at("missions"));
  vtest::SetRemoteValue("missions", "[]");
  EXPECT_EQ(AppAnalytics::GetFirebaseRCStrValue("missions"), "[]");
}

// Launches on days after the install, on the hand-moved clock.
TEST_F(AppAnalyticsTest, TheReturnDayEventsGoOutOnDaysOneAndThreeOnce) {
  struct Case {
    int daysSinceInstall;
    std::vector<std::string> sent;
  };
  const std::vector<Case> cases = {
      {0, {}}, {1, {"af_returned_on_day_1"}}, {2, {}}, {3, {"af_returned_on_day_3"}}, {4, {}}};
  const engine::DateTime start = engine::Clock::UtcNow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daysSinceInstall);
    // Preferences and recorded events are cleared for each case, because a marker left by an
    // earlier one would make a return day look already reported.
    platform::Prefs::DeleteAll();
    platform::Attribution::Reset();
    app.clock().Set(start);
    platform::Prefs::SetInt("INSTALL_DATE",
                            engine::Clock::Now().AddDays(-c.daysSinceInstall).ToYyyyMMddInt());
    AppAnalytics::AppsFlyerInit();
    AppAnalytics::AppsFlyerInit();  // a second launch the same day
    std::vector<std::string> sent;
    for (const auto& e : platform::Attribution::Recorded()) sent.push_back(e.name);
    EXPECT_EQ(sent, c.sent);
    // The marker is stored under the event's own name, and the second launch above sends nothing
    // more.
    for (const auto& name : c.sent) EXPECT_EQ(platform::Prefs::GetInt(name, 0), 1);
  }
}

// Two ways to send nothing: no install date to count from, and the DisableAppsFlyer preference.
// The second part uses day 1, when an event would otherwise go out.
TEST_F(AppAnalyticsTest, WithoutAnInstallDateOrWithAttributionSilencedNoReturnEventGoesOut) {
  platform::Prefs::DeleteAll();
  AppAnalytics::AppsFlyerInit();
  EXPECT_TRUE(platform::Attribution::Recorded().empty());

  platform::Prefs::SetInt("INSTALL_DATE", engine::Clock::Now().AddDays(-1).ToYyyyMMddInt());
  platform::Prefs::SetInt("DisableAppsFlyer", 1);
  AppAnalytics::AppsFlyerInit();
  EXPECT_TRUE(platform::Attribution::Recorded().empty());
  EXPECT_TRUE(app.HasLog("AppsFlyer logging disabled"));
  EXPECT_EQ(platform::Prefs::GetInt("af_returned_on_day_1", 0), 1) << "the marker is still set";
}

// The sign-in state and the unique id are set separately, so a test can pose a player who is
// signed in but has no id.
struct FakeSession final : IPlayerSession {
  bool loggedIn = false;
  std::string uniqueId;
  bool IsLoggedIn() override { return loggedIn; }
  std::string UserId() override { return loggedIn ? "uid" : ""; }
  std::string UniqueId() override { return uniqueId; }
};

TEST_F(AppAnalyticsTest, StartUpPropertiesAndTheVendorIdFromTheBridge) {
  auto session = std::make_shared<FakeSession>();
  PlayerSession::Set(session);
  AppAnalytics::FirebaseSetProperties();
  EXPECT_EQ(Analytics::UserProperty("login_id"), "not_logged_in");
  EXPECT_EQ(Analytics::UserProperty("appsflyerid"), platform::Attribution::GetAttributionId());
  EXPECT_DOUBLE_EQ(Analytics::SessionTimeoutDuration(), 1800);
  // The vendor id is not there yet when the call returns; it turns up within the next frames.
  EXPECT_FALSE(platform::Prefs::HasKey("vendor_id"));
  app.RunFrames(3);
  auto vendor = Analytics::UserProperty("vendor_id");
  ASSERT_TRUE(vendor);
  EXPECT_EQ(vendor->size(), 36u);
  // The same id goes to the user property and to the preferences, so the two must agree.
  EXPECT_EQ(platform::Prefs::GetString("vendor_id", "NOTSET"), *vendor);
  EXPECT_TRUE(AppAnalytics::firebaseInitialized);

  // Signed in: the unique id; signed in without one: the property stays.
  session->loggedIn = true;
  session->uniqueId = "player-7";
  AppAnalytics::FirebaseSetProperties();
  EXPECT_EQ(Analytics::UserProperty("login_id"), "player-7");
  session->uniqueId.clear();
  AppAnalytics::FirebaseSetProperties();
  // An empty id does not overwrite the property with nothing or with "not_logged_in"; the earlier
  // value stands.
  EXPECT_EQ(Analytics::UserProperty("login_id"), "player-7");
  app.RunFrames(3);
  // The session is set through a static call and would outlive this test, so it is taken away
  // again.
  PlayerSession::Set(nullptr);
}

// Text after a second equals sign is cut off: "appSetId=abc=scope" gives "abc". An empty id and a
// message without a separator are told apart, the first as empty text and the second as nullopt.
TEST_F(AppAnalyticsTest, TheVendorIdIsTheTextBetweenTheFirstTwoEqualsSigns) {
  EXPECT_EQ(AppAnalytics::VendorIdOf("appSetId=abc"), "abc");
  EXPECT_EQ(AppAnalytics::VendorIdOf("appSetId=abc=scope"), "abc");
  EXPECT_EQ(AppAnalytics::VendorIdOf("appSetId="), "");
  EXPECT_EQ(AppAnalytics::VendorIdOf("no separator"), std::nullopt);

  // A message without an equals sign stores nothing, neither as a property nor as a preference,
  // but its text is logged.
  AppAnalytics::OnVendorIdMessage("garbled");
  app.RunFrames(2);
  EXPECT_FALSE(Analytics::UserProperty("vendor_id"));
  EXPECT_FALSE(platform::Prefs::HasKey("vendor_id"));
  EXPECT_TRUE(app.HasLog("garbled"));
}

// The status decides which sentence is logged, and the media source and campaign appear just for
// the non-organic one. Text that is not JSON ends in a log line and not in an exception.
TEST_F(AppAnalyticsTest, ConversionDataIsReadForItsStatus) {
  AppAnalytics::onConversionDataSuccess(
      R"({"af_status":"Non-organic","media_source":"ads","campaign":"spring"})");
  EXPECT_TRUE(app.HasLog("This is a non-organic install. Media source: ads  Campaign: spring"));
  AppAnalytics::onConversionDataSuccess(R"({"af_status":"Organic"})");
  EXPECT_TRUE(app.HasLog("This is an organic install."));
  AppAnalytics::onConversionDataSuccess("{not json");
  EXPECT_TRUE(app.HasLog("conversion data is not a JSON object"));
}

}  // namespace
}  // namespace game::test
