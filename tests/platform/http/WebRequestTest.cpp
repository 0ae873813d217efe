/*
 * Drives the HTTP client against loopback servers that answer wrongly, slowly or not at all, and
 * checks how each request is classed and how long it takes. A test starts a server with a script,
 * sends a request to its URL, and calls Finish, which drains the main-thread queue until the
 * completion has been delivered. Time bounds are set between the request's limit and the server's
 * own delay, so a pass shows which of the two ended the request. The service configuration is
 * shared by the whole process, so the test that changes it loads the shipped one again at the end.
 */
#include "platform/http/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Parse.h"
#include "platform/http/ServiceConfig.h"
#include "platform/http/Url.h"
#include "tests/platform/http/ScriptedSocketServer.h"

namespace {
using platform::HttpRequestOptions;
using platform::WebRequest;
using platform::WebResult;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Drains the main-thread queue until the request ends; a request must end by itself.
std::shared_ptr<WebRequest> Finish(std::shared_ptr<WebRequest> req, double limit = 10) {
  auto start = Clock::now();
  // The limit here only guards the test itself. Sleeping without Drain would never finish, because
  // completions wait in the queue for this thread.
  while (!req->isDone() && Seconds(start) < limit) {
    engine::MainThread::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // An expectation and not an assertion, as a fatal one cannot be used in a function that returns
  // a value; the caller goes on with the unfinished request.
  EXPECT_TRUE(req->isDone());
  return req;
}

// Builds a complete response whose Content-Length matches the body. Lines in extra must each end
// with CRLF, because the blank line that closes the headers follows them directly. The close
// header matches the server, which closes each connection after its script.
std::string Reply(const std::string& status, const std::string& body, const std::string& extra = {}) {
  return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

class WebRequestTest : public ::testing::Test {
 protected:
  // Finish drains on the test's own thread, so that thread is registered as the main one before a
  // request is sent.
  void SetUp() override { engine::MainThread::SetMainThreadToCurrent(); }
};

TEST_F(WebRequestTest, AnUnansweredRequestEndsAtItsTimeOut) {
  // The script refers to the server it is passed to. That works because it runs only once a client
  // has connected, and the client learns the port from the finished object.
  ScriptedSocketServer server([&](int, const std::string&) { server.Stall(5); });
  auto start = Clock::now();
  auto req = Finish(WebRequest::Get(server.url("/slow"), 1.0));
  double took = Seconds(start);
  EXPECT_EQ(req->result(), WebResult::ConnectionError);
  EXPECT_NE(req->error().find("timeout"), std::string::npos) << req->error();
  // It ends at its limit, long before the server would have answered (a loaded machine may
  // be late to notice, never early).
  EXPECT_GE(took, 0.9);
  // Well under the 5 s stall, so the client's limit ended the request and not the server closing
  // the connection.
  EXPECT_LT(took, 4.0);
}

// A complete answer with an error status is a ProtocolError, a body cut short or over the limit is
// a DataProcessingError, and no usable HTTP answer at all is a ConnectionError.
TEST_F(WebRequestTest, AnswersAreClassedAsTheGameExpects) {
  struct Case {
    const char* name;
    std::string reply;
    WebResult expected;
    // Zero means the response code is not checked for that row.
    long code;
  } cases[] = {
      {"ok", Reply("200 OK", "hello"), WebResult::Success, 200},
      {"server error", Reply("500 Internal Server Error", "oops"), WebResult::ProtocolError, 500},
      {"not found", Reply("404 Not Found", ""), WebResult::ProtocolError, 404},
      {"truncated", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly part",
       WebResult::DataProcessingError, 0},
      {"declared too large", Reply("200 OK", std::string(4096, 'x')), WebResult::DataProcessingError, 0},
      {"streamed too large",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n800\r\n" +
           std::string(2048, 'y') + "\r\n800\r\n" + std::string(2048, 'y') + "\r\n0\r\n\r\n",
       WebResult::DataProcessingError, 0},
      {"not http", "garbage\r\n\r\n", WebResult::ConnectionError, 0},
      {"closed at once", "", WebResult::ConnectionError, 0},
  };
  for (const auto& c : cases) {
    ScriptedSocketServer server(
        [&](int fd, const std::string&) { ScriptedSocketServer::Write(fd, c.reply); });
    HttpRequestOptions request;
    request.url = server.url("/x");
    request.timeoutSeconds = 3;
    // Both oversized rows exceed this: one declares 4096 bytes up front, the other declares no
    // length and sends chunks of hex 800, or 2048 bytes, so the limit must also be applied while
    // the body streams in.
    request.maxBodyBytes = 1024;
    auto req = Finish(WebRequest::Send(request));
    EXPECT_EQ(req->result(), c.expected) << c.name << ": " << req->error();
    if (c.code) {
      EXPECT_EQ(req->responseCode(), c.code) << c.name;
    }
    if (c.expected != WebResult::Success) {
      EXPECT_FALSE(req->error().empty()) << c.name;
    }
  }
}

TEST_F(WebRequestTest, ProtocolErrorKeepsStatusAndBody) {
  ScriptedSocketServer server([](int fd, const std::string&) {
    ScriptedSocketServer::Write(fd, Reply("500 Internal Server Error", "down"));
  });
  auto req = Finish(WebRequest::Get(server.url(), 3));
  // For an HTTP error the message is the status line, while the server's body stays readable
  // through text().
  EXPECT_EQ(req->error(), "HTTP/1.1 500 Internal Server Error");
  EXPECT_EQ(req->text(), "down");
}

TEST_F(WebRequestTest, ARefusedConnectionIsAConnectionError) {
  int port;
  {
    // Used only to obtain a port that was just free. The server is destroyed at the end of the
    // block, so nothing listens there when the request is sent.
    ScriptedSocketServer gone([](int, const std::string&) {});
    port = gone.port();
  }
  auto start = Clock::now();
  auto req = Finish(WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/", 5));
  EXPECT_EQ(req->result(), WebResult::ConnectionError);
  // A refusal has to be told apart from a time-out, and it must come at once, without using up the
  // 5 s limit.
  EXPECT_EQ(req->error().find("timeout"), std::string::npos) << req->error();
  EXPECT_LT(Seconds(start), 2.0);
}

TEST_F(WebRequestTest, ASlowAnswerWithinTheLimitSucceeds) {
  ScriptedSocketServer server([&](int fd, const std::string&) {
    ScriptedSocketServer::Write(fd,
                                "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n01234");
    // Half of the ten declared bytes are sent before the pause. The client has to keep waiting for
    // the rest and join both parts, not take a gap for the end.
    server.Stall(0.4);
    ScriptedSocketServer::Write(fd, "56789");
  });
  auto req = Finish(WebRequest::Get(server.url(), 3));
  EXPECT_EQ(req->result(), WebResult::Success) << req->error();
  EXPECT_EQ(req->text(), "0123456789");
}

TEST_F(WebRequestTest, ATrickleThatOutlastsTheLimitEndsAsATimeOut) {
  ScriptedSocketServer server([&](int fd, const std::string&) {
    ScriptedSocketServer::Write(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n");
    // The full body would take about 10 s at a byte every 0.1 s. A limit that restarted with each
    // byte would never fire, so ending near 1 s shows that it covers the whole request.
    for (int i = 0; i < 100 && server.Stall(0.1); ++i) ScriptedSocketServer::Write(fd, "x");
  });
  auto start = Clock::now();
  auto req = Finish(WebRequest::Get(server.url(), 1.0));
  EXPECT_EQ(req->result(), WebResult::ConnectionError);
  EXPECT_NE(req->error().find("timeout"), std::string::npos) << req->error();
  EXPECT_LT(Seconds(start), 1.8);
}

TEST_F(WebRequestTest, PutSendsBodyAndContentType) {
  ScriptedSocketServer server(
      [](int fd, const std::string&) { ScriptedSocketServer::Write(fd, Reply("200 OK", "stored")); });
  auto req = Finish(WebRequest::Put(server.url("/put"), R"({"a":1})", "application/json", 3));
  // Fatal, as is the next check, because the code below indexes the first recorded request.
  ASSERT_EQ(req->result(), WebResult::Success);
  ASSERT_EQ(server.requests().size(), 1u);
  const auto& raw = server.requests()[0];
  EXPECT_EQ(raw.rfind("PUT /put HTTP/1.1", 0), 0u);
  EXPECT_NE(raw.find("Content-Type: application/json"), std::string::npos);
  // The JSON text is seven characters long, and it must be the very end of what was sent.
  EXPECT_EQ(raw.substr(raw.size() - 7), R"({"a":1})");
}

TEST_F(WebRequestTest, CompletionArrivesOnlyThroughTheMainThreadQueue) {
  ScriptedSocketServer server(
      [](int fd, const std::string&) { ScriptedSocketServer::Write(fd, Reply("200 OK", "x")); });
  auto req = WebRequest::Get(server.url(), 3);
  bool called = false;
  req->OnCompleted([&] { called = true; });
  // Long enough for a loopback reply to arrive, yet nothing has drained the queue, so neither the
  // state nor the callback may have changed.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(req->isDone());
  EXPECT_FALSE(called);
  // The first drain happens here, and the callback is expected to have run by the time the request
  // counts as done.
  Finish(req);
  EXPECT_TRUE(called);
}

TEST_F(WebRequestTest, TheLimitCountsWhileARequestWaitsForAWorker) {
  ScriptedSocketServer server([&](int, const std::string&) { server.Stall(3); });
  // More stalled requests than there are workers: the last ones wait, yet end on time.
  std::vector<std::shared_ptr<WebRequest>> requests;
  auto start = Clock::now();
  for (int i = 0; i < 12; ++i) requests.push_back(WebRequest::Get(server.url(), 1.0));
  for (auto& r : requests) Finish(r);
  // If the clock started only when a worker picked up a request, those in the second round would
  // end after about 2 s and break this bound.
  EXPECT_LT(Seconds(start), 1.8);
  for (auto& r : requests) EXPECT_EQ(r->result(), WebResult::ConnectionError);
}

TEST_F(WebRequestTest, BadAddressesFailWithoutANetworkCall) {
  // In order: an empty address, an unsupported scheme, a missing host, credentials in the address,
  // a port above 65535, and an unescaped space.
  for (const char* url : {"", "ftp://127.0.0.1/x", "http://", "http://user:pw@127.0.0.1/",
                          "http://127.0.0.1:99999/", "http://127.0.0.1/a b"}) {
    auto req = Finish(WebRequest::Get(url, 1));
    EXPECT_EQ(req->result(), WebResult::ConnectionError) << url;
  }
}

TEST_F(WebRequestTest, HostsComeFromConfiguration) {
  platform::ServiceConfig::Set(nlohmann::json::parse(R"({"hosts":{"levelServer":"http://127.0.0.1:9/"}})"));
  // The configured host ends in a slash and the path begins with one, yet the joined address has a
  // single slash. An unknown host name leaves the path as it was.
  EXPECT_EQ(WebRequest::HostUrl("levelServer", "/a.php?x=1"), "http://127.0.0.1:9/a.php?x=1");
  EXPECT_EQ(WebRequest::HostUrl("nothing", "/a"), "/a");
  platform::ServiceConfig::Load();
  EXPECT_EQ(platform::ServiceConfig::Host("levelServer").rfind("http://127.0.0.1:", 0), 0u);

  // A --config file overrides single members and keeps the rest of the shipped file.
  std::string path = "/tmp/vorna-config-override-" + std::to_string(::getpid()) + ".json";
  {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Load reads it.
    std::ofstream(path)
        << R"({"hosts":{"levelServer":"https://levels.example.test"},"sdk":{"adSdkKey":"k"}})";
  }
  platform::ServiceConfig::Load(path);
  EXPECT_EQ(platform::ServiceConfig::Host("levelServer"), "https://levels.example.test");
  // The override names only levelServer under hosts, so finding webService shows that objects are
  // merged member by member and not replaced whole.
  EXPECT_EQ(platform::ServiceConfig::Host("webService").rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(platform::ServiceConfig::Text("/sdk/adSdkKey"), "k");
  EXPECT_DOUBLE_EQ(platform::ServiceConfig::Number("/server/port", 0), 8765);
  { std::ofstream(path) << "{broken"; }
  platform::ServiceConfig::Load(path);  // a bad override is ignored, the shipped file stays
  EXPECT_EQ(platform::ServiceConfig::Host("levelServer").rfind("http://127.0.0.1:", 0), 0u);
  std::remove(path.c_str());
  // Restores the shipped configuration for the tests that run after this one in the same process.
  platform::ServiceConfig::Load();
}

// A server that sends one header line every half second must not hold a 2 s request open,
// and one that floods headers is cut at the cap, not followed into memory.
TEST_F(WebRequestTest, TheLimitAndTheCapCoverTheStatusLineAndHeaders) {
  ScriptedSocketServer drip([&](int fd, const std::string&) {
    if (!ScriptedSocketServer::Write(fd, "HTTP/1.1 200 OK\r\n")) return;
    // Up to 60 lines at half-second steps would last 30 s, and each one arrives well within the 2
    // s limit, so only a limit on the total time can end the request.
    for (int i = 0; i < 60 && drip.Stall(0.5); ++i)
      if (!ScriptedSocketServer::Write(fd, "X-Drip-" + std::to_string(i) + ": 1\r\n")) return;
  });
  auto start = Clock::now();
  auto req = Finish(WebRequest::Get(drip.url(), 2.0));
  EXPECT_EQ(req->result(), WebResult::ConnectionError);
  EXPECT_NE(req->error().find("timeout"), std::string::npos) << req->error();
  EXPECT_LT(Seconds(start), 2.8);

  ScriptedSocketServer flood([&](int fd, const std::string&) {
    if (!ScriptedSocketServer::Write(fd, "HTTP/1.1 200 OK\r\n")) return;
    const std::string line = "X-Flood: " + std::string(1000, 'f') + "\r\n";
    // Each line is 1011 bytes, so the cap of 65536 is passed after about 65 of them, while the
    // whole flood would be near 100 MB. The script ends early because Write returns false once the
    // client has closed the connection.
    for (int i = 0; i < 100000; ++i)
      if (!ScriptedSocketServer::Write(fd, line)) return;
  });
  start = Clock::now();
  req = Finish(WebRequest::Get(flood.url(), 10.0));
  EXPECT_EQ(req->result(), WebResult::DataProcessingError);
  EXPECT_EQ(req->error(), "Response headers exceed 65536 bytes");
  EXPECT_LT(Seconds(start), 5.0);
}

// More stuck requests than there are workers: each ends at its own limit, a request that is
// still waiting for a worker fails at its limit too, and the workers are then free again.
TEST_F(WebRequestTest, StuckServersNeverStarveTheRequestsAfterThem) {
  ScriptedSocketServer stuck([&](int fd, const std::string&) {
    // The status line is sent first so that the client is stuck in the middle of a response, not
    // waiting for its first byte.
    ScriptedSocketServer::Write(fd, "HTTP/1.1 200 OK\r\n");
    // Longer than the 2 s limit of the held requests, so it is their own limit that frees the
    // workers.
    stuck.Stall(4);
  });
  ScriptedSocketServer healthy(
      [](int fd, const std::string&) { ScriptedSocketServer::Write(fd, Reply("200 OK", "fresh")); });
  std::vector<std::shared_ptr<WebRequest>> held;
  auto start = Clock::now();
  for (int i = 0; i < 10; ++i) held.push_back(WebRequest::Get(stuck.url(), 2.0));
  auto waiting = WebRequest::Get(healthy.url(), 1.0);  // no worker is free before it ends
  // Queued behind the same stuck requests, but its 6 s limit outlasts their 2 s, so it should
  // still get a worker and succeed.
  auto later = WebRequest::Get(healthy.url(), 6.0);
  Finish(waiting);
  EXPECT_EQ(waiting->result(), WebResult::ConnectionError);
  EXPECT_NE(waiting->error().find("timeout"), std::string::npos) << waiting->error();
  // The waiting request must end near 1 s, before the stuck ones release their workers at about 2
  // s; failing only when a worker became free would be too late.
  EXPECT_LT(Seconds(start), 1.8);
  for (auto& r : held) {
    Finish(r);
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
  }
  // The held requests were sent together and must end together; a second round after the first
  // would finish near 4 s.
  EXPECT_LT(Seconds(start), 2.8);
  Finish(later);
  EXPECT_EQ(later->result(), WebResult::Success) << later->error();
  EXPECT_EQ(later->text(), "fresh");
}

// A redirect is followed a few times on the same scheme; otherwise it is a protocol error,
// never a success with the empty body of the redirect itself.
TEST_F(WebRequestTest, RedirectsAreFollowedOnTheSameSchemeOrReported) {
  ScriptedSocketServer server([&](int fd, const std::string& request) {
    // Takes the text between the first space and the protocol name: in "GET /hop/3 HTTP/1.1" these
    // are at 3 and 10, so six characters from position 4 give "/hop/3".
    const std::string path =
        request.substr(request.find(' ') + 1, request.find(" HTTP/") - request.find(' ') - 1);
    const std::string method = request.substr(0, request.find(' '));
    auto redirect = [&](const std::string& status, const std::string& location) {
      ScriptedSocketServer::Write(
          fd, Reply(status, "", location.empty() ? "" : "Location: " + location + "\r\n"));
    };
    if (path.rfind("/hop/", 0) == 0) {
      // Each hop redirects to the next lower number: /hop/3 leads to 2, 1 and 0, which is three
      // redirects and then the final answer. A number that cannot be parsed counts as zero and
      // answers at once.
      int left = engine::ParseInteger<int>(path.substr(5)).value_or(0);
      if (left > 0) return redirect("302 Found", "/hop/" + std::to_string(left - 1));
      // The reply names the method of the last request, which lets the table check whether a
      // redirect changed it.
      ScriptedSocketServer::Write(fd, Reply("200 OK", "arrived by " + method));
      return;
    }
    if (path == "/absolute") return redirect("301 Moved Permanently", server.url("/hop/0"));
    // A 303 asks for the result to be fetched with GET, so the row that starts as PUT expects to
    // arrive by GET.
    if (path == "/see-other") return redirect("303 See Other", "/hop/0");
    if (path == "/to-https")
      return redirect("302 Found", "https://127.0.0.1:" + std::to_string(server.port()) + "/");
    if (path == "/no-location") return redirect("302 Found", "");
    // A 304 is in the 3xx range but is no redirect to follow, so its own status must appear in the
    // error and not a complaint about a missing Location.
    if (path == "/not-modified") return redirect("304 Not Modified", "");
    redirect("404 Not Found", "");
  });
  // The /hop/3 and /hop/9 rows lie on either side of the client's redirect limit; changing that
  // limit may call for new numbers here.
  const struct {
    const char* path;
    const char* method;
    WebResult expected;
    const char* text;  // the body, or a part of the error
  } cases[] = {
      {"/hop/3", "GET", WebResult::Success, "arrived by GET"},
      {"/absolute", "GET", WebResult::Success, "arrived by GET"},
      {"/see-other", "PUT", WebResult::Success, "arrived by GET"},
      {"/hop/9", "GET", WebResult::ProtocolError, "Too many redirects"},
      {"/to-https", "GET", WebResult::ProtocolError, "another scheme"},
      {"/no-location", "GET", WebResult::ProtocolError, "Location"},
      {"/not-modified", "GET", WebResult::ProtocolError, "304"},
  };
  for (const auto& c : cases) {
    auto req = Finish(std::string(c.method) == "PUT"
                          ? WebRequest::Put(server.url(c.path), "{}", "application/json", 5)
                          : WebRequest::Get(server.url(c.path), 5));
    EXPECT_EQ(req->result(), c.expected) << c.path << ": " << req->error();
    // A success is judged by its body and a failure by its error message, so one column of
    // expected text serves both.
    const std::string& seen = c.expected == WebResult::Success ? req->text() : req->error();
    EXPECT_NE(seen.find(c.text), std::string::npos) << c.path << ": " << seen;
  }
}

TEST(UrlTest, EscapeNeverLeavesAPlusOrReservedCharacter) {
  // The last character is two bytes in UTF-8, C3 and A9, and each is escaped by itself. A literal
  // plus becomes %2B because form decoding would read a bare one as a space.
  EXPECT_EQ(platform::Url::Escape("a b+c&d/é"), "a%20b%2Bc%26d%2F%C3%A9");
  EXPECT_EQ(platform::Url::Unescape("a%20b%2Bc"), "a b+c");
}

}  // namespace
