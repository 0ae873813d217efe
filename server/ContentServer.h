#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/DailyChallenges.h"
#include "server/LiveEvent.h"

namespace server {

class HttpServer;

struct ServerConfig {
  std::string bind = "127.0.0.1";
  int port = 8765;          // 0 picks a free port
  std::string contentDir;   // assets/server
  std::string dataDir;      // where telemetry is stored
  std::string app = "VQR";  // the app code the test-screen check expects
  std::string testCode;     // empty: no code is granted
  size_t maxPutBytes = 1024 * 1024;
  std::string eventStart;  // the live event's start (LiveEvent::ParseStart); empty: an hour ago
  // Past this size the telemetry file takes no more lines: a PUT is answered 507.
  size_t maxTelemetryBytes = size_t{64} << 20;
  double headSeconds = 10;  // a request's whole time for its line and headers
  // Where log lines go (escaped); standard error when empty.
  std::function<void(const std::string&)> log;
};

// The local stand-in for the maker's web services: levels, daily challenges,
// the live event and its image, level telemetry and the test-screen code check.
class ContentServer {
 public:
  explicit ContentServer(ServerConfig config);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Binds and serves on threads of its own; false when the address cannot be bound.
  bool Start();
  void Stop();
  int Port() const { return port_; }
  std::string BaseUrl() const;
  std::string TelemetryPath() const;

 private:
  void Routes();
  void Log(const std::string& line);
  ServerConfig config_;
  std::unique_ptr<HttpServer> http_;
  std::mutex telemetryMutex_;
  std::unique_ptr<DailyChallenges> daily_;
  std::optional<LiveEvent> event_;
  int port_ = 0;
};

}  // namespace server
