#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "server/DailyChallenges.h"
#include "server/LiveEvent.h"

namespace httplib {
class Server;
}

namespace server {

struct ServerConfig {
  std::string bind = "127.0.0.1";
  int port = 8765;          // 0 picks a free port
  std::string contentDir;   // assets/server
  std::string dataDir;      // where telemetry is stored
  std::string app = "VQR";  // the app code the test-screen check expects
  std::string testCode;     // empty: no code is granted
  size_t maxPutBytes = 1024 * 1024;
  std::string eventStart;  // the live event's start (LiveEvent::ParseStart); empty: an hour ago
};

// The local stand-in for the maker's web services: levels, daily challenges,
// the live event and its image, level telemetry and the test-screen code check.
class ContentServer {
 public:
  explicit ContentServer(ServerConfig config);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Binds and serves on a thread of its own; false when the address cannot be bound.
  bool Start();
  void Stop();
  int Port() const { return port_; }
  std::string BaseUrl() const;
  std::string TelemetryPath() const;

 private:
  void Routes();
  ServerConfig config_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::mutex telemetryMutex_;
  std::unique_ptr<DailyChallenges> daily_;
  std::optional<LiveEvent> event_;
  int port_ = 0;
};

}  // namespace server
