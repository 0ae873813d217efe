#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/HttpWire.h"

namespace server {

struct HttpRequest {
  std::string method;
  std::string path;                           // percent-decoded
  std::map<std::string, std::string> params;  // the decoded query
  platform::HttpHead head;
  std::string body;
  std::string peer;
  std::string Param(const std::string& name) const;
};

struct HttpReply {
  int status = 200;
  std::string contentType = "text/plain";
  std::string body;
};

// The stand-in's HTTP/1.1 server: one request per connection. A single thread accepts and
// reads every request whole (line, headers and body) within a total time limit and caps,
// so a slow or hostile client never holds a worker; workers only answer complete requests.
class HttpServer {
 public:
  struct Limits {
    double headSeconds = 10;     // the request line and headers, from the accept
    double requestSeconds = 30;  // the whole request, body included
    double writeSeconds = 10;    // sending the answer
    std::size_t maxHeadBytes = 16 * 1024;
    std::size_t maxBodyBytes = 1024 * 1024;  // as received (chunk framing included) and as decoded
    std::size_t maxPending = 512;            // connections still being read; past it new ones are closed
    std::size_t workers = 4;
  };
  using Handler = std::function<HttpReply(const HttpRequest&)>;
  // Every line the server logs, control characters already escaped.
  using Logger = std::function<void(const std::string&)>;

  explicit HttpServer(Limits limits, Logger logger);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // `path` exact, or a prefix when it ends with '*'.
  void Route(const std::string& method, const std::string& path, Handler handler);
  // The port bound (a free one for 0), or -1.
  int Bind(const std::string& host, int port);
  void Start();  // serves on threads of its own
  void Stop();

 private:
  using Clock = std::chrono::steady_clock;
  // A connection in the loop's hands: being read, being answered, or drained before it closes.
  struct Connection {
    enum class State { Reading, Writing, Draining, Closed };
    int fd = -1;
    std::string peer;
    State state = State::Reading;
    Clock::time_point accepted;
    Clock::time_point until;  // the end of the writing or draining
    std::string buffer;
    std::size_t scanned = 0;  // where the search for the end of the head goes on
    std::size_t headEnd = 0;  // 0 until the head is whole
    std::size_t length = 0;   // the body's Content-Length
    bool chunked = false;
    // Chunked decoding, as the bytes arrive.
    enum class Chunk { Size, Data, DataEnd, Trailers } chunk = Chunk::Size;
    std::size_t chunkAt = 0;
    std::size_t chunkLeft = 0;
    std::size_t drained = 0;
    std::string out;  // the answer being written
    std::size_t sent = 0;
    HttpRequest request;
  };
  struct Job {
    int fd = -1;
    HttpRequest request;
  };
  void Loop();
  void Work();
  void ReadFrom(Connection& c);
  void WriteTo(Connection& c);
  bool ReadHead(Connection& c);
  int Dechunk(Connection& c);
  void Reject(Connection& c, int status, const std::string& why);
  void StartWriting(Connection& c, std::string bytes);
  void StartDraining(Connection& c);
  HttpReply Dispatch(const HttpRequest& request);
  void Log(const std::string& line);
  Clock::duration Seconds(double s) const;

  Limits limits_;
  Logger logger_;
  std::vector<std::pair<std::pair<std::string, std::string>, Handler>> routes_;
  int listen_ = -1;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stopping_{false};
  std::thread loop_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Job> jobs_;
  std::deque<std::pair<int, std::string>> answers_;  // from the workers, for the loop to write
};

}  // namespace server
