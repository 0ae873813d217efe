/*
 * Checks the test app itself: that each instance starts with its own folders and an empty
 * analytics record, and that its local server answers requests made for the game's hosts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "platform/backend/Analytics.h"
#include "platform/http/WebRequest.h"
#include "tests/support/TestApp.h"

namespace {
struct Fetcher : engine::Behaviour {
  // Held in a member so that the test can poll the request from outside the coroutine.
  std::shared_ptr<platform::WebRequest> request;
  engine::Routine Fetch(std::string url) {
    request = platform::WebRequest::Get(url, 5);
    co_await request;
  }
};
}  // namespace

TEST(TestApp, EachAppHasItsOwnFoldersAndRecordsAnalytics) {
  std::string first;
  {
    vtest::TestApp app;
    first = app.dataDir();
    EXPECT_TRUE(std::filesystem::is_directory(app.dataDir()));
    EXPECT_TRUE(std::filesystem::is_directory(app.cloudDir()));
    platform::Analytics::LogEvent("levelStart");
    ASSERT_EQ(platform::Analytics::Recorded().size(), 1u);
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  vtest::TestApp second;
  EXPECT_NE(second.dataDir(), first);
  // The record is reached through static calls, yet the event logged under the first app must not
  // show here.
  EXPECT_TRUE(platform::Analytics::Recorded().empty());
}

TEST(TestApp, TheLocalServerAnswersTheGamesHosts) {
  vtest::TestApp app;
  std::string base = app.StartServer();
  ASSERT_FALSE(base.empty());
  auto* fetcher = engine::CreateObject("Fetcher")->AddComponent<Fetcher>();
  fetcher->StartCoroutine(fetcher->Fetch(platform::WebRequest::HostUrl("levelServer", "/")));
  // The request is null until the coroutine has created it, so that is tested before isDone.
  ASSERT_TRUE(app.RunUntilRealtime([&] { return fetcher->request && fetcher->request->isDone(); }, 10));
  EXPECT_EQ(fetcher->request->responseCode(), 200);
}
