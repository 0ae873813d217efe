/*
 * Follows local notifications from the opt-in popup to the stored flags and on to the schedule
 * kept by the platform. Two stored flags, NotificationsPromptShown and Notifications, decide
 * whether InitNotifications schedules the week of daily reminders, and pausing the game schedules
 * a reminder for full hearts. Ids are built from the date, which lets a repeated call replace an
 * entry instead of adding one. The fixture's tests drive AppNotifications directly in a bare
 * scene, while the pause tests boot the whole game through PausedHub. Time of day is set by hand,
 * because most of the expected results depend on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/extensions/PlayerPrefsExtension.h"
#include "app/popups/PopupCode.h"
#include "app/services/AppNotifications.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "platform/device/Notifications.h"
#include "platform/settings/SettingsStore.h"
#include "tests/app/BootFixture.h"
#include "tests/app/EconomyFixture.h"

namespace game::test {
namespace {

using platform::Notifications;
using platform::PermissionStatus;

class AppNotificationsTest : public EconomyTest {
 protected:
  // A scene holding nothing but a Canvas is enough for the popups these tests open. It is loaded
  // here, before a test body can ask for one.
  AppNotificationsTest() : EconomyTest(HandClock()) {
    engine::SceneManager::RegisterScene(
        "Lobby", [](engine::Scene&) { engine::CreateObject("Canvas")->AddComponent<engine::Canvas>(); });
    EXPECT_TRUE(app.LoadScene("Lobby"));
  }
  // The popup on screen after it has settled, or null.
  PopupCode* Shown() {
    // The wait lets a popup finish opening or closing before the search. Destroyed popups are
    // passed over, and if several are alive the last one found is returned.
    app.RunFor(0.3f);
    PopupCode* shown = nullptr;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
      for (PopupCode* popup : root->GetComponentsInChildren<PopupCode>())
        if (popup->gameObject()->IsAlive()) shown = popup;
    return shown;
  }
  static std::string TextOf(const engine::Ref<engine::Text>& text) {
    return text && text->gameObject()->activeInHierarchy() ? text->text() : "<none>";
  }
  // A finger on the popup's button with that caption.
  void Press(PopupCode* popup, const std::string& caption) {
    for (const auto& [button, label] :
         {std::pair{popup->button1, popup->button1Text}, std::pair{popup->button2, popup->button2Text}}) {
      if (button && TextOf(label) == caption) {
        app.Tap(button.get());
        return;
      }
    }
    // Records a failure without ending the test, so the checks after the press still run.
    ADD_FAILURE() << "no button " << caption;
  }
  // Local wall-clock time of today, the fake clock's date (local offset +1 h).
  void AtLocal(int hour, int minute) {
    const engine::DateTime today = engine::Clock::Now().Date();
    // Date() gives local midnight, and the hour taken off turns local time into the fake clock's
    // time: AtLocal(7, 59) sets 06:59.
    app.clock().Set(today.AddHours(hour).AddMinutes(minute).AddHours(-1));
  }
  // Both flags are needed before InitNotifications schedules anything.
  void OptedIn() {
    platform::Prefs::SetInt("NotificationsPromptShown", 1);
    platform::Prefs::SetInt("Notifications", 1);
  }
  // id -> "channel badge local-fire-time"
  static std::map<int, std::string> Schedule() {
    // Keyed by id, so two schedules compare equal whatever order their entries were added in.
    std::map<int, std::string> out;
    for (const auto& n : Notifications::Scheduled())
      out[n.Id] =
          n.ChannelId + " " + std::to_string(n.Badge) + " " + n.FireTime.ToString("yyyyMMdd HH:mm:ss");
    return out;
  }
  static std::string Day(int days) { return engine::Clock::Now().Date().AddDays(days).ToString("yyyyMMdd"); }
  // The date as a number, such as 20260314 for 14 March 2026. Daily reminders use it as their id,
  // and the stored day of the last reward has the same form.
  static int DayId(int days) { return engine::Clock::Now().Date().AddDays(days).ToYyyyMMddInt(); }
};

TEST_F(AppNotificationsTest, AcceptingOurPopupAsksTheSystemAndEachAnswerSetsTheOptIn) {
  struct Case {
    PermissionStatus answer;
    int storedFlag;
    std::vector<std::string> events;
    bool scheduled;
  };
  // Either denial sets the opt-in back to 0. Blocked leaves it at 1 and still schedules nothing,
  // so the stored flag alone does not show that the system gave permission.
  const std::vector<Case> cases = {
      {PermissionStatus::Allowed, 1, {"notification_prerequest_accepted", "notificationsOptedIn"}, true},
      {PermissionStatus::Denied, 0, {"notification_prerequest_accepted", "notificationsOptedOut"}, false},
      {PermissionStatus::DeniedForGood,
       0,
       {"notification_prerequest_accepted", "notificationsOptedOut"},
       false},
      {PermissionStatus::Blocked, 1, {"notification_prerequest_accepted"}, false},
      // Accepting opts in before the system answers; no answer leaves it so.
      {PermissionStatus::Pending, 1, {"notification_prerequest_accepted"}, false},
      {PermissionStatus::NotRequested, 1, {"notification_prerequest_accepted"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToString(c.answer));
    // The cases share one app, so what the previous one stored, scheduled or recorded is wiped
    // first. Otherwise an old opt-in or event would show up in this case's checks.
    std::filesystem::remove(Notifications::RecordPath());
    Notifications::Reset();
    platform::Prefs::DeleteAll();
    platform::Analytics::ClearRecorded();
    Notifications::SetPermissionAnswer(c.answer);

    AppNotifications::AuthorizeNotifications();
    PopupCode* popup = Shown();
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(popup->titleText), "Hey There!");
    EXPECT_EQ(TextOf(popup->messageText),
              AppAnalytics::GetFirebaseRCStrValue("notification_prerequest_text"));
    EXPECT_EQ(TextOf(popup->button1Text), "Sure!");
    EXPECT_EQ(TextOf(popup->button2Text), "No Thanks");
    EXPECT_EQ(TextOf(popup->button3Text), "<none>");
    EXPECT_EQ(Notifications::GetPermissionStatus(), PermissionStatus::NotRequested) << "nothing asked yet";
    Press(popup, "Sure!");
    EXPECT_FALSE(Shown()) << "the popup closes on the tap";
    // An unanswered request gives up at its limit; the rest answer at once.
    app.RunFor(AppNotifications::kPermissionWaitSeconds + 1.f);
    EXPECT_EQ(platform::Prefs::GetInt("NotificationsPromptShown", 0), 1);
    EXPECT_EQ(platform::Prefs::GetInt("Notifications", 0), c.storedFlag);
    EXPECT_EQ(EventNames(), c.events);
    EXPECT_EQ(!Notifications::Scheduled().empty(), c.scheduled);
    if (c.scheduled) {
      EXPECT_EQ(Notifications::Channels().size(), 2u);
    }
  }
  EXPECT_TRUE(app.HasLog("no answer to the permission request after 120 s"));
}

TEST_F(AppNotificationsTest, DecliningOurPopupStoresBothFlagsAndNeverAsksTheSystem) {
  int refreshes = 0;
  AppNotifications::updateSettingsGui = [&] { ++refreshes; };
  AppNotifications::AuthorizeNotifications();
  PopupCode* popup = Shown();
  ASSERT_TRUE(popup);
  Press(popup, "No Thanks");
  EXPECT_FALSE(Shown());
  app.RunFrames(5);
  EXPECT_EQ(platform::Prefs::GetInt("NotificationsPromptShown", 0), 1);
  // The default is the opposite of the expected value, so the check fails if the refusal was never
  // written.
  EXPECT_EQ(platform::Prefs::GetInt("Notifications", 1), 0);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"notification_prerequest_rejected"});
  EXPECT_EQ(Notifications::GetPermissionStatus(), PermissionStatus::NotRequested);
  EXPECT_EQ(refreshes, 1) << "the open settings screen shows the new state";
  // A later start reads the stored refusal and stops before it schedules anything.
  AppNotifications::InitNotifications(false);
  EXPECT_TRUE(Notifications::Scheduled().empty());
  EXPECT_TRUE(app.HasLog("Notifications - Init - User disabled"));
}

TEST_F(AppNotificationsTest, TheDailyReminderRunsAWeekOfMorningsWithQuietMidnightsAfterToday) {
  struct Case {
    int hour, minute;
    bool rewardTakenToday;
    bool todaysMorning;
  };
  // At 07:59 today's 08:00 reminder is still ahead, while at exactly 08:00 it is no longer
  // scheduled. At 07:00 there would be time for it, but today's reward has already been taken.
  const std::vector<Case> cases = {{7, 59, false, true}, {8, 0, false, false}, {7, 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    AtLocal(c.hour, c.minute);
    OptedIn();
    platform::Prefs::SetInt("LastReceivedDailyReward", c.rewardTakenToday ? DayId(0) : DayId(-1));
    AppNotifications::InitNotifications(false);
    std::map<int, std::string> expected;
    if (c.todaysMorning) expected[DayId(0)] = "vorna3 0 " + Day(0) + " 08:00:00";
    // Each following day has two entries: the morning text under the date, such as 20260315, and a
    // midnight entry that carries the badge under ten times the date, 202603150. Today never gets
    // a midnight entry, as that moment has passed.
    for (int d = 1; d <= 6; ++d) {
      expected[DayId(d)] = "vorna3 0 " + Day(d) + " 08:00:00";
      expected[DayId(d) * 10] = "vorna3b 1 " + Day(d) + " 00:00:00";
    }
    // The whole schedule is compared, so an entry left over from the previous case would fail here
    // too.
    EXPECT_EQ(Schedule(), expected);
    for (const auto& n : Notifications::Scheduled()) {
      EXPECT_EQ(n.Text, AppNotifications::kDailyText);
      EXPECT_FALSE(n.Title.empty());
    }
  }
  const auto channels = Notifications::Channels();
  ASSERT_EQ(channels.size(), 2u);
  // Channels are told apart by id, not by position. The midnight entries go through vorna3b, which
  // shows a badge at Low importance, and the morning texts through vorna3, which has Default
  // importance and no badge.
  for (const auto& ch : channels) {
    SCOPED_TRACE(ch.Id);
    EXPECT_EQ(
        ch.Id == "vorna3" ? platform::NotificationImportance::Default : platform::NotificationImportance::Low,
        ch.Importance);
    EXPECT_EQ(ch.ShowsBadge, ch.Id == "vorna3b");
    EXPECT_TRUE(ch.BypassDoNotDisturb);
  }
}

TEST_F(AppNotificationsTest, WithoutTheOptInStartUpNeitherSchedulesNorCancels) {
  OptedIn();
  AppNotifications::InitNotifications(false);
  const auto week = Schedule();
  ASSERT_FALSE(week.empty());
  // With the flag off, InitNotifications returns and leaves the week it scheduled earlier in
  // place. Taking entries away is the work of the Clear calls.
  platform::Prefs::SetInt("Notifications", 0);
  AppNotifications::InitNotifications(false);
  EXPECT_EQ(Schedule(), week);
  // Notifications is still 0 here, yet the log must name the unseen prompt as the reason.
  platform::Prefs::SetInt("NotificationsPromptShown", 0);
  AppNotifications::InitNotifications(false);
  EXPECT_TRUE(app.HasLog("User not yet seen _our_ prompt"));
  EXPECT_EQ(Schedule(), week);
}

// A returning player on the home screen, booted on a wall clock that moves only when the test
// moves it, and sent to the background and back as the platform does.
struct PausedHub {
  explicit PausedHub(int hearts, const std::function<void()>& saved = {}) : boot(HandClock()) {
    // Noon local time (+1 h) on the fixture's date.
    boot.app.clock().Set(engine::DateTime(2026, 3, 14, 11, 0, 0, 0, engine::DateTimeKind::Utc));
    platform::Prefs::SetInt("CurrentLevel", 12);
    platform::Prefs::SetInt("NumHearts", hearts);
    platform::Prefs::SetString("INSTALL_DATE", "20260101");
    platform::Prefs::SetInt("NotificationsPromptShown", 1);
    platform::Prefs::SetInt("Notifications", 1);
    // Runs after the defaults and before Boot, so a test can overwrite any of these values and the
    // game starts up with the result.
    if (saved) saved();
    // A constructor cannot use the ASSERT macros, which return from the function, so the outcome
    // is kept for the test to assert.
    ok = boot.Boot() && boot.ActiveScene() == "Home";
    boot.app.RunFrames(3);
  }
  // Both callbacks, as a phone reports going to the background.
  void Pause() {
    boot.app.engine().SendApplicationPause(true);
    boot.app.engine().SendApplicationFocus(false);
    boot.app.RunFrames(2);
  }
  void Resume() {
    boot.app.engine().SendApplicationFocus(true);
    boot.app.engine().SendApplicationPause(false);
    boot.app.RunFor(2.f);
  }
  static int Today() { return engine::Clock::Now().ToYyyyMMddInt(); }
  // The lives reminders scheduled (any day's).
  static std::vector<platform::ScheduledNotification> Lives() {
    // A lives reminder's id is the date times 10 plus 1 or 2, such as 202603141. The size test
    // drops the eight-digit morning ids and the last-digit test drops the midnight ids, which end
    // in 0.
    std::vector<platform::ScheduledNotification> out;
    for (const auto& n : Notifications::Scheduled())
      if (n.Id % 10 != 0 && n.Id > 100000000) out.push_back(n);
    return out;
  }

  testing_support::BootFixture boot;
  bool ok = false;
};

TEST(AppPauseNotifications, GoingToTheBackgroundWithHeartsMissingSchedulesTheLivesReminder) {
  PausedHub hub(3);
  ASSERT_TRUE(hub.ok);
  ASSERT_TRUE(PausedHub::Lives().empty()) << "nothing before the first pause";
  ASSERT_EQ(PlayerManager::instance->Data().NextHeartDuration(), 1800);
  const engine::DateTime pause = engine::Clock::Now();
  hub.Pause();
  auto scheduled = PausedHub::Lives();
  ASSERT_EQ(scheduled.size(), 1u) << "a pause reported by both callbacks schedules once";
  EXPECT_EQ(scheduled[0].Id, PausedHub::Today() * 10 + 1);
  // Two of five hearts are missing at 1800 s each, so the reminder is due after 3600 s and not
  // when the next heart arrives.
  EXPECT_EQ((scheduled[0].FireTime - pause).TotalSeconds(), 3600) << "when the hearts are really full";
  EXPECT_EQ(scheduled[0].Text, AppNotifications::kLivesText);
  EXPECT_EQ(scheduled[0].ChannelId, "vorna3");
  // Scheduling twice under one id would still leave one entry, so the size check above could miss
  // it. The log count shows that the work was done once.
  EXPECT_EQ(hub.boot.CountLog("Notifications - setup for " + std::to_string(PausedHub::Today() * 10 + 1)), 1);
  hub.Resume();

  // 1000 s into the current heart the reminder still fires when the hearts are full; the pending
  // one is moved under its own id.
  hub.boot.app.clock().Advance(engine::TimeSpan::FromSeconds(1000));
  hub.boot.app.RunFrames(2);
  const engine::DateTime secondPause = engine::Clock::Now();
  hub.Pause();
  scheduled = PausedHub::Lives();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].Id, PausedHub::Today() * 10 + 1);
  // Of the 3600 s, 1000 have gone by, which leaves 2600. The frames run in between add nothing,
  // because this clock moves only when it is advanced.
  EXPECT_EQ((scheduled[0].FireTime - secondPause).TotalSeconds(), 2600);
}

TEST(AppPauseNotifications, AtMostTwoLivesRemindersADayAndNoneWithFullHeartsOrWithoutTheOptIn) {
  // Noon local on 2026-03-14: the fixture's day. What the last run left, and what this pause does.
  const engine::DateTime morning(2026, 3, 14, 9, 0, 0, 0, engine::DateTimeKind::Local);
  const engine::DateTime evening(2026, 3, 14, 20, 0, 0, 0, engine::DateTimeKind::Local);
  constexpr int kToday = 20260314;
  struct Case {
    const char* what;
    int hearts;
    int lastId;  // 0: none stored
    engine::DateTime lastFires;
    int optedIn;
    int scheduledId;  // 0: none
    const char* log;
  };
  // The last digit of the stored id counts the day's reminders. A pending reminder keeps its id
  // and is moved, a fired first one leads to 202603142, and a fired second one ends the day's
  // quota. An id from another day does not count, so yesterday's second reminder is followed by
  // today's first.
  const std::vector<Case> cases = {
      {"first of the day", 3, 0, morning, 1, kToday * 10 + 1, "Notifications - setup for"},
      {"the first has fired", 3, kToday * 10 + 1, morning, 1, kToday * 10 + 2, "Notifications - setup for"},
      {"the first still pending", 3, kToday * 10 + 1, evening, 1, kToday * 10 + 1,
       "Notifications - setup for"},
      {"the second still pending", 3, kToday * 10 + 2, evening, 1, kToday * 10 + 2,
       "Notifications - setup for"},
      {"both have fired", 3, kToday * 10 + 2, morning, 1, 0, "Already showed 2 today"},
      {"yesterday's two", 3, 20260313 * 10 + 2, morning.AddDays(-1), 1, kToday * 10 + 1,
       "Notifications - setup for"},
      {"full hearts", 5, 0, morning, 1, 0, "User has max tickets. No need for reminder."},
      {"opted out", 3, 0, morning, 0, 0, "Notifications - Tickets - User disabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PausedHub hub(c.hearts, [&] {
      platform::Prefs::SetInt("Notifications", c.optedIn);
      // Without an earlier reminder both keys stay unset, as they are for a player who has never
      // had one.
      if (c.lastId == 0) return;
      platform::Prefs::SetInt("LastTicketNotificationId", c.lastId);
      PlayerPrefsExtension::SetDateTime("LastTicketNotificationTriggerTime", c.lastFires);
    });
    ASSERT_TRUE(hub.ok);
    hub.Pause();
    const auto scheduled = PausedHub::Lives();
    if (c.scheduledId == 0) {
      EXPECT_TRUE(scheduled.empty());
    } else {
      ASSERT_EQ(scheduled.size(), 1u);
      EXPECT_EQ(scheduled[0].Id, c.scheduledId);
      // The id must be stored as well as scheduled, because the next pause works out from it how
      // many reminders the day has had.
      EXPECT_EQ(platform::Prefs::GetInt("LastTicketNotificationId", 0), c.scheduledId);
    }
    // Three rows end with an empty schedule for different reasons, and only the log tells which
    // rule stopped the reminder.
    EXPECT_TRUE(hub.boot.app.HasLog(c.log));
  }
}

TEST_F(AppNotificationsTest, ClearOneAndClearAll) {
  AtLocal(7, 0);
  OptedIn();
  AppNotifications::InitNotifications(false);
  // At 07:00 the week holds seven mornings, today's included, and six midnights.
  ASSERT_EQ(Schedule().size(), 13u);
  AppNotifications::ClearNotification(DayId(0));
  auto left = Schedule();
  EXPECT_EQ(left.size(), 12u);
  EXPECT_FALSE(left.count(DayId(0)));
  EXPECT_TRUE(app.HasLog("Notifications - " + std::to_string(DayId(0)) + " cancelled."));
  AppNotifications::ClearAllNotifications();
  EXPECT_TRUE(Schedule().empty());
  EXPECT_TRUE(app.HasLog("Notifications - All notifications cleared!"));
}

TEST(NotificationTitles, OneTitleIsDrawnFromAListWrittenWithoutBlanks) {
  // The fixed seed makes the draws the same on every run. Sixty draws from three titles must turn
  // up each of them and nothing else.
  engine::RandomStream random(7);
  std::set<std::string> seen;
  for (int n = 0; n < 60; ++n)
    seen.insert(AppNotifications::PickTitle("[\"A one\",\"B two\",\n\"C\"]", random));
  EXPECT_EQ(seen, (std::set<std::string>{"A one", "B two", "C"}));
  // Entries are split only where the comma is followed directly by a quote or by a line break and
  // a quote. The blank in the first list prevents the split, so everything between the outer
  // quotes is one title. Text without brackets comes back as it is, and an empty entry gives an
  // empty title.
  const std::vector<std::pair<std::string, std::string>> single = {
      {"[\"A\", \"B\"]", "A\", \"B"}, {"Plain", "Plain"}, {"", ""}, {"[\"\"]", ""}, {"[\"Only\"]", "Only"}};
  for (const auto& [list, title] : single)
    EXPECT_EQ(AppNotifications::PickTitle(list, random), title) << list;
}

}  // namespace
}  // namespace game::test
