// The start-up as a player meets it: the loading screen, the boot's steps, the first scene.
#include <gtest/gtest.h>

#include "app/economy/GameValues.h"
#include "app/startup/LoginManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/Auth.h"
#include "platform/device/Attribution.h"
#include "platform/device/Notifications.h"
#include "tests/app/BootFixture.h"

namespace game {
namespace {

using platform::Prefs;
using testing_support::BootFixture;
using testing_support::Done;

TEST(AppManagerBoot, AFreshInstallShowsTheLoadingScreenAndLandsInLevelOne) {
  BootFixture boot;
  // Launch returns with the loading screen still in front, so its first state can be read here
  // before more frames run.
  ASSERT_TRUE(boot.Launch());
  // The loading screen is up at once: the bar at its start, the spinner turning, no heading-back
  // panel for a new player.
  engine::GameObject* bar = boot.Find("ProgressBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->activeInHierarchy());
  EXPECT_FLOAT_EQ(bar->GetComponent<engine::Slider>()->value(), 0.f);
  EXPECT_TRUE(boot.Shows("PACKING YOUR BAGS..."));
  EXPECT_FALSE(boot.Find("HeadingBackPanel")->activeInHierarchy());
  engine::GameObject* spinner = boot.Find("Spinner");
  const float angle = spinner->transform().localEulerZ();
  boot.app.RunFor(0.25f);
  EXPECT_NE(spinner->transform().localEulerZ(), angle) << "the spinner turns";
  EXPECT_TRUE(boot.Find("Title")->activeInHierarchy()) << "the title is switched on as the boot begins";

  ASSERT_TRUE(boot.RunUntilScene("Game"));
  // The whole series of values is compared, so a step that is skipped or out of order fails even
  // if the bar ends at 1.
  EXPECT_EQ(boot.BarValues(),
            (std::vector<std::string>{"0", "0.45", "0.65", "0.7", "0.75", "0.8", "0.85", "0.9", "1"}));
  // The steps in their order.
  const std::vector<std::string> steps = {"AppManager DoAwake",
                                          "Firebase - InitFirebase()",
                                          "Firebase - FirebaseCheckThenLoadTitleScene() - Start",
                                          "Firebase - CheckAndFixDependenciesAsync",
                                          "Firebase - Ready",
                                          "initial_version = ",
                                          "Firebase - Defaults set",
                                          "Firebase - Fetching data...",
                                          "Firebase - Fetch Complete",
                                          "SHOULD MOVE FORWARD!!!",
                                          "MissionManager - Init",
                                          "PROCCESS HEART !!!!!",
                                          "AppManager - loading scene Game"};
  // LogIndex is negative for a text that was never logged. Starting at -1 and asking for a
  // strictly greater index therefore catches a missing step as well as a misplaced one.
  int last = -1;
  for (const std::string& step : steps) {
    const int at = boot.LogIndex(step);
    EXPECT_GT(at, last) << step;
    last = at;
  }
  // The first-run and first-install records, the fetched values' event, the starting inventory.
  EXPECT_EQ(Prefs::GetInt("INSTALL_DATE", 0), engine::Clock::Now().ToYyyyMMddInt());
  EXPECT_FALSE(Prefs::GetString("AB_Test", "").empty());
  EXPECT_EQ(Prefs::GetInt("HasRemoteSettings", 0), 1);
  EXPECT_EQ(Prefs::GetString("vendor_id", ""), "vendor-1");
  // The default of -1 tells a stored 0 from a record that was never written. A level 1 player must
  // have the 0 stored.
  EXPECT_EQ(Prefs::GetInt("ZodezazUnlocked18", -1), 0);
  EXPECT_EQ(BootFixture::CountEvents("remoteConfigLoaded"), 1);
  EXPECT_EQ(platform::Analytics::UserProperty("isCustomer"), "false");
  ASSERT_TRUE(PlayerManager::instance);
  EXPECT_EQ(PlayerManager::instance->GetCoins(), GameValues::GetValue("StartingCoins"));
  // The game scene plays level 1 on the boot's economy.
  ASSERT_TRUE(GameManager::instance);
  EXPECT_TRUE(boot.app.RunUntil([&] { return boot.Shows("Level 1"); }, 5.f));
}

// A launch without both records is a first run, one without "INSTALL_DATE" a first install.
TEST(AppManagerBoot, FirstRunAndFirstInstallRecordsAreWrittenOnlyWhenMissing) {
  // The middle row has only "AB_Test" stored: the version is not recorded again, but the launch
  // still counts as a first install, so the coins are set anew.
  const struct {
    bool abTest, installDate, firstRun, firstInstall;
  } cases[] = {{false, false, true, true}, {true, false, false, true}, {true, true, false, false}};
  for (const auto& c : cases) {
    BootFixture boot;
    if (c.abTest) Prefs::SetString("AB_Test", "111");
    if (c.installDate) Prefs::SetString("INSTALL_DATE", "20200101");
    // Seven coins stand for a player's own balance. A first install replaces them with the
    // starting inventory and a later launch must leave them, so the check relies on the starting
    // amount not being 7.
    Prefs::SetInt("NumCoins", 7);
    ASSERT_TRUE(boot.Boot());
    SCOPED_TRACE(testing::Message() << c.abTest << c.installDate);
    EXPECT_EQ(boot.CountLog("initial_version = "), c.firstRun ? 1 : 0);
    // The equality works in both directions: a stored marker must survive, and where none was
    // stored the boot must not end up with that value.
    EXPECT_EQ(Prefs::GetString("AB_Test", "") == "111", c.abTest);
    EXPECT_EQ(Prefs::GetString("INSTALL_DATE", "") == "20200101", c.installDate);
    EXPECT_EQ(PlayerManager::instance->GetCoins() == 7, !c.firstInstall) << "starting inventory only once";
  }
}

// The first scene by level, the heading-back panel, and the Zodezaz Shield record.
TEST(AppManagerBoot, TheCurrentLevelChoosesTheSceneAndTheLoadingScreensPanel) {
  // The levels sit on both sides of each threshold: the panel shows from level 4, the home scene
  // comes first from level 8, and the Zodezaz record is 1 from level 18.
  const struct {
    int level;
    const char* scene;
    bool panel;
    int zodezaz;
  } cases[] = {{3, "Game", false, 0}, {4, "Game", true, 0},  {7, "Game", true, 0},
               {8, "Home", true, 0},  {17, "Home", true, 0}, {18, "Home", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    BootFixture boot;
    Prefs::SetInt("CurrentLevel", c.level);
    ASSERT_TRUE(boot.Launch());
    engine::GameObject* panel = boot.Find("HeadingBackPanel");
    EXPECT_EQ(panel->activeInHierarchy(), c.panel);
    if (c.panel) {
      AppManager& app = *AppManager::i;
      // The expected text comes from the manager's own lookup from level to background to place
      // name, so it follows changes to the names. The check for an empty name keeps a bare "..."
      // from passing.
      const std::string where = app.GetLocationInSentence(app.GetBackgroundID(c.level));
      EXPECT_FALSE(where.empty());
      EXPECT_TRUE(boot.Shows(where + "..."));
      EXPECT_TRUE(boot.Shows("HEADING BACK TO"));
    }
    ASSERT_TRUE(boot.app.RunUntil([&] { return boot.ActiveScene() == c.scene; }, 30.f));
    EXPECT_EQ(Prefs::GetInt("ZodezazUnlocked18", -1), c.zodezaz);
    if (std::string(c.scene) == "Home") {
      ASSERT_TRUE(boot.RunUntilScene("Home"));
      boot.app.RunFrames(2);
      EXPECT_TRUE(boot.Shows("LEVEL\n" + std::to_string(c.level)));
    }
  }
}

TEST(AppManagerBoot, AStoredZodezazRecordIsNeverOverwritten) {
  BootFixture boot;
  Prefs::SetInt("CurrentLevel", 20);
  // At level 20 a boot without this record would store 1, as level 18 does in the table above. A 0
  // that is still there afterwards shows that the stored record wins over the level.
  Prefs::SetInt("ZodezazUnlocked18", 0);
  ASSERT_TRUE(boot.Boot());
  EXPECT_EQ(Prefs::GetInt("ZodezazUnlocked18", -1), 0);
}

TEST(AppManagerBoot, ARemoteFetchThatNeverAnswersIsCutAfterFifteenSeconds) {
  BootFixture boot;
  // Nothing completes this task during the boot, so the fetch stays pending until the test cancels
  // it at the end.
  engine::Task<> never;
  BootServices::Current().fetchRemote = [&](engine::TimeSpan) { return never; };
  ASSERT_TRUE(boot.Launch());
  ASSERT_TRUE(boot.app.RunUntil([&] { return boot.LogIndex("STARTING TIMEOUT") >= 0; }, 5.f));
  // Time is measured from the log line, not from the launch, because the steps before the fetch
  // take time of their own. Running 14.5 s from here stays just inside the limit of 15 s.
  const float started = engine::Time::time;
  boot.app.RunFor(14.5f);
  EXPECT_EQ(boot.ActiveScene(), LoadingScene::kName) << "still waiting for the fetch";
  EXPECT_LT(boot.LogIndex("TIMEOUT SHOULD TRIGGER"), 0);
  ASSERT_TRUE(boot.RunUntilScene("Game", 10.f));
  EXPECT_GE(engine::Time::time - started, AppManager::kFetchTimeoutSeconds);
  EXPECT_GE(boot.LogIndex("TIMEOUT SHOULD TRIGGER"), 0);
  // No values were fetched on this first run: the defaults serve and no load is reported.
  EXPECT_EQ(BootFixture::CountEvents("remoteConfigLoaded"), 0);
  EXPECT_EQ(Prefs::GetInt("HasRemoteSettings", 0), 0);
  EXPECT_FALSE(AppManager::i->GetFirebaseRCStrValue("missions").empty()) << "the built-in defaults answer";
  // Ends the pending task while the app still exists, and the two frames let anything that waits
  // on it finish before the fixture goes.
  never.SetCanceled();
  boot.app.RunFrames(2);
}

TEST(AppManagerBoot, AFetchWithinTheLimitStopsTheTimeOut) {
  BootFixture boot;
  ASSERT_TRUE(boot.Boot());
  // Runs for longer than the whole limit after the boot is done, so a timer that was left running
  // would have logged its line by now.
  boot.app.RunFor(AppManager::kFetchTimeoutSeconds + 1);
  EXPECT_LT(boot.LogIndex("TIMEOUT SHOULD TRIGGER"), 0);
  EXPECT_EQ(boot.CountLog("Firebase - Fetch Complete"), 1);
}

// Each wait the boot could hang on has a limit, after which it goes on to a playable scene.
TEST(AppManagerBoot, EveryWaitOfTheBootEndsInALoadedScene) {
  // The answers that never come (ended after each case, so nothing waits on them for ever).
  engine::Task<platform::DependencyStatus> neverChecked;
  engine::Task<std::string> neverToken;
  const struct {
    const char* what;
    std::function<void()> arrange;
    LoadingScene::Parts parts;
    // The most time the boot may take to reach the game scene: the limits the row may run into,
    // added up, plus 3 s for the other steps. A broken dependency check also allows for the fetch
    // and vendor id limits. The row without a loading screen simply gets 5 s.
    float limit;
    // A log text that proves the boot took the intended way out, since reaching the game scene
    // alone would not show that the arranged failure was met.
    const char* says;
  } cases[] = {
      {"dependency check fails",
       [] {
         // This task has already failed when it is returned, so the boot meets an error at once.
         // The next row covers a check that stays silent.
         BootServices::Current().checkDependencies = [] {
           engine::Task<platform::DependencyStatus> t;
           t.SetError("no backend");
           return t;
         };
       },
       {},
       AppManager::kFetchTimeoutSeconds + AppManager::kVendorIdLimitSeconds + 3,
       "Firebase - Faultedno backend"},
      {"dependency check never answers",
       [&] { BootServices::Current().checkDependencies = [&] { return neverChecked; }; },
       {},
       AppManager::kDependencyCheckLimitSeconds + AppManager::kFetchTimeoutSeconds +
           AppManager::kVendorIdLimitSeconds + 3,
       "the dependency check did not answer"},
      {"no vendor id",
       [] { BootServices::Current().requestVendorId = [](auto) {}; },
       {},
       AppManager::kVendorIdLimitSeconds + 3,
       "no vendor id within"},
      {"no installation token",
       [&] { BootServices::Current().installationToken = [&](bool) { return neverToken; }; },
       {},
       AppManager::kTokenLimitSeconds + 3,
       "COULDN'T GET TOKEN"},
      {"no sign-in controller",
       [] {},
       {true, false},
       AppManager::kAuthSetupLimitSeconds + 3,
       "the sign-in controller was not set up"},
      {"no loading screen", [] {}, {false, true}, 5, "Firebase - No loadingSceneCode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs unanswered tasks. Those of the row before were cancelled at its end and would
    // count as finished. The lambdas capture these variables by reference, so they hand out the
    // new tasks.
    neverChecked = {};
    neverToken = {};
    BootFixture boot;
    // The services are changed after the fixture is built and before Launch starts the boot that
    // calls them.
    c.arrange();
    // A first scene of the test's own lets the loading screen be built with parts missing. The
    // parts are copied into the builder, so it does not depend on the table row.
    engine::SceneManager::RegisterScene(
        "BareFirst", [parts = c.parts](engine::Scene& s) { LoadingScene::Build(s, parts); });
    ASSERT_TRUE(boot.Launch("BareFirst"));
    EXPECT_TRUE(boot.RunUntilScene("Game", c.limit));
    EXPECT_GE(boot.LogIndex(c.says), 0);
    EXPECT_TRUE(boot.app.RunUntil([&] { return boot.Shows("Level 1"); }, 5.f)) << "the player can play";
    neverChecked.SetCanceled();
    neverToken.SetCanceled();
    boot.app.RunFrames(2);
  }
}

// The event says fetched values were activated; a failed activation sends none.
TEST(AppManagerBoot, AFailedActivationIsNotReportedAsALoad) {
  BootFixture boot;
  // The state that an earlier launch with a successful load leaves behind.
  Prefs::SetInt("HasRemoteSettings", 1);
  BootServices::Current().activateRemote = [] {
    engine::Task<bool> t;
    t.SetError("disk full");
    return t;
  };
  ASSERT_TRUE(boot.Boot());
  EXPECT_GE(boot.LogIndex("FETCH IS FAULTED"), 0);
  EXPECT_EQ(BootFixture::CountEvents("remoteConfigLoaded"), 0);
  // A failed activation still ends the fetch step, so the boot can go on; only the event is held
  // back.
  EXPECT_TRUE(AppManager::i->firebaseRemoteConfigFetched);
}

TEST(AppManagerBoot, ASecondControllerRunsItsCreationStepsAndRemovesItselfAtOnce) {
  BootFixture boot;
  ASSERT_TRUE(boot.Launch());
  boot.app.RunFrames(3);
  engine::Ref<AppManager> first = AppManager::i;
  ASSERT_TRUE(first);
  // Counted before the copy is made, so that at least one more line afterwards shows that the
  // creation steps ran for the copy too.
  const int attributionInits = boot.CountLog("AppsFlyer") + boot.CountLog("FB - initialised");
  engine::GameObject* copy = engine::CreateObject("AppManager", nullptr);
  // The reference is taken before the component is added, because the object is gone when
  // AddComponent returns. From then on the raw pointer must not be used, while the reference turns
  // false.
  engine::Ref<engine::GameObject> copyRef(copy);
  copy->AddComponent<AppManager>();
  EXPECT_FALSE(copyRef) << "removed within its creation";
  EXPECT_GT(boot.CountLog("FB - initialised"), 0);
  EXPECT_GE(boot.CountLog("AppsFlyer") + boot.CountLog("FB - initialised"), attributionInits + 1);
  // The copy counts itself as the second controller, while the one that stays keeps its own count
  // of 1.
  EXPECT_GE(boot.LogIndex("awake count 2"), 0);
  EXPECT_TRUE(first);
  EXPECT_EQ(AppManager::i->awakeCount, 1) << "the first controller is still the one";
  ASSERT_TRUE(boot.RunUntilScene("Game"));
  // These lines appear once in the whole run: creating the copy must not start a second boot.
  EXPECT_EQ(boot.CountLog("AppManager DoAwake"), 1);
  EXPECT_EQ(boot.CountLog("Firebase - FirebaseCheckThenLoadTitleScene() - Start"), 1);
  EXPECT_EQ(boot.CountLog("AppManager - loading scene Game"), 1);
}

TEST(AppManagerBoot, AUserLeftFromAReinstallIsSignedOutBeforeThePlayerDataReadsTheCloud) {
  BootFixture boot;
  bool signedIn = false;
  // Signing in through the backend before the boot leaves a signed-in user beside preferences that
  // hold no install record.
  platform::Auth::DefaultInstance()
      .SignInWithEmailAndPasswordAsync("left@example.com", "secret-1")
      .ContinueWithOnMainThread(
          [&](const engine::Task<platform::AuthUser>& t) { signedIn = t.IsCompletedSuccessfully(); });
  ASSERT_TRUE(boot.app.RunUntilRealtime([&] { return signedIn; }));
  ASSERT_TRUE(boot.Boot());
  EXPECT_FALSE(platform::Auth::DefaultInstance().CurrentUser());
  EXPECT_LT(boot.LogIndex("Detecting user info still on reinstall, signing out"),
            boot.LogIndex("PlayerData - Not logged in."));
}

TEST(AppManagerBoot, VersionTextsArePaddedToThreeDigitsAPart) {
  // Each part is filled with zeros to three digits, so "1.2.3" gives 001, 002 and 003. Only the
  // first three parts count, and a longer part is kept whole: 2345 makes the last text ten digits
  // long instead of nine.
  const std::pair<const char*, const char*> cases[] = {{"1.2.3", "001002003"},
                                                       {"10.20.300", "010020300"},
                                                       {"1.2.3.4", "001002003"},
                                                       {"1.2345.6", "0012345006"}};
  for (const auto& [version, text] : cases)
    EXPECT_EQ(AppManager::InitialVersionText(version), text) << version;
}

TEST(AppManager, TheRemindersOfAPlayerWhoSwitchedThemOnAreSetUpAtEveryStart) {
  for (const bool optedIn : {false, true}) {
    SCOPED_TRACE(optedIn ? "switched on" : "switched off");
    BootFixture boot;
    // The prompt counts as already shown in both runs, so the player's choice is the only
    // difference between them.
    platform::Prefs::SetInt("NotificationsPromptShown", 1);
    platform::Prefs::SetInt("Notifications", optedIn ? 1 : 0);
    ASSERT_TRUE(boot.Boot());
    // One comparison covers both directions: reminders must exist after opting in and must be
    // absent otherwise.
    EXPECT_EQ(platform::Notifications::Scheduled().empty(), !optedIn);
  }
}

// The boot sets the analytics user properties once, with the analytics services' own steps.
TEST(AppManagerBoot, TheBootSetsTheUserPropertiesThroughTheAnalyticsServices) {
  BootFixture boot;
  ASSERT_TRUE(boot.Boot());
  EXPECT_EQ(platform::Analytics::UserProperty("login_id"), "not_logged_in");
  // The expected id is read from the attribution service, so no fixed value is written here.
  EXPECT_EQ(platform::Analytics::UserProperty("appsflyerid"), platform::Attribution::GetAttributionId());
  EXPECT_EQ(platform::Analytics::UserProperty("vendor_id"), "vendor-1");
  EXPECT_DOUBLE_EQ(platform::Analytics::SessionTimeoutDuration(), 1800);
  int last = -1;
  for (const char* step :
       {"Firebase - Ready", "Firebase - DependencyStatus.Available", "Firebase - Set user properties - Start",
        "Preprocessor - AppManager - IS Store build", "Firebase - User Props Set",
        "Firebase - vendor_id stored: vendor-1", "Firebase - 3", "SHOULD MOVE FORWARD!!!"}) {
    const int at = boot.LogIndex(step);
    EXPECT_GT(at, last) << step;
    // Keeps the furthest index reached. If a step is missing, its index is negative, and storing
    // that would let the next step pass wherever it stood in the log.
    last = std::max(last, at);
  }
  EXPECT_EQ(boot.CountLog("Firebase - Set user properties - Start"), 1) << "once per launch";
}

}  // namespace
}  // namespace game
