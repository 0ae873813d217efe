/*
 * Drives the debug manager in a headless app and checks what a player would see. Most tests log an
 * error, step the app so that its window can appear, then count the open windows, read their texts
 * and compare them with fullErrorLog, the text the manager gathers. The manager is created after
 * the fixture, and only errors logged from then on are kept. The mail tests follow a report
 * further, from the Email button to the link handed to the launcher, or build the link directly.
 */
#include "devtools/DebugManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/economy/PlayerManager.h"
#include "app/services/AppAnalytics.h"
#include "devtools/ErrorLogger.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Templates.h"
#include "platform/backend/Analytics.h"
#include "platform/device/UrlOpener.h"
#include "platform/http/ServiceConfig.h"
#include "platform/settings/SettingsStore.h"
#include "tests/devtools/DevToolsFixture.h"

using game::DebugManager;

namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened, which lets a caller poll with it.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The wait before the throw makes the exception come out when the routine is resumed in a later
// frame, not inside the StartCoroutine call.
struct Thrower : engine::Behaviour {
  engine::Routine Throw() {
    co_await engine::NextFrame{};
    throw std::runtime_error("the suitcase is empty");
  }
};

TEST(DebugManager, AnErrorOpensAWindowWithItsTextAndItsReportMail) {
  vtest::DevToolsFixture f;
  platform::ServiceConfig::Set({{"support", {{"mail", "help@vorna.example"}}}});
  // Logged too early on purpose: the last check of this test looks for it in the full log and must
  // not find it.
  engine::Debug::LogError("logged before the manager");
  DebugManager* dm = DebugManager::Create();
  ASSERT_NE(dm, nullptr);
  EXPECT_EQ(f.CountActive("ErrorLogWindow"), 0);

  // Warnings, plain lines and the Bluetooth noise are neither shown nor kept.
  engine::Debug::Log("just a line");
  engine::Debug::LogWarning("careful");
  // This has the same error level as the lines that do open windows, so it is the text that keeps
  // it out.
  engine::Debug::LogError("no bluetooth_name here");
  f.app.Step();
  EXPECT_EQ(f.CountActive("ErrorLogWindow"), 0);
  EXPECT_EQ(dm->fullErrorLog, "");

  // Message and stack are given apart. The window joins them with a blank line, and the full log
  // adds another blank line after the entry.
  engine::Debug::Write(engine::LogType::Error, "Level 12 did not load", "at LevelHandler::Load");
  f.app.Step();
  EXPECT_EQ(f.CountActive("ErrorLogWindow"), 1);
  EXPECT_TRUE(f.Shows("Level 12 did not load\n\nat LevelHandler::Load"));
  EXPECT_TRUE(f.Shows("Email"));
  EXPECT_EQ(dm->fullErrorLog, "Level 12 did not load\n\nat LevelHandler::Load\n\n");

  fs::path record = fs::path(f.app.dataDir()) / "mail.txt";
  ::setenv("RECORD_ARGS_FILE", record.c_str(), 1);
  // The launcher is swapped for a program that writes what it is given to the file above, so the
  // link can be read back and no mail program opens.
  platform::UrlOpener::SetLauncher(RECORD_ARGS_PATH);
  f.TapNamed("Email");
  ASSERT_TRUE(f.app.RunUntilRealtime([&] { return fs::exists(record) && !ReadFile(record).empty(); }));
  // The launched program writes on its own time, so the file can be non-empty before the whole
  // link is in it.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::string link = ReadFile(record);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the link begins with this text. In it %20 is a space and %5B an opening bracket.
  EXPECT_EQ(link.rfind("mailto:help@vorna.example?subject=Vorna%203%20%5Bv%20", 0), 0u) << link;
  EXPECT_NE(link.find("&body=Enter%20your%20message%20here%3A%0A%0ALevel%2012%20did%20not%20load"),
            std::string::npos);
  // A player who never signed in has no database id; no pseudo id was stored.
  EXPECT_NE(link.find("User%20Pseudo%20ID%3A%20Not%20Set%0A"), std::string::npos);
  // Line breaks inside the link are %0A, so the raw one at the end of this pattern shows that
  // nothing follows the id.
  EXPECT_NE(link.find("Database%20ID%3A%20N%2FA%0A%0A\n"), std::string::npos);
  // The launcher is set through a static call and would otherwise stay swapped for later tests in
  // the same process.
  platform::UrlOpener::SetLauncher("xdg-open");

  // Two windows pile up; Close removes the top one only.
  engine::Debug::LogError("second");
  f.app.Step();
  EXPECT_EQ(f.CountActive("ErrorLogWindow"), 2);
  f.TapNamed("Close");
  f.app.Step();
  EXPECT_EQ(f.CountActive("ErrorLogWindow"), 1);
  EXPECT_TRUE(f.Shows("Level 12 did not load"));
  EXPECT_FALSE(f.Shows("second"));
  EXPECT_EQ(dm->fullErrorLog.find("logged before"), std::string::npos);
}

TEST(DebugManager, AnExceptionNothingCaughtReachesTheWindowAndTheLog) {
  vtest::DevToolsFixture f;
  DebugManager* dm = DebugManager::Create();
  auto* thrower = engine::CreateObject("Thrower", nullptr)->AddComponent<Thrower>();
  thrower->StartCoroutine(thrower->Throw());
  f.app.RunFrames(3);
  EXPECT_EQ(f.CountActive("ErrorLogWindow"), 1);
  EXPECT_TRUE(f.Shows("the suitcase is empty"));
  EXPECT_NE(dm->fullErrorLog.find("the suitcase is empty"), std::string::npos);
}

TEST(DebugManager, ASecondCopyRemovesItselfAndLeavesTheFirstUntouched) {
  vtest::DevToolsFixture f;
  DebugManager* first = DebugManager::Create();
  engine::Debug::LogError("kept");
  f.app.Step();
  // Instantiating the template goes around Create, which is how a second copy can come about.
  engine::Instantiate(DebugManager::kTemplate);
  f.app.Step();
  EXPECT_EQ(DebugManager::i.get(), first);
  EXPECT_EQ(f.CountActive(DebugManager::kTemplate), 1);
  // An entry is the message, a blank line, the stack and a blank line. The stack is empty here, so
  // both pairs of line breaks stand together.
  EXPECT_EQ(first->fullErrorLog, "kept\n\n\n\n");
  // Still one hook: one error, one window more.
  engine::Debug::LogError("again");
  f.app.Step();
  EXPECT_EQ(f.CountActive("ErrorLogWindow"), 2);
  // Across scene loads it stays, and a disable and enable keeps its hook.
  ASSERT_TRUE(f.app.LoadScene("Under"));
  ASSERT_TRUE(DebugManager::i);
  first->SetEnabled(false);
  first->SetEnabled(true);
  engine::Debug::LogError("after the load");
  f.app.Step();
  EXPECT_TRUE(f.Shows("after the load"));
}

TEST(DebugManager, AnErrorEveryFrameNeverFloodsTheScreenOrTheMemory) {
  vtest::DevToolsFixture f;
  DebugManager* dm = DebugManager::Create();
  // 400 entries of just over 4000 characters come to about 1.6 million, all sent to one manager.
  const std::string big(4000, 'x');
  for (int n = 0; n < 400; ++n) {
    engine::Debug::LogError("frame " + std::to_string(n) + " " + big);
    f.app.Step();
  }
  EXPECT_EQ(f.CountActive("ErrorLogWindow"), DebugManager::kMaxOpenWindows);
  EXPECT_LE(dm->fullErrorLog.size(), DebugManager::kMaxFullLogBytes);
  // The newest entries are the ones kept, each whole.
  EXPECT_NE(dm->fullErrorLog.find("frame 399 "), std::string::npos);
  // Apart from its opening words an entry is a run of x, so a log that starts with these words was
  // trimmed between two entries and not inside one.
  EXPECT_EQ(dm->fullErrorLog.rfind("frame ", 0), 0u);
  // Closing a window makes room for the next error.
  f.TapNamed("Close");
  f.app.Step();
  engine::Debug::LogError("one more");
  f.app.Step();
  EXPECT_TRUE(f.Shows("one more"));
}

TEST(DebugManager, ALongReportIsCutSoTheMailStillOpens) {
  vtest::DevToolsFixture f;
  platform::ServiceConfig::Set({{"support", {{"mail", "help@vorna.example"}}}});
  platform::Prefs::SetString("user_pseudo_id", "pseudo-7");
  for (size_t size : {size_t{10}, size_t{2000}, size_t{50000}}) {
    std::string details(size, 'a');
    std::string link = game::ErrorLogger::ReportMailLink(details);
    EXPECT_TRUE(platform::UrlOpener::IsAllowed(link)) << size;
    EXPECT_NE(link.find("User%20Pseudo%20ID%3A%20pseudo-7"), std::string::npos) << size;
    EXPECT_NE(link.find("Database%20ID%3A%20N%2FA"), std::string::npos) << size;
    // The marker is [...] in encoded form. It is expected for 50000 and not for 10 or 2000; 4000
    // only separates these sizes and is not itself tested as the limit.
    EXPECT_EQ(link.find("%5B...%5D") != std::string::npos, size > 4000) << size;
  }
}

TEST(DebugManager, LogSendsTheMessageToAnalyticsAndShowsIt) {
  vtest::DevToolsFixture f;
  game::AppAnalytics::firebaseReady = true;
  // The event carries the inventory, which the economy keeps.
  engine::CreateObject("PlayerManager", nullptr)->AddComponent<game::PlayerManager>();
  DebugManager::Create()->Log("hearts went negative", true);
  EXPECT_TRUE(f.app.HasLog("Debug Logger: \nhearts went negative"));
  // Reading a parameter as a string throws if it holds another type, so the name is compared
  // before the value is read.
  bool sent = false;
  for (const auto& record : platform::Analytics::Recorded())
    if (record.name == "DebugManager")
      for (const auto& p : record.parameters)
        if (p.name == "message" && std::get<std::string>(p.value) == "hearts went negative") sent = true;
  EXPECT_TRUE(sent);
  f.app.Step();
  EXPECT_TRUE(f.Shows("hearts went negative"));
  // Log adds no stack part, so a single pair of line breaks ends the entry, where LogError leaves
  // two.
  EXPECT_EQ(DebugManager::i->fullErrorLog, "hearts went negative\n\n");
  // The plain log line itself is not kept as an error.
  EXPECT_EQ(f.CountActive("ErrorLogWindow"), 1);
  DebugManager::i->ShowFullLog();
  f.app.Step();
  EXPECT_EQ(f.CountActive("ErrorLogWindow"), 2);
}

// The values 2 and -1 show that the switch compares with 1 and does not take every non-zero number
// as on.
TEST(DebugManager, TheSwitchIsOnOnlyAtOne) {
  vtest::DevToolsFixture f;
  for (auto [value, on] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
    platform::Prefs::SetInt("Db_IsEnabled", value);
    EXPECT_EQ(DebugManager::IsDebugModeOn(), on) << value;
  }
  platform::Prefs::DeleteKey("Db_IsEnabled");
  EXPECT_FALSE(DebugManager::IsDebugModeOn());
}

}  // namespace
