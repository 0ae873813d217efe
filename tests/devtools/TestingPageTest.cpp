/*
 * Works the developers' testing page by the labels on screen and checks what its controls leave
 * behind: stored settings, popups, rows in the value-watch window and a request to quit. The
 * shared set-up makes the economy and then the debug manager, but leaves the page closed, so that
 * a test can store settings before opening it. The tests of daily challenge data skip the page and
 * call its static functions directly, comparing the save before and after. Derived fixtures change
 * the starting point, either by replacing the set-up or by giving the app another clock.
 */
#include "devtools/PageTest.h"

#include <gtest/gtest.h>

#include "app/economy/PlayerData.h"
#include "app/economy/PlayerManager.h"
#include "app/services/AppAnalytics.h"
#include "daily/calendar/DailyManager.h"
#include "daily/calendar/MonthNames.h"
#include "devtools/DebugManager.h"
#include "devtools/DebugWindow.h"
#include "devtools/controls/Widget_TextBlock.h"
#include "devtools/pages/PageManager.h"
#include "devtools/widgets/WidgetManager.h"
#include "devtools/widgets/Widget_Row.h"
#include "engine/core/Application.h"
#include "engine/ui/Screen.h"
#include "platform/settings/SettingsStore.h"
#include "tests/devtools/DevToolsFixture.h"

using namespace game;

namespace {

// Titles without their fold mark: the page adds +++ to a closed tab and --- to an open one.
const char* const kTabs[] = {"Chapter Rewards", "Cloud Data",   "Daily Challenges",
                             "Debugging",       "Debug Window", "Player Stats"};

struct TestingPage : ::testing::Test {
  // The app is built together with the fixture, before SetUp runs, so an option such as the clock
  // has to come in through the constructor.
  explicit TestingPage(vtest::TestAppOptions options = {}) : f(options) {}
  vtest::DevToolsFixture f;
  DebugManager* dm = nullptr;
  void SetUp() override {
    AppAnalytics::firebaseReady = true;
    engine::GameObject* economy = engine::CreateObject("PlayerManager", nullptr);
    // The economy has to outlive the scene loads that follow, since the page reads the player from
    // it.
    engine::DontDestroyOnLoad(economy);
    economy->AddComponent<PlayerManager>()->UsePlayerData(std::make_shared<PlayerData>(false));
    dm = DebugManager::Create();
  }
  // A failed assertion here ends only this helper; the test that called it goes on.
  void Open() {
    dm->OpenTestPage();
    ASSERT_TRUE(f.app.RunUntil([&] { return f.Shows("New Testing"); }));
    f.app.RunFrames(2);
  }
  // The folding tab's button, found by its label.
  void TapTab(const std::string& label) {
    // The label must match exactly, fold mark included, so the same tab is "Debugging +++" to open
    // it and "Debugging ---" to close it. The tap goes to the parent, which is the button that
    // holds the text.
    for (auto* go : f.AllObjects())
      if (auto* text = go->GetComponent<engine::Text>();
          text && text->text() == label && go->activeInHierarchy()) {
        f.app.Tap(go->parent());
        f.app.RunFrames(1);
        return;
      }
    ADD_FAILURE() << "no tab " << label;
  }
  // The button that ends the row whose text is `row`.
  engine::Button* RowButton(const std::string& row) {
    // Climbs from the text to its row and returns the first button below that. A matching text
    // outside a row is passed over, and null comes back, with a failure recorded, when nothing
    // fits.
    for (auto* go : f.AllObjects())
      if (auto* text = go->GetComponent<engine::Text>();
          text && text->text() == row && go->activeInHierarchy())
        if (auto* line = go->GetComponentInParent<Widget_Row>())
          for (auto* b : line->gameObject()->GetComponentsInChildren<engine::Button>()) return b;
    ADD_FAILURE() << "no row " << row;
    return nullptr;
  }
  // Reads the watch window without creating it, so an empty list can also mean that no window
  // exists yet. Removed rows that still hang in the list are left out.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    if (!DebugWindow::i) return out;
    engine::Transform& list = DebugWindow::i->Content->transform();
    for (int n = 0; n < list.childCount(); ++n)
      if (list.GetChild(n)->gameObject()->IsAlive())
        out.push_back(list.GetChild(n)->gameObject()->GetComponent<Widget_TextBlock>()->Tx->text());
    return out;
  }
};

TEST_F(TestingPage, SixTabsStartClosedAndFoldOpenInTheButtonStyle) {
  Open();
  for (const char* tab : kTabs) EXPECT_TRUE(f.Shows(std::string(tab) + " +++")) << tab;
  EXPECT_FALSE(f.Shows("Trigger a crash NOW"));
  TapTab("Debugging +++");
  EXPECT_TRUE(f.Shows("Debugging ---"));
  EXPECT_TRUE(f.Shows("Trigger a crash NOW"));
  EXPECT_TRUE(f.Shows("Debug Logger (will force quit):"));
  // This label belongs to the Cloud Data tab, which must stay closed when another one opens.
  EXPECT_FALSE(f.Shows("Track cloud save variables:"));
  // The label is looked up anew because its text changed with the fold.
  engine::GameObject* label = nullptr;
  for (auto* go : f.AllObjects())
    if (auto* t = go->GetComponent<engine::Text>(); t && t->text() == "Debugging ---") label = go;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->parent()->GetComponent<engine::Image>()->sprite(),
            WidgetManager::i->CurrentTheme->ButtonImage);
  TapTab("Debugging ---");
  EXPECT_FALSE(f.Shows("Trigger a crash NOW"));
}

TEST_F(TestingPage, TheCrashButtonShowsTheErrorAndTheLoggerSwitchQuits) {
  Open();
  TapTab("Debugging +++");
  f.app.Tap(RowButton("Trigger a crash NOW")->gameObject());
  f.app.Step();
  EXPECT_TRUE(f.Shows("This is a test error. You should see the debug logger if it is enabled."));
  EXPECT_NE(dm->fullErrorLog.find("This is a test error."), std::string::npos);
  // The error window is closed before the test goes on to the page beneath it.
  f.TapNamed("Close");
  f.app.Step();

  // Checked before the switch is touched, so that the request to quit found later can only come
  // from the switch and not from the crash button.
  EXPECT_FALSE(engine::Application::quitRequested);
  // The switch is the child named Toggle beside the label, under the same parent.
  engine::GameObject* toggle = nullptr;
  for (auto* go : f.AllObjects())
    if (auto* t = go->GetComponent<engine::Text>(); t && t->text() == "Debug Logger (will force quit):")
      toggle = go->parent()->transform().Find("Toggle")->gameObject();
  ASSERT_NE(toggle, nullptr);
  f.app.Tap(toggle);
  // The setting has to be stored by the time the app quits, and 1 is the value that IsDebugModeOn
  // accepts as on.
  EXPECT_EQ(platform::Prefs::GetInt("Db_IsEnabled", 0), 1);
  EXPECT_TRUE(engine::Application::quitRequested);
}

TEST_F(TestingPage, ChapterRewardAndTrackersAsThePlayerSeesThem) {
  platform::Prefs::SetInt("LastProgressRewardClaimed", 5);
  Open();
  TapTab("Chapter Rewards +++");
  EXPECT_TRUE(f.Shows("Last Reward Claimed: 5"));
  f.app.Tap(RowButton("Clear last reward")->gameObject());
  EXPECT_TRUE(f.Shows("Last Reward Claimed: 0"));
  // The fallback of -1 tells a stored 0 from a key that was deleted.
  EXPECT_EQ(platform::Prefs::GetInt("LastProgressRewardClaimed", -1), 0);

  TapTab("Player Stats +++");
  EXPECT_TRUE(f.Shows("Coins: " + std::to_string(PlayerManager::instance->Test_GetCoinsNoBoost())));
  f.app.Tap(RowButton("Track Everything")->gameObject());
  f.DismissAlert("You are now tracking all player stats");
  // The second tap must not add rows: a title already tracked keeps its row, so two stay two and
  // do not become four.
  f.app.Tap(RowButton("Track Everything")->gameObject());
  f.DismissAlert("You are now tracking all player stats");
  ASSERT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Rows()[0].rfind("PlayerManager:Coins: ", 0), 0u);
  // The title itself ends with a colon and a space, and the window puts its own after it, hence
  // the doubled colon.
  EXPECT_EQ(Rows()[1].rfind("PlayerData:CurLevel: : ", 0), 0u);

  // The cloud-vars switch starts its row at once.
  TapTab("Cloud Data +++");
  engine::GameObject* toggle = nullptr;
  for (auto* go : f.AllObjects())
    if (auto* t = go->GetComponent<engine::Text>(); t && t->text() == "Track cloud save variables:")
      toggle = go->parent()->transform().Find("Toggle")->gameObject();
  ASSERT_NE(toggle, nullptr);
  f.app.Tap(toggle);
  EXPECT_EQ(platform::Prefs::GetInt(PageTest::PlayerPrefKeys::CloudSaveVars, 0), 1);
  // Rows stand in the order they were added, so the new one is third.
  ASSERT_EQ(Rows().size(), 3u);
  EXPECT_EQ(Rows()[2].rfind("Cloud Vars: ", 0), 0u);
}

// Opened first, as a developer does with --scene DevTools: no boot made the economy, yet the
// page shows the stored player, and the value-watch rows leave the header in sight.
struct DevToolsScene : TestingPage {
  // The base set-up is not called, so dm stays null and Open cannot be used; the test loads the
  // DevTools scene instead. The player's values are stored first, for the page to find.
  void SetUp() override {
    AppAnalytics::firebaseReady = true;
    platform::Prefs::SetInt("NumCoins", 750);
    platform::Prefs::SetInt("CurrentLevel", 33);
    platform::Prefs::SetString("INSTALL_DATE", "20260101");
  }
};

TEST_F(DevToolsScene, ShowsTheStoredPlayerAndKeepsTheHeaderClearOfTheWatchRows) {
  ASSERT_TRUE(f.app.LoadScene("DevTools"));
  ASSERT_TRUE(f.app.RunUntil([&] { return f.Shows("New Testing"); }));
  f.app.RunFrames(2);
  TapTab("Player Stats +++");
  EXPECT_TRUE(f.Shows("Coins: 750"));
  EXPECT_TRUE(f.Shows("Current Level: 33"));
  f.app.Tap(RowButton("Track Everything")->gameObject());
  f.DismissAlert("You are now tracking all player stats");
  f.app.RunFrames(2);
  ASSERT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Rows()[0].rfind("PlayerManager:Coins: 750", 0), 0u) << Rows()[0];
  // The rows start under the page's header (the top 240 of the screen) and its back button.
  const engine::Rect rows = DebugWindow::i->ContentContainer->transform().worldRect();
  // World y grows upwards, so the upper edge of the rows must stay at or below 1680 of 1920, which
  // is seven eighths of the screen height.
  EXPECT_LE(rows.yMax(), static_cast<float>(engine::Screen::height) * (1920.f - 240.f) / 1920.f);
}

TEST(TestingPageStart, StoredTrackersStartThreeSecondsAfterTheDebugManager) {
  vtest::DevToolsFixture f;
  // Stored before the manager is created, because no page is opened here that could switch the
  // tracker on.
  platform::Prefs::SetInt(PageTest::PlayerPrefKeys::CloudSaveVars, 1);
  DebugManager::Create();
  f.app.RunFor(2.5f);
  EXPECT_FALSE(DebugWindow::i);
  // The first check falls at 2.5 seconds, half a second early, and this brings the time to 3.5,
  // half a second past the start.
  f.app.RunFor(1.f);
  ASSERT_TRUE(DebugWindow::i);
  EXPECT_TRUE(f.Shows("Cloud Vars: "));
}

struct DailyEdits : TestingPage {
  // The local date is 14 March 2026 (the harness's clock).
  int Total(const SaveMonth& save, const std::string& month) {
    for (const auto& m : save.DailyMonths)
      if (m.ChallengeMonth == month) return m.TotalKeys;
    // Tells a month without a record from one whose record holds 0 keys.
    return -1;
  }
};

TEST_F(DailyEdits, TheCurrentMonthIsClearedAndSetToFourDaysDone) {
  const std::string march = MonthNames::Title(2026, 3);
  EXPECT_EQ(PageTest::CurrentMonthName(), march);
  // Clearing a month without a record leaves the save as it was, with the popup.
  SaveMonth before = DailyManager::Test_GetDailySaveData();
  PageTest::ClearLatestMonth(true);
  EXPECT_EQ(DailyManager::Test_GetDailySaveData().DailyMonths.size(), before.DailyMonths.size());
  EXPECT_TRUE(f.app.HasLog("Popup - Daily Challenges cleared: March 2026 has been cleared"));

  SaveMonth save;
  // This refers to the record inside save, so the days added below are part of save when it is
  // stored.
  DailyMonth& month = save.GetMonth(march);
  // Six days go in and four are expected afterwards, so the call must replace the days already
  // there and not add to them.
  for (int day = 1; day <= 6; ++day)
    DailyManager::TEST_AddKeysToDailyChallenge(DailyDay(day, 3, 0, true), month);
  DailyManager::Test_SaveDailyData(save);
  PageTest::SetLatestMonthToFourComplete();
  SaveMonth after = DailyManager::Test_GetDailySaveData();
  const DailyMonth* done = after.FindMonth(march);
  ASSERT_NE(done, nullptr);
  ASSERT_EQ(done->DailyChallenges.size(), 4u);
  // Four days of 4 keys each.
  EXPECT_EQ(done->TotalKeys, 16);
  for (const auto& day : done->DailyChallenges) {
    EXPECT_EQ(day.KeysEarned, 4);
    EXPECT_EQ(day.NumTries, 1);
    EXPECT_TRUE(day.Unlocked);
  }
}

TEST_F(DailyEdits, AllPreviousMonthsAreCompletedFromAugust2022AndNeverTheCurrentOne) {
  PageTest::CompleteAllPreviousMonths();
  SaveMonth save = DailyManager::Test_GetDailySaveData();
  // August 2022 to February 2026: 43 months.
  EXPECT_EQ(save.DailyMonths.size(), 43u);
  EXPECT_EQ(Total(save, MonthNames::Title(2022, 8)), 31 * 4);
  // 2024 is a leap year, so its February counts 29 days and 116 keys.
  EXPECT_EQ(Total(save, MonthNames::Title(2024, 2)), 29 * 4);
  EXPECT_EQ(Total(save, MonthNames::Title(2022, 7)), -1);
  EXPECT_EQ(Total(save, MonthNames::Title(2026, 3)), -1);
  // A second run must change nothing: December 2025 stays at 124 keys and does not double to 248.
  PageTest::CompleteAllPreviousMonths();
  SaveMonth twice = DailyManager::Test_GetDailySaveData();
  EXPECT_EQ(twice.DailyMonths.size(), 43u);
  EXPECT_EQ(Total(twice, MonthNames::Title(2025, 12)), 31 * 4);
}

struct EarlyDevice : TestingPage {
  // Static because the base constructor needs the options before this object exists.
  static vtest::TestAppOptions Options() {
    vtest::TestAppOptions o;
    // May 2021 lies before the first month that gets completed, so there is no month to fill.
    o.utcNow = engine::DateTime(2021, 5, 2, 10, 0, 0, 0, engine::DateTimeKind::Utc);
    return o;
  }
  EarlyDevice() : TestingPage(Options()) {}
};

TEST_F(EarlyDevice, ADeviceDateBeforeAugust2022CompletesNothing) {
  PageTest::CompleteAllPreviousMonths();
  EXPECT_TRUE(DailyManager::Test_GetDailySaveData().DailyMonths.empty());
  // The popup appears even though no month was completed.
  EXPECT_TRUE(f.app.HasLog("Popup - All Previous Months Complete"));
}

}  // namespace
