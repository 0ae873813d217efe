/*
 * Checks how a live event gets its dates, first on LiveEvent alone and then through a running
 * server. The unit tests pass in a fixed "now", so their results do not depend on the day they
 * run. The server test sets the start on the command line, fetches the definition over HTTP and
 * follows the image address in it.
 */
#include "server/LiveEvent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/MainThread.h"
#include "platform/http/WebRequest.h"
#include "server/ContentServer.h"
#include "server/ServerOptions.h"

namespace {

using Clock = server::LiveEvent::Clock;
using std::chrono::hours;

// 2027-03-10 12:30:00 UTC
const Clock::time_point kNow = Clock::from_time_t(1804681800);

TEST(LiveEvent, ItsStartIsADayATimeOrAnOffsetFromNow) {
  struct Case {
    const char* text;
    std::optional<Clock::time_point> start;
  };
  // nullopt marks a text that must be refused: 2027 is no leap year, hour 24 is out of range, and
  // m is not an accepted unit. An offset of 999999 days is over 2700 years, beyond the roughly 292
  // years that a 64-bit count of nanoseconds can hold, while 3650 days must still work.
  const std::vector<Case> cases = {
      {"now", kNow},
      {"-1h", kNow - hours(1)},
      {"+2d", kNow + hours(48)},
      {"-36h", kNow - hours(36)},
      {"2027-03-01", Clock::from_time_t(1803859200)},
      {"2027-03-01T10:00:00Z", Clock::from_time_t(1803895200)},
      {"2027-02-29", std::nullopt},
      {"2027-13-01", std::nullopt},
      {"2027-03-01T24:00:00Z", std::nullopt},
      {"2027-03-01 10:00", std::nullopt},
      {"-1m", std::nullopt},
      {"-h", std::nullopt},
      {"+99999999d", std::nullopt},
      {"+999999d", std::nullopt},
      {"+3650d", kNow + hours(3650 * 24)},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(server::LiveEvent::ParseStart(c.text, kNow), c.start) << c.text;
}

TEST(LiveEvent, TheDefinitionRunsFromItsStartForThreeDaysWithAnIdOfItsStartDay) {
  // The dates and op_id given here are placeholders to be replaced; the name and the word count
  // must come through unchanged.
  const std::string definition = R"({"op_id":1,"op_name":"Winter Words","word_count":100,
      "start_date":"2000-01-01","end_date":"2000-01-02","length_hours":48})";
  const auto json =
      nlohmann::json::parse(*server::LiveEvent::StartedAnHourBefore(kNow).Definition(definition));
  EXPECT_EQ(json["start_date"], "2027-03-10");
  EXPECT_EQ(json["end_date"], "2027-03-13");  // three days after now, 12:30 on the 13th
  // The digits of the start day read as one number: 2027 * 10000 + 3 * 100 + 10.
  EXPECT_EQ(json["op_id"], 20270310);
  EXPECT_EQ(json["op_name"], "Winter Words");
  EXPECT_EQ(json["word_count"], 100);
  // Just after midnight, the hour before is the day before.
  const auto early = nlohmann::json::parse(
      *server::LiveEvent::StartedAnHourBefore(Clock::from_time_t(1804636800 + 600)).Definition(definition));
  // 1804636800 is midnight on 10 March, so the time passed in is 00:10 and an hour earlier is
  // 23:10 on the 9th.
  EXPECT_EQ(early["start_date"], "2027-03-09");
  EXPECT_EQ(early["op_id"], 20270309);
  // An array has no fields to date, so the result is empty and must be tested before it is
  // dereferenced.
  EXPECT_FALSE(server::LiveEvent(kNow).Definition("[1,2]"));
}

std::shared_ptr<platform::WebRequest> Finish(std::shared_ptr<platform::WebRequest> request) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request->isDone() && std::chrono::steady_clock::now() < end) {
    engine::MainThread::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Returned even when the time ran out, so callers have to check result() before they use the
  // text.
  return request;
}

TEST(LiveEvent, TheServerDatesItsEventFromTheCommandLineAndServesItsHeaderImage) {
  engine::MainThread::SetMainThreadToCurrent();
  server::ServerConfig config;
  std::string error;
  ASSERT_TRUE(server::ParseOptions({"--port", "0", "--event-start", "2027-03-01T10:00:00Z"}, config, error))
      << error;
  EXPECT_FALSE(server::ParseOptions({"--event-start", "soon"}, config, error));
  EXPECT_NE(error.find("bad event start soon"), std::string::npos);
  // The refused call was handed the same config without a --port, so port 0 is set again here.
  config.port = 0;
  config.dataDir = (std::filesystem::temp_directory_path() / "vorna-live-event-test").string();
  server::ContentServer srv(config);
  ASSERT_TRUE(srv.Start());
  auto definition =
      Finish(platform::WebRequest::Get(srv.BaseUrl() + "/vorna3_liveop/wordcollection/get.php", 5));
  ASSERT_EQ(definition->result(), platform::WebResult::Success);
  const auto json = nlohmann::json::parse(definition->text());
  // Also shows that the refused "soon" left the earlier start in place.
  EXPECT_EQ(json["start_date"], "2027-03-01");
  EXPECT_EQ(json["end_date"], "2027-03-04");
  EXPECT_EQ(json["op_id"], 20270301);
  const std::string image = json["op_header_image_url"];
  EXPECT_EQ(image.rfind(srv.BaseUrl(), 0), 0u);
  auto header = Finish(platform::WebRequest::Get(image, 5));
  ASSERT_EQ(header->result(), platform::WebResult::Success);
  EXPECT_EQ(header->text().substr(1, 3), "PNG");
  std::filesystem::remove_all(config.dataDir);
}

}  // namespace
