// vorna-server against hostile clients: deep JSON, oversized and compressed bodies, a full
// telemetry file, slow clients and forged log lines.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "platform/http/WebRequest.h"
#include "server/ContentServer.h"
#include "tests/server/RawClient.h"

namespace {
namespace fs = std::filesystem;
using platform::WebRequest;
using platform::WebResult;
using Clock = std::chrono::steady_clock;

const std::string kTelemetry = "/vorna3_betaLevels/levelEnd.php";

class ServerLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::MainThread::SetMainThreadToCurrent(); }
  void TearDown() override {
    server_.reset();
    fs::remove_all(dataDir_);
  }
  void Start(size_t maxTelemetryBytes = size_t{64} << 20, double headSeconds = 10) {
    dataDir_ = fs::temp_directory_path() / ("vorna-server-limits-" + std::to_string(::getpid()));
    fs::remove_all(dataDir_);
    server::ServerConfig config;
    config.port = 0;
    config.contentDir = std::string(VORNA_ASSETS_DIR) + "/server";
    config.dataDir = dataDir_.string();
    config.maxTelemetryBytes = maxTelemetryBytes;
    config.headSeconds = headSeconds;
    config.log = [this](const std::string& line) {
      std::lock_guard l(logMutex_);
      logs_.push_back(line);
    };
    server_ = std::make_unique<server::ContentServer>(config);
    ASSERT_TRUE(server_->Start());
  }
  std::shared_ptr<WebRequest> Finish(std::shared_ptr<WebRequest> req) {
    auto end = Clock::now() + std::chrono::seconds(10);
    while (!req->isDone() && Clock::now() < end) {
      engine::MainThread::Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(req->isDone());
    return req;
  }
  long Put(const std::string& body) {
    return Finish(WebRequest::Put(server_->BaseUrl() + kTelemetry, body, "application/json", 5))
        ->responseCode();
  }
  // A raw PUT of the telemetry path with the given extra header lines and body bytes.
  int RawPut(const std::string& headers, const std::string& body) {
    RawClient client(server_->Port());
    client.Send("PUT " + kTelemetry + " HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n");
    client.Send(body);
    return RawClient::Status(client.ReadAll());
  }
  size_t StoredLines() {
    std::ifstream in(server_->TelemetryPath());
    size_t n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }
  std::vector<std::string> Logs() {
    std::lock_guard l(logMutex_);
    return logs_;
  }

  fs::path dataDir_;
  std::unique_ptr<server::ContentServer> server_;
  std::mutex logMutex_;
  std::vector<std::string> logs_;
};

TEST_F(ServerLimitsTest, DeepTelemetryIsRefusedAndTheServerStaysUp) {
  Start();
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_EQ(Put(deep), 400);
  EXPECT_EQ(Put(R"({"a":)" + deep + "}"), 400);
  EXPECT_EQ(StoredLines(), 0u);
  EXPECT_EQ(Finish(WebRequest::Get(server_->BaseUrl() + "/", 5))->result(), WebResult::Success);
  EXPECT_EQ(Put(R"({"levelNumber":3,"turnData":[{"turnNumber":1}]})"), 200);
  EXPECT_EQ(StoredLines(), 1u);
}

// The 1 MB cap holds for what arrives (chunk framing included) and for what it decodes to;
// a compressed body is refused before it is inflated.
TEST_F(ServerLimitsTest, TheBodyCapHoldsAsReceivedAndAsDecoded) {
  Start();
  auto chunks = [](size_t count, size_t size) {
    std::string body;
    char hex[32];
    std::snprintf(hex, sizeof hex, "%zx", size);
    for (size_t i = 0; i < count; ++i) body += std::string(hex) + "\r\n" + std::string(size, ' ') + "\r\n";
    return body;
  };
  const std::string record = R"({"levelNumber":5})";
  char hex[32];
  std::snprintf(hex, sizeof hex, "%zx", record.size());
  const struct {
    const char* name;
    std::string headers;
    std::string body;
    int status;
  } cases[] = {
      {"a chunked record", "Transfer-Encoding: chunked\r\n",
       std::string(hex) + "\r\n" + record + "\r\n0\r\n\r\n", 200},
      {"chunks past the cap", "Transfer-Encoding: chunked\r\n", chunks(48, 64 * 1024) + "0\r\n\r\n", 413},
      {"tiny chunks: small decoded, large received", "Transfer-Encoding: chunked\r\n",
       chunks(200000, 1) + "0\r\n\r\n", 413},
      {"a declared length past the cap", "Content-Length: 2000000\r\n", std::string(2000000, ' '), 413},
      {"gzip", "Content-Encoding: gzip\r\nContent-Length: 20\r\n", std::string(20, '\0'), 415},
      {"deflate, chunked", "Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n",
       "1\r\nx\r\n0\r\n\r\n", 415},
      {"two framings", "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n", "0\r\n\r\n", 400},
  };
  size_t stored = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(RawPut(c.headers, c.body), c.status) << c.name;
    if (c.status == 200) ++stored;
    EXPECT_EQ(StoredLines(), stored) << c.name;
  }
}

// Past the configured size the telemetry file takes no more lines, and says so with 507.
TEST_F(ServerLimitsTest, TheTelemetryFileStopsAtItsConfiguredSize) {
  Start(400);
  const std::string record = R"({"levelNumber":7,"score":120})";
  std::vector<long> answers;
  for (int i = 0; i < 8; ++i) answers.push_back(Put(record));
  EXPECT_EQ(answers.front(), 200);
  EXPECT_EQ(answers.back(), 507);
  EXPECT_LE(fs::file_size(server_->TelemetryPath()), 400u);
  size_t accepted = std::count(answers.begin(), answers.end(), 200);
  EXPECT_EQ(StoredLines(), accepted);
  bool said = false;
  for (const auto& line : Logs()) said = said || line.find("telemetry file is full") != std::string::npos;
  EXPECT_TRUE(said);
}

// Twenty clients that send one byte now and then never lock another client out: each has a
// total time for its line and headers, and no worker waits on them meanwhile.
TEST_F(ServerLimitsTest, SlowClientsNeverLockOthersOut) {
  Start(size_t{64} << 20, 3.0);
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 20; ++i) slow.push_back(std::make_unique<RawClient>(server_->Port()));
  const std::string line = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
  std::vector<std::string> answers(slow.size());
  auto start = Clock::now();
  // One byte every 150 ms: the whole line would take 4 s, past the 3 s the server allows.
  std::thread trickle([&] {
    for (size_t at = 0; at < line.size(); ++at) {
      for (size_t i = 0; i < slow.size(); ++i) {
        if (!answers[i].empty()) continue;
        pollfd p{slow[i]->fd(), POLLIN, 0};
        if (::poll(&p, 1, 0) > 0) {
          answers[i] = slow[i]->ReadAll(0.5);
          continue;
        }
        slow[i]->Send(std::string(1, line[at]));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int i = 0; i < 5; ++i) {
    auto t = Clock::now();
    auto req = Finish(WebRequest::Get(server_->BaseUrl() + "/", 5));
    EXPECT_EQ(req->result(), WebResult::Success) << req->error();
    // Well before the slow ones are cut off: nobody waits for them.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - t).count(), 1.5);
  }
  trickle.join();
  for (size_t i = 0; i < slow.size(); ++i) {
    if (answers[i].empty()) answers[i] = slow[i]->ReadAll(4);
    EXPECT_EQ(RawClient::Status(answers[i]), 408) << i;
  }
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 6.0);
}

// A path with a CR LF or an escape sequence is logged escaped: it forges no line and sends
// nothing raw to a terminal.
TEST_F(ServerLimitsTest, LogLinesCarryNoRawControlCharacters) {
  Start();
  EXPECT_EQ(
      Finish(WebRequest::Get(server_->BaseUrl() + "/a%0d%0aGET%20/forged%20200%1b[2J", 5))->responseCode(),
      404);
  RawClient raw(server_->Port());
  raw.Send("GET /b\x1b]0;title\x07 HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(RawClient::Status(raw.ReadAll()), 404);
  const auto logs = Logs();
  ASSERT_GE(logs.size(), 2u);
  bool sawForged = false;
  for (const auto& line : logs) {
    for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << line;
    sawForged = sawForged || line.find("GET /a\\r\\nGET /forged 200\\x1b[2J 404") != std::string::npos;
  }
  EXPECT_TRUE(sawForged);
}

}  // namespace
