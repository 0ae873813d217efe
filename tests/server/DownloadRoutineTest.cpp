// A routine of the game waits for a download from the local server, as the level download does.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "platform/http/WebRequest.h"
#include "server/ContentServer.h"
#include "tests/support/TestApp.h"

namespace {

class Downloader : public engine::Behaviour {
 public:
  // The URL is taken by value so that the coroutine frame owns it. The caller passes a temporary,
  // and a reference to it would dangle once the routine is suspended.
  engine::Routine Download(std::string url) {
    auto request = platform::WebRequest::Get(url, 15);
    co_await request;
    result = request->result();
    body = request->text();
    // Set last: the test polls this flag, and result and body must be filled by then.
    done = true;
  }
  bool done = false;
  platform::WebResult result = platform::WebResult::InProgress;
  std::string body;
};

TEST(DownloadRoutineTest, ARoutineResumesWithTheDailyChallengeOfADate) {
  vtest::TestApp app;
  server::ServerConfig config;
  config.port = 0;
  config.contentDir = std::string(VORNA_ASSETS_DIR) + "/server";
  config.dataDir = (std::filesystem::temp_directory_path() / "vorna-server-routine").string();
  server::ContentServer srv(config);
  ASSERT_TRUE(srv.Start());

  auto* obj = engine::CreateObject("Downloader");
  auto* downloader = obj->AddComponent<Downloader>();
  downloader->StartCoroutine(downloader->Download(
      srv.BaseUrl() + "/vorna3_daily_challenge/getChallenge.php?dailyChallengeDate=20261227"));
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!downloader->done && std::chrono::steady_clock::now() < end) {
    // Each step lets the app run its routines and pending work; without it the suspended download
    // would not resume.
    app.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Asserted before the body is parsed, since parsing the empty text of an unfinished download
  // would throw.
  ASSERT_TRUE(downloader->done);
  EXPECT_EQ(downloader->result, platform::WebResult::Success);
  EXPECT_EQ(nlohmann::json::parse(downloader->body)["dailyChallengeDate"], "20261227");
}

}  // namespace
