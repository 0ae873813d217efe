// The client checks server certificates: the chain must lead to a trusted root, and the
// host must be one the certificate names.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/MainThread.h"
#include "platform/http/WebRequest.h"
#include "tests/platform/http/TestCertificates.h"

namespace {

struct Outcome {
  platform::WebResult result;
  std::string error;
  std::string text;
  // Set by the server's handler, so it tells whether a request got through the handshake, apart
  // from what the client reports.
  bool served;
};

// One GET to a loopback TLS server presenting `certBase`.crt, by `host`, trusting `caFile`.
Outcome FetchOver(const std::string& certBase, const std::string& caFile, const std::string& host) {
  engine::MainThread::SetMainThreadToCurrent();
  httplib::SSLServer server((certBase + ".crt").c_str(), (certBase + ".key").c_str());
  EXPECT_TRUE(server.is_valid());
  bool served = false;
  server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
    served = true;
    res.set_content("secret", "text/plain");
  });
  // Binding on this thread makes the port known before the URL is built and before the listening
  // thread starts.
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  platform::HttpRequestOptions options;
  options.url = "https://" + host + ":" + std::to_string(port) + "/";
  options.timeoutSeconds = 5;
  options.trustedCaFile = caFile;
  auto req = platform::WebRequest::Send(options);
  // The guard is twice the request's own 5 s limit, so a request that never ends shows up as a
  // failed expectation and not as a hung test.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!req->isDone() && std::chrono::steady_clock::now() < end) {
    // The request is finished by work queued for the main thread; without draining, isDone() would
    // stay false.
    engine::MainThread::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  server.stop();
  // Joined before the outcome is built, so the handler can no longer be writing to served when it
  // is read.
  thread.join();
  EXPECT_TRUE(req->isDone());
  return {req->result(), req->error(), req->text(), served};
}

TEST(TlsTest, OnlyATrustedCertificateThatNamesTheHostIsAccepted) {
  // The process id keeps test runs side by side from overwriting each other's files. The object
  // stays alive through the loop because its destructor deletes the certificates that the servers
  // load.
  TestCertificates certs("/tmp/vorna-tls-" + std::to_string(::getpid()));
  const struct {
    const char* name;
    std::string cert;
    std::string trust;
    std::string host;
    bool accepted;
  } cases[] = {
      {"names the address", certs.Leaf("ip", "127.0.0.1", "IP:127.0.0.1"), certs.caFile(), "127.0.0.1", true},
      {"names the host", certs.Leaf("dns", "localhost", "DNS:localhost"), certs.caFile(), "localhost", true},
      // Alternative names are present, so a matching common name does not count.
      {"common name only matches a host", certs.Leaf("dnscn", "localhost", "DNS:elsewhere.example"),
       certs.caFile(), "localhost", false},
      {"common name only matches an address", certs.Leaf("ipcn", "127.0.0.1", "DNS:elsewhere.example"),
       certs.caFile(), "127.0.0.1", false},
      {"untrusted issuer", certs.Leaf("ip2", "127.0.0.1", "IP:127.0.0.1"), "", "127.0.0.1", false},
  };
  for (const auto& c : cases) {
    Outcome got = FetchOver(c.cert, c.trust, c.host);
    if (c.accepted) {
      EXPECT_EQ(got.result, platform::WebResult::Success) << c.name << ": " << got.error;
      EXPECT_EQ(got.text, "secret") << c.name;
    } else {
      // A refused certificate counts as a failed connection, not as an HTTP error, since no
      // response was ever read.
      EXPECT_EQ(got.result, platform::WebResult::ConnectionError) << c.name;
      EXPECT_NE(got.error.find("certificate"), std::string::npos) << c.name << ": " << got.error;
      EXPECT_TRUE(got.text.empty()) << c.name;
      // Shows that the check comes before the request is sent: a client that sent first and
      // verified later would still have reached the handler.
      EXPECT_FALSE(got.served) << c.name;
    }
  }
}

}  // namespace
