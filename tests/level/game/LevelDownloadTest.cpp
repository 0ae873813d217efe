// A level downloaded from vorna-server as the calendar and the test screen do it: run on a
// scene component, answered "success" or "failed", with the wait notice and the alerts the
// player sees, after which the player goes on.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/extensions/CoroutineWithData.h"
#include "app/popups/PopupCode.h"
#include "app/popups/PopupService.h"
#include "app/startup/SceneLoader.h"
#include "app/ui/UiKit.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "level/game/LevelDownload.h"
#include "platform/http/ServiceConfig.h"
#include "server/ContentServer.h"
#include "tests/level/GameSceneFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing_support::GameSceneFixture;

// The scene component the download runs on.
class Caller : public engine::Behaviour {};

// A port that takes connections and never answers them; closing it resets them.
class SilentServer {
 public:
  // Port 0 in the zeroed address lets the system pick a free port, which getsockname reads back.
  // Nothing ever calls accept: the system itself completes connections up to the backlog of 8, so
  // a client connects and sends its request but waits for an answer in vain.
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "no silent port";
    }
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { Close(); }
  // The waiting connections are reset: their requests fail as having no connection.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the socket as closed, so the destructor after an explicit Close does not close a
    // descriptor number that may belong to something else by then.
    fd_ = -1;
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The calendar's place in the game: a scene with a back button, over a vorna-server whose
// content is the shipped one plus the broken levels a server may send.
class DownloadScreen {
 public:
  // The order matters: the content is on disk before the server starts, the hosts are set once the
  // server has an address, and the scene is registered before it is loaded. A test that wants
  // another server calls PointAt after this constructor, which would otherwise overwrite its
  // choice.
  DownloadScreen() {
    const fs::path root = fs::path(scene.app.dataDir()) / "server";
    fs::create_directories(root / "levels");
    fs::copy(fs::path(VORNA_ASSETS_DIR) / "server", root,
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    // Written after the copy, so these bodies stand even if the shipped content has a level of the
    // same number.
    Write(root / "levels" / "4242.json", "<html><body>502 Bad Gateway</body></html>");
    Write(root / "levels" / "4343.json", "");
    // Well-formed JSON with five rows of three boxes: it can be turned down only for what it
    // describes, not for its syntax.
    Write(root / "levels" / "4444.json",
          R"({"levelId":4444,"deckOverride":["A"],"rowDefinition":[{"spaceCount":3},{"spaceCount":3},)"
          R"({"spaceCount":3},{"spaceCount":3},{"spaceCount":3}]})");
    server::ServerConfig config;
    // With no fixed port, tests do not compete for one; the address is therefore asked of the
    // server after Start.
    config.port = 0;
    config.contentDir = root.string();
    config.dataDir = (root / "data").string();
    config.log = [](const std::string&) {};
    server_ = std::make_unique<server::ContentServer>(config);
    EXPECT_TRUE(server_->Start());
    PointAt(server_->BaseUrl());
    // The builder runs inside LoadScene below, so back and caller are set only from then on. It
    // keeps this object's address, which means a DownloadScreen must stay where it was built.
    engine::SceneManager::RegisterScene("Calendar", [this](engine::Scene&) {
      engine::GameObject* canvas = engine::CreateObject("Canvas");
      canvas->AddComponent<engine::Canvas>();
      back = UiKit::MakeButton("Back", canvas, {540, 200}, {400, 140}, UiKit::ButtonKind::Secondary, "BACK");
      back->onClick.AddListener([this] { ++backTaps; });
      caller = canvas->AddComponent<Caller>();
    });
    EXPECT_TRUE(scene.app.LoadScene("Calendar"));
  }

  // Works on a copy of the current settings and replaces two hosts, so the other entries survive.
  // Both get the same base, whichever of them a download asks.
  static void PointAt(const std::string& base) {
    auto config = platform::ServiceConfig::Get();
    config["hosts"]["levelServer"] = base;
    config["hosts"]["levelAuthoring"] = base;
    platform::ServiceConfig::Set(config);
  }
  static void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  // The title of the popup on screen, or "" when none is up.
  static std::string Showing() {
    engine::GameObject* popup = PopupService::shownPopup();
    // Each step may be missing: no popup, a popup without this component, or one without a title.
    // All of them read as "".
    const PopupCode* code = popup ? popup->GetComponent<PopupCode>() : nullptr;
    return code && code->titleText ? code->titleText->text() : std::string();
  }
  static std::string Message() {
    engine::GameObject* popup = PopupService::shownPopup();
    const PopupCode* code = popup ? popup->GetComponent<PopupCode>() : nullptr;
    return code && code->messageText ? code->messageText->text() : std::string();
  }

  // Waits in real time for an answering server; true when the download ended.
  bool Finish(const CoroutineWithData& download) {
    return scene.app.RunUntilRealtime([&] { return download.Coroutine().isDone(); }, 10.f);
  }
  // The same with few frames in much real time, so a busy machine stays inside the game's
  // first second: true when the download ended within it.
  bool FinishWithinASecond(const CoroutineWithData& download) {
    // 55 frames with a 60 ms sleep each give the server at least 3.3 s of real time, while the
    // game's clock stays short of the second at which the wait notice would come up.
    for (int frame = 0; frame < 55 && !download.Coroutine().isDone(); ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      scene.app.Step();
    }
    return download.Coroutine().isDone();
  }
  // The player reads the alert, taps OK, and goes back.
  void DismissAndGoOn() {
    // Fits one call per screen, since the tap count at the end is compared with exactly 1. The
    // ASSERT leaves only this function, so a test goes on after a missing popup.
    scene.app.RunFor(0.3f);
    engine::GameObject* popup = PopupService::shownPopup();
    ASSERT_NE(popup, nullptr);
    // Taps every button the popup has, so the helper need not know which one is OK.
    for (engine::Button* button : popup->GetComponentsInChildren<engine::Button>())
      scene.app.Tap(button->gameObject());
    scene.app.RunFrames(2);
    EXPECT_FALSE(PopupService::popupShowing());
    scene.app.Tap(back->gameObject());
    // The count shows that the scene's own button takes taps again once the alert is gone.
    EXPECT_EQ(backTaps, 1);
  }

  // Declared first, so it exists before the constructor needs its data directory, and is destroyed
  // last, after the server whose files lie in that directory.
  GameSceneFixture scene;
  std::unique_ptr<server::ContentServer> server_;
  engine::Ref<Caller> caller;
  // Points into the Calendar scene and must not be used once another scene has replaced it.
  engine::Button* back = nullptr;
  int backTaps = 0;
};

TEST(LevelDownload, ALevelThatAnswersWithinASecondIsStoredWithoutANoticeOrAlert) {
  struct Case {
    const char* name;
    bool testLevel;
    // A number picks the overload that takes an int; without one the text in id goes to the other
    // overload.
    std::optional<int> number;
    std::string id;
    const char* member;
    const char* value;
  };
  const std::vector<Case> cases = {
      {"daily by date number", false, 20261227, "", "dailyChallengeDate", "20261227"},
      {"daily by date text", false, std::nullopt, "20270101", "dailyChallengeDate", "20270101"},
      {"test level by id", true, std::nullopt, "1001", "levelId", "1001"},
      {"test level by number", true, 1001, "", "levelId", "1001"},
  };
  // A new screen for each case gives it its own server and an untouched popup state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DownloadScreen screen;
    CoroutineWithData download(
        screen.caller.get(),
        c.number ? LevelDownload::DownloadLevel(c.testLevel, *c.number, true, screen.caller.get())
                 : LevelDownload::DownloadLevel(c.testLevel, c.id, true, screen.caller.get()));
    ASSERT_TRUE(screen.FinishWithinASecond(download));
    EXPECT_EQ(download.ResultText(), "success");
    const auto body = nlohmann::json::parse(LevelServices::downloadedLevelData);
    // The member may be a JSON number or a string, so its dumped text is searched: 20261227 is
    // found with or without quotes.
    EXPECT_EQ(body[c.member].dump().find(c.value) != std::string::npos, true) << body[c.member].dump();
    // Runs past the 1 s mark, so a notice still scheduled after the download ended would be caught
    // here.
    screen.scene.app.RunFor(2.f);
    EXPECT_FALSE(PopupService::popupShowing());
    EXPECT_TRUE(screen.scene.app.HasLog("AppManager - DownloadLevel - 4"));
  }
}

TEST(LevelDownload, TheDownloadedDailyChallengeIsPlayedInTheGameScene) {
  DownloadScreen screen;
  CoroutineWithData download(screen.caller.get(),
                             LevelDownload::DownloadLevel(false, 20261227, true, screen.caller.get()));
  ASSERT_TRUE(screen.Finish(download));
  ASSERT_EQ(download.ResultText(), "success");
  // The mode and the downloaded text are static, so they outlive the change of scene; both must be
  // in place before the load, as the new level is built from them.
  LevelServices::mode = GameModes::Daily;
  SceneLoader::LoadScene("Game");
  ASSERT_TRUE(screen.scene.WaitForTurn());
  EXPECT_EQ(GameManager::currentLevelData->dailyChallengeDate, "20261227");
  // A daily challenge is told by its date, and its level number stays 0.
  EXPECT_EQ(GameManager::currentLevelData->levelNumber, 0);
  EXPECT_NE(screen.scene.FaceUp(), "");
}

TEST(LevelDownload, AFailedDownloadKeepsThePreviousLevelAndTellsThePlayerWhy) {
  struct Case {
    const char* name;
    bool testLevel;
    std::string id;
    const char* title;
    const char* message;
  };
  // Refusals by the server and bodies that cannot be used as a level share this one message.
  const char* const protocol = "or download text was null/empty";
  const std::vector<Case> cases = {
      {"a level the server does not have (404)", true, "9999", "Protocol Error", protocol},
      {"a date the server refuses (400)", false, "2026", "Protocol Error", protocol},
      {"garbage", true, "4242", "Protocol Error", protocol},
      {"an empty body", true, "4343", "Protocol Error", protocol},
      {"a level with more rows than the board", true, "4444", "Protocol Error", protocol},
      // Sent as typed, the id would fetch level 1001; encoded, it is no id.
      {"an id that would change the request", true, "1001&pkid=1001#", "Protocol Error", protocol},
      {"no server", true, "1001", "Find the Internet!",
       "We don\u2019t detect a connection to the internet at this time. Please check your internet "
       "connection "
       "and try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DownloadScreen screen;
    // The expected title doubles as the switch for the case without a server.
    if (std::string(c.title) == "Find the Internet!") {
      // The port is read while the server still runs. After Stop nobody listens there, so the
      // request meets a refused connection instead of a silent wait.
      const int port = screen.server_->Port();
      screen.server_->Stop();
      DownloadScreen::PointAt("http://127.0.0.1:" + std::to_string(port));
    }
    // A marker that is no level at all: if a failing download stored anything, even an empty body,
    // the comparison below would show it.
    LevelServices::downloadedLevelData = "the previous level";
    CoroutineWithData download(screen.caller.get(),
                               LevelDownload::DownloadLevel(c.testLevel, c.id, true, screen.caller.get()));
    ASSERT_TRUE(screen.Finish(download));
    EXPECT_EQ(download.ResultText(), "failed");
    EXPECT_EQ(LevelServices::downloadedLevelData, "the previous level");
    // The result is there before the alert is looked for; two frames let it come up.
    screen.scene.app.RunFrames(2);
    EXPECT_EQ(DownloadScreen::Showing(), c.title);
    EXPECT_EQ(DownloadScreen::Message(), c.message);
    EXPECT_TRUE(screen.scene.app.HasLog("AppManager - DownloadLevel - Failed Requesting puzzle: "));
    screen.DismissAndGoOn();
  }
}

// Uses the garbage level that raises an alert in the table above, this time with the popup
// argument false, so the missing alert is due to that argument.
TEST(LevelDownload, WithoutPopupsAFailureIsOnlyItsResult) {
  DownloadScreen screen;
  CoroutineWithData download(screen.caller.get(), LevelDownload::DownloadLevel(true, std::string("4242"),
                                                                               false, screen.caller.get()));
  ASSERT_TRUE(screen.Finish(download));
  EXPECT_EQ(download.ResultText(), "failed");
  screen.scene.app.RunFor(2.f);
  EXPECT_FALSE(PopupService::popupShowing());
}

TEST(LevelDownload, AServerThatNeverAnswersShowsTheNoticeThenTheTimeOutAlert) {
  DownloadScreen screen;
  SilentServer silent;
  // Comes after the screen is built, whose constructor has already pointed the hosts at its
  // content server.
  DownloadScreen::PointAt(silent.BaseUrl());
  CoroutineWithData download(screen.caller.get(), LevelDownload::DownloadLevel(true, std::string("1001"),
                                                                               true, screen.caller.get()));
  // The checks sit just before and after each change: 0.9 s and then 1.1 s around the notice's
  // start at 1 s.
  screen.scene.app.RunFor(0.9f);
  EXPECT_EQ(DownloadScreen::Showing(), "");
  screen.scene.app.RunFor(0.2f);
  EXPECT_EQ(DownloadScreen::Showing(), LevelDownload::kWaitNotice);
  // 1.1 + 12.7 = 13.8 s, the last look before the notice ends at 14 s.
  screen.scene.app.RunFor(12.7f);
  EXPECT_EQ(DownloadScreen::Showing(), LevelDownload::kWaitNotice);
  // Shown at 1 s for 13 s, the notice has gone by itself at 14 s; the request ends at 15 s.
  screen.scene.app.RunFor(0.4f);
  EXPECT_EQ(DownloadScreen::Showing(), "");
  // At 14.2 s the screen is empty although the request is still open, so the alert cannot have
  // come early.
  EXPECT_FALSE(download.Coroutine().isDone());
  // 14.2 + 1.1 = 15.3 s, just past the request's end at 15 s.
  screen.scene.app.RunFor(1.1f);
  ASSERT_TRUE(download.Coroutine().isDone());
  EXPECT_EQ(download.ResultText(), "failed");
  EXPECT_EQ(DownloadScreen::Showing(), "The Internet Appears Unstable");
  EXPECT_EQ(
      DownloadScreen::Message(),
      "We started to reach our servers but the request timed out. Please check your internet connection and "
      "try again.");
  screen.DismissAndGoOn();
}

TEST(LevelDownload, ANoticeOnScreenGoesBeforeTheAlertOfARequestThatFails) {
  DownloadScreen screen;
  SilentServer silent;
  DownloadScreen::PointAt(silent.BaseUrl());
  CoroutineWithData download(screen.caller.get(),
                             LevelDownload::DownloadLevel(false, 20261227, true, screen.caller.get()));
  // 5 s lies between the notice's start at 1 s and its end at 14 s, so the failure arrives while
  // it is on screen.
  screen.scene.app.RunFor(5.f);
  ASSERT_EQ(DownloadScreen::Showing(), LevelDownload::kWaitNotice);
  silent.Close();
  // The reset comes through a real socket, so this wait runs in real time, unlike the stretch
  // before it.
  ASSERT_TRUE(screen.Finish(download));
  EXPECT_EQ(download.ResultText(), "failed");
  screen.scene.app.RunFrames(2);
  EXPECT_EQ(DownloadScreen::Showing(), "Find the Internet!");
  // An empty queue means the alert replaced the notice and nothing waits to follow it.
  EXPECT_EQ(PopupService::QueuedAlerts(), 0);
  screen.DismissAndGoOn();
}

TEST(LevelDownload, ADownloadEndsWithTheSceneItRunsIn) {
  DownloadScreen screen;
  SilentServer silent;
  DownloadScreen::PointAt(silent.BaseUrl());
  LevelServices::downloadedLevelData = "kept";
  auto download = std::make_unique<CoroutineWithData>(
      screen.caller.get(), LevelDownload::DownloadLevel(false, 20261227, true, screen.caller.get()));
  // Half a second in, the request is open and the notice not yet due, so neither has left a trace
  // when the scene changes.
  screen.scene.app.RunFor(0.5f);
  ASSERT_TRUE(screen.scene.app.LoadScene("Home"));
  // Goes beyond both the notice at 1 s and the time-out at 15 s; a download that outlived its
  // scene would show one of them or its alert.
  screen.scene.app.RunFor(16.f);
  EXPECT_TRUE(download->Coroutine().isDone());
  EXPECT_FALSE(PopupService::popupShowing());
  EXPECT_EQ(LevelServices::downloadedLevelData, "kept");
}

TEST(LevelDownload, TheBetaVersionPadsEveryPartToThreeDigits) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1.2.3", "001002003"}, {"1.10.100", "001010100"},   {"10.20.300", "010020300"},
      {"1.2", "001002"},      {"1.2.3.4", "001002003004"}, {"1.2345.6", "0012345006"}};
  for (const auto& [version, text] : cases) EXPECT_EQ(AppVersionForBeta(version), text) << version;
}

}  // namespace
}  // namespace game
