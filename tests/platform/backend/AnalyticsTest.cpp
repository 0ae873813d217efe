/*
 * Checks the analytics log both as a file, read back line by line as JSON, and as an in-memory
 * record of calls, then the ids kept for one copy of the game and the backend's dependency check.
 * The tests run on BackendFixture, which gives each its own data and cloud folders and gathers log
 * lines in logs_. Async results go through Await, which pumps the main thread until the task ends.
 */
#include "platform/backend/Analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/backend/Installations.h"
#include "tests/platform/backend/BackendFixture.h"

namespace {
using platform::Analytics;
using platform::AnalyticsParameter;

class AnalyticsTest : public BackendFixture {};

std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<nlohmann::json> out;
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, parse returns a discarded value for bad text, so a broken line
    // fails the expectation and reading goes on with the next one.
    auto json = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << "not JSON: " << line;
    out.push_back(json);
  }
  return out;
}

TEST_F(AnalyticsTest, EveryLineIsValidJsonWhateverTheTexts) {
  Analytics::LogEvent("levelEnd", {{"levelNumber", 12}, {"seconds", 1.235}, {"result", "win"}});
  Analytics::LogEvent("quotes \"and\"\nnewlines", {{"t\tab", "back\\slash \x01 control"}});
  // The text holds a UTF-8 lead byte without its continuation, then 0xFF, which is never valid
  // UTF-8. By default nlohmann's dump throws on such text, so the event must be written in some
  // other way to give a line that parses.
  Analytics::LogEvent("bad_utf8", {{"text", std::string("caf\xC3", 4) + "\xFF"}});
  Analytics::LogEvent("appStartComplete");
  Analytics::SetUserProperty("login_id", std::string("not_logged_in"));
  Analytics::SetUserProperty("test_routing_value", std::nullopt);

  auto lines = ReadLines(Analytics::LogPath());
  // Four events and two user properties make six lines. A raw newline from the second event's name
  // would split its line and raise the count.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0]["event"], "levelEnd");
  EXPECT_EQ(lines[0]["params"]["levelNumber"], 12);
  EXPECT_DOUBLE_EQ(lines[0]["params"]["seconds"].get<double>(), 1.235);
  EXPECT_EQ(lines[0]["params"]["result"], "win");
  EXPECT_EQ(lines[1]["event"], "quotes \"and\"\nnewlines");
  EXPECT_TRUE(lines[3]["params"].empty());
  EXPECT_EQ(lines[4]["userProperty"], "login_id");
  EXPECT_TRUE(lines[5]["value"].is_null());
  for (const auto& l : lines) EXPECT_TRUE(l["time"].is_string());
}

TEST_F(AnalyticsTest, RecorderKeepsCallsInOrderWithTheirParameters) {
  Analytics::LogEvent("a", {{"x", "1"}, {"y", 2}});
  Analytics::SetUserProperty("isCustomer", std::string("false"));
  Analytics::LogEvent("b");
  auto rec = Analytics::Recorded();
  ASSERT_EQ(rec.size(), 3u);
  EXPECT_EQ(rec[0].name, "a");
  ASSERT_EQ(rec[0].parameters.size(), 2u);
  EXPECT_EQ(std::get<std::string>(rec[0].parameters[0].value), "1");
  // The int literal 2 is held as int64_t; std::get throws if the variant holds another type.
  EXPECT_EQ(std::get<int64_t>(rec[0].parameters[1].value), 2);
  EXPECT_EQ(rec[1].kind, platform::AnalyticsRecord::Kind::UserProperty);
  EXPECT_EQ(Analytics::UserProperty("isCustomer"), "false");
  Analytics::SetUserProperty("isCustomer", std::nullopt);
  EXPECT_FALSE(Analytics::UserProperty("isCustomer").has_value());
}

TEST_F(AnalyticsTest, InstanceAndInstallationIdsStayTheSameForThisCopy) {
  auto first = Await(Analytics::GetAnalyticsInstanceIdAsync());
  auto second = Await(Analytics::GetAnalyticsInstanceIdAsync());
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_EQ(first.Result().size(), 32u);
  EXPECT_EQ(first.Result(), second.Result());

  auto id = Await(platform::Installations::GetIdAsync());
  EXPECT_EQ(id.Result().size(), 22u);
  EXPECT_EQ(Await(platform::Installations::GetIdAsync()).Result(), id.Result());

  auto token = Await(platform::Installations::GetTokenAsync(false)).Result();
  EXPECT_EQ(Await(platform::Installations::GetTokenAsync(false)).Result(), token);
  // Passing true asks for a new token, so it must differ from the one that the two calls with
  // false share.
  EXPECT_NE(Await(platform::Installations::GetTokenAsync(true)).Result(), token);
  for (const auto& line : logs_) EXPECT_EQ(line.find(token), std::string::npos);
}

}  // namespace

namespace {

class BackendAppTest : public BackendFixture {};

TEST_F(BackendAppTest, DependencyCheckNeedsWritableDataAndCloudFolders) {
  platform::BackendApp::Initialize();
  EXPECT_TRUE(platform::BackendApp::IsInitialized());
  EXPECT_TRUE(std::filesystem::is_directory(cloudDir_));
  auto ok = Await(platform::BackendApp::CheckAndFixDependenciesAsync());
  EXPECT_EQ(ok.Result(), platform::DependencyStatus::Available);
  EXPECT_EQ(platform::BackendApp::CloudDirectory(), cloudDir_);

  platform::BackendApp::SetCloudDirectory("/dev/null/vorna-cloud");  // below a file: cannot exist
  auto bad = Await(platform::BackendApp::CheckAndFixDependenciesAsync());
  EXPECT_EQ(bad.Result(), platform::DependencyStatus::UnavailableOther);
  EXPECT_TRUE(LogsContain("cloud folder cannot be written"));

  platform::BackendApp::SetCloudDirectory("");
  platform::BackendApp::SetDataDirectory("/tmp/somewhere/vorna");
  // The cloud folder now follows from the data folder: the same path with "-cloud" added, so it
  // lies beside the data folder and not inside it.
  EXPECT_EQ(platform::BackendApp::CloudDirectory(), "/tmp/somewhere/vorna-cloud");
}

}  // namespace
