/*
 * Runs a real content server on a local port and checks what it answers over HTTP. The fixture
 * gives each test its own server and an empty data directory, and Finish pumps the main-thread
 * queue from the test's own thread until a request has ended, so that thread must be registered as
 * the main thread before the first request. The last two suites do without the fixture: one starts
 * a server with no test code set, the other feeds command lines and config files to ParseOptions
 * and starts no server.
 */
#include "server/ContentServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/MainThread.h"
#include "platform/http/Url.h"
#include "platform/http/WebRequest.h"
#include "server/ServerOptions.h"

namespace {
namespace fs = std::filesystem;
using platform::WebRequest;
using platform::WebResult;

// Drains the main-thread queue until the request ends (bounded).
std::shared_ptr<WebRequest> Finish(std::shared_ptr<WebRequest> req) {
  // The steady clock ignores changes to the system time, and the limit turns a request that never
  // ends into a failed check instead of a hung run.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!req->isDone() && std::chrono::steady_clock::now() < end) {
    engine::MainThread::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // EXPECT, because ASSERT returns without a value and would not compile in a function that
  // returns one.
  EXPECT_TRUE(req->isDone()) << req->url();
  return req;
}

class ContentServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Finish drains the queue on this thread, so it has to be the registered main thread before a
    // request is made.
    engine::MainThread::SetMainThreadToCurrent();
    dataDir_ = fs::temp_directory_path() / ("vorna-server-test-" + std::to_string(::getpid()));
    // Every test of this process uses the same path, and a killed run may have left files there.
    // Old telemetry lines would upset the line count below.
    fs::remove_all(dataDir_);
    server::ServerConfig config;
    // Port 0 lets the system pick a free port, so the tests build their URLs from BaseUrl().
    config.port = 0;
    config.contentDir = std::string(VORNA_ASSETS_DIR) + "/server";
    config.dataDir = dataDir_.string();
    config.testCode = "x7-Quill";
    server_ = std::make_unique<server::ContentServer>(config);
    ASSERT_TRUE(server_->Start());
  }
  void TearDown() override {
    // The server goes first, so that it no longer uses the directory when that is deleted.
    server_.reset();
    fs::remove_all(dataDir_);
  }
  std::shared_ptr<WebRequest> Get(const std::string& pathAndQuery) {
    return Finish(WebRequest::Get(server_->BaseUrl() + pathAndQuery, 5));
  }

  fs::path dataDir_;
  std::unique_ptr<server::ContentServer> server_;
};

TEST_F(ContentServerTest, ServesTheDailyChallengeOfADate) {
  auto req = Get("/vorna3_daily_challenge/getChallenge.php?dailyChallengeDate=20261226");
  ASSERT_EQ(req->result(), WebResult::Success) << req->error();
  auto level = nlohmann::json::parse(req->text());
  EXPECT_EQ(level["dailyChallengeDate"], "20261226");
  EXPECT_TRUE(level["rowDefinition"].is_array());

  // Eight digits with month 13 have the form of a date but name no challenge: 404. A value of
  // another form, like the path below, gets 400.
  EXPECT_EQ(Get("/vorna3_daily_challenge/getChallenge.php?dailyChallengeDate=20261301")->responseCode(), 404);
  auto bad = Get("/vorna3_daily_challenge/getChallenge.php?dailyChallengeDate=" +
                 platform::Url::Escape("../levels/1001"));
  EXPECT_EQ(bad->result(), WebResult::ProtocolError);
  EXPECT_EQ(bad->responseCode(), 400);
}

TEST_F(ContentServerTest, ServesOneLevelOnBothLevelPaths) {
  auto fromLevelServer = Get("/vorna3_misc/webservice_getOneLevel.php?pkid=1001");
  auto fromAuthoring = Get("/cms_vorna3/webservice_getOneLevel.php?pkid=1001");
  ASSERT_EQ(fromLevelServer->result(), WebResult::Success);
  ASSERT_EQ(fromAuthoring->result(), WebResult::Success);
  EXPECT_EQ(fromLevelServer->text(), fromAuthoring->text());
  EXPECT_EQ(nlohmann::json::parse(fromLevelServer->text())["levelId"], 1001);

  // Ids never reach the file system as paths.
  for (const char* id : {"..%2F..%2Fconfig%2Fapp", "1001.json", "", "a%00b"}) {
    // Decoded, these are a climb out of the folder, a file name, nothing at all, and an id with a
    // NUL byte inside. All are malformed and get 400, while 4242 below is a proper number without
    // a level and gets 404.
    EXPECT_EQ(Get(std::string("/vorna3_misc/webservice_getOneLevel.php?pkid=") + id)->responseCode(), 400)
        << id;
  }
  EXPECT_EQ(Get("/cms_vorna3/webservice_getOneLevel.php?pkid=abc")->responseCode(), 400);
  EXPECT_EQ(Get("/vorna3_misc/webservice_getOneLevel.php?pkid=4242")->responseCode(), 404);
}

TEST_F(ContentServerTest, LiveEventNamesAnImageThisServerServes) {
  auto def = Get("/vorna3_liveop/wordcollection/get.php");
  ASSERT_EQ(def->result(), WebResult::Success);
  auto event = nlohmann::json::parse(def->text());
  std::string image = event["op_header_image_url"];
  // rfind with position 0 tests for a prefix. The port is only known once the server runs, so the
  // address has to be filled in by the server.
  ASSERT_EQ(image.rfind(server_->BaseUrl(), 0), 0u) << image;
  auto png = Finish(WebRequest::Get(image, 5));
  ASSERT_EQ(png->result(), WebResult::Success);
  // A PNG file opens with an eight-byte signature whose bytes 1 to 3 are the letters PNG. The size
  // is asserted first because substr throws when it starts past the end.
  ASSERT_GT(png->bytes().size(), 8u);
  EXPECT_EQ(png->bytes().substr(1, 3), "PNG");
  EXPECT_EQ(Get("/vorna3_liveop/wordcollection/images/missing.png")->responseCode(), 404);
}

TEST_F(ContentServerTest, TelemetryIsStoredAsJsonLines) {
  std::string record =
      R"({"version_sortable":"001000000","levelNumber":3,"cardsRemaining_count":4,"levelEndResult":"win",)"
      R"("cardsRemaining_count_whenScoreMet":6,"score":120,"turnData":[{"turnNumber":1,"amountScored":12}]})";
  auto put = Finish(
      WebRequest::Put(server_->BaseUrl() + "/vorna3_betaLevels/levelEnd.php", record, "application/json", 5));
  ASSERT_EQ(put->result(), WebResult::Success) << put->error();
  EXPECT_EQ(Finish(WebRequest::Put(server_->BaseUrl() + "/vorna3_betaLevels/levelEnd.php", "{not json",
                                   "application/json", 5))
                ->responseCode(),
            400);
  // The answer is not looked at here; the second stored line below proves that the record was
  // taken.
  Finish(WebRequest::Put(server_->BaseUrl() + "/vorna3_betaLevels/levelEnd.php", R"({"levelNumber":4})",
                         "application/json", 5));
  // Well-formed JSON of just over 2 MiB, so only its size can be the reason for the 413.
  std::string huge = R"({"pad":")" + std::string(2 * 1024 * 1024, 'x') + R"("})";
  auto tooBig = Finish(
      WebRequest::Put(server_->BaseUrl() + "/vorna3_betaLevels/levelEnd.php", huge, "application/json", 5));
  EXPECT_EQ(tooBig->result(), WebResult::ProtocolError);
  EXPECT_EQ(tooBig->responseCode(), 413);

  std::ifstream in(server_->TelemetryPath());
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // Four PUTs, two lines: the broken record and the oversized one must leave nothing behind.
  ASSERT_EQ(lines.size(), 2u);
  // Compared as parsed values, so key order and spacing in the file do not matter.
  EXPECT_EQ(lines[0]["record"], nlohmann::json::parse(record));
  EXPECT_EQ(lines[1]["record"]["levelNumber"], 4);
}

TEST_F(ContentServerTest, TestCodeCheckGrantsOnlyTheConfiguredCode) {
  // The denied cases differ from the granted one in letter case, in the app, or by an empty code.
  // The last one carries "&app=VQR" inside the code itself; escaped, it must stay part of the code
  // and not be read as a parameter.
  struct Case {
    std::string code, app, expected;
  } cases[] = {
      {"x7-Quill", "VQR", "granted"}, {"x7-quill", "VQR", "denied"},         {"x7-Quill", "XYZ", "denied"},
      {"", "VQR", "denied"},          {"x7-Quill&app=VQR", "VQR", "denied"},
  };
  for (const auto& c : cases) {
    auto req = Get("/app_testing_screen/validate_code.php?code=" + platform::Url::Escape(c.code) +
                   "&app=" + platform::Url::Escape(c.app) + "&appsflyer_id=123-456");
    // A denial is a successful request too; only the text tells the two apart.
    ASSERT_EQ(req->result(), WebResult::Success);
    EXPECT_EQ(req->text(), c.expected) << c.code << " " << c.app;
  }
}

TEST_F(ContentServerTest, TheConnectionCheckPageAnswers) {
  auto req = Get("/");
  EXPECT_EQ(req->result(), WebResult::Success);
  EXPECT_EQ(req->responseCode(), 200);
}

// An empty code equals an unset one, so a bare comparison would grant it. The server has to deny
// it all the same.
TEST(ContentServerConfigTest, NoCodeIsGrantedWhenNoneIsConfigured) {
  engine::MainThread::SetMainThreadToCurrent();
  server::ServerConfig config;
  config.port = 0;
  config.contentDir = std::string(VORNA_ASSETS_DIR) + "/server";
  config.dataDir = (fs::temp_directory_path() / "vorna-server-nocode").string();
  server::ContentServer srv(config);
  ASSERT_TRUE(srv.Start());
  auto req = Finish(WebRequest::Get(
      srv.BaseUrl() + "/app_testing_screen/validate_code.php?code=&app=VQR&appsflyer_id=1", 5));
  EXPECT_EQ(req->text(), "denied");
}

TEST(ServerOptionsTest, CommandLineOverridesTheShippedSettings) {
  server::ServerConfig config;
  std::string error;
  ASSERT_TRUE(server::ParseOptions({}, config, error)) << error;
  EXPECT_EQ(config.bind, "127.0.0.1");
  EXPECT_EQ(config.port, 8765);
  EXPECT_TRUE(config.testCode.empty());

  ASSERT_TRUE(server::ParseOptions({"--port", "0", "--data-dir", "/tmp/x"}, config, error));
  EXPECT_EQ(config.port, 0);
  EXPECT_EQ(config.dataDir, "/tmp/x");
  // The stream below is a temporary, destroyed at the end of its statement, so the file is flushed
  // and closed before ParseOptions reads it.
  const std::string deep = "/tmp/vorna-server-deep-" + std::to_string(::getpid()) + ".json";
  { std::ofstream(deep) << "{\"server\":" << std::string(100000, '{') << std::string(100000, '}') << "}"; }
  // 70000 is above the highest port, 65535, and the twenty nines do not fit in 64 bits. /dev/zero
  // never ends, so reading a config file needs a bound.
  for (auto bad : std::vector<std::vector<std::string>>{{"--port", "70000"},
                                                        {"--port"},
                                                        {"--port", ""},
                                                        {"--port", "+80"},
                                                        {"--port", "0x50"},
                                                        {"--port", "99999999999999999999"},
                                                        {"--frobnicate"},
                                                        {"--config", "/nonexistent.json"},
                                                        {"--config", "/dev/zero"},
                                                        {"--config", deep}}) {
    EXPECT_FALSE(server::ParseOptions(bad, config, error)) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
  }
  std::remove(deep.c_str());

  // The telemetry bound comes from the configuration; a value it cannot hold is refused.
  const std::string file = "/tmp/vorna-server-options-" + std::to_string(::getpid()) + ".json";
  { std::ofstream(file) << R"({"server":{"maxTelemetryBytes":4096,"port":9000}})"; }
  ASSERT_TRUE(server::ParseOptions({"--config", file}, config, error)) << error;
  EXPECT_EQ(config.maxTelemetryBytes, 4096u);
  // The port was 0 after the command line above, so 9000 can only come from the file.
  EXPECT_EQ(config.port, 9000);
  { std::ofstream(file) << R"({"server":{"maxTelemetryBytes":-1}})"; }
  EXPECT_FALSE(server::ParseOptions({"--config", file}, config, error));
  { std::ofstream(file) << R"({"server":{"port":4294967297}})"; }
  // 4294967297 is 2^32 + 1. Cut to 32 bits it would become port 1, so the range must be checked
  // before the value is narrowed.
  EXPECT_FALSE(server::ParseOptions({"--config", file}, config, error));
  std::remove(file.c_str());
}

}  // namespace
