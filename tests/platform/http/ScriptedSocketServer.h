/*
 * Listens on a loopback port and serves one connection at a time on its own thread: accept, read
 * the request, record it, run the script, close. A script that stalls therefore keeps later
 * connections waiting until it returns. The stop flag links the destructor with the accept loop
 * and Stall, so a script that waits through Stall lets the server end early.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// A loopback server that misbehaves on purpose: each accepted connection is handed
// to a script that writes raw bytes (or nothing) and may stall before closing.
class ScriptedSocketServer {
 public:
  using Script = std::function<void(int fd, const std::string& request)>;

  explicit ScriptedSocketServer(Script script) : script_(std::move(script)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port zero lets the kernel pick a free port; getsockname then reads back the number for
    // url().
    addr.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(listen_, 8);
    thread_ = std::thread([this] { Run(); });
  }
  ~ScriptedSocketServer() {
    // Set before the join, so a script inside Stall wakes within about 10 ms instead of sleeping
    // out its full time.
    stop_ = true;
    ::shutdown(listen_, SHUT_RDWR);
    ::close(listen_);
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return port_; }
  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  const std::vector<std::string>& requests() const { return requests_; }

  // Sleeps in small steps so a stopping server is not held up for long.
  bool Stall(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stop_ && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !stop_;
  }
  // False once the client has gone.
  static bool Write(int fd, const std::string& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
      // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished
      // client into an error return; without it SIGPIPE could end the whole test process.
      ssize_t n = ::send(fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
      if (n <= 0) return false;
      off += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  void Run() {
    while (!stop_) {
      int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) return;
      std::string request = ReadRequest(fd);
      // Stored before the script runs, so the entry exists by the time a client receives a reply.
      requests_.push_back(request);
      script_(fd, request);
      ::close(fd);
    }
  }
  static std::string ReadRequest(int fd) {
    // A client that falls silent for two seconds ends the read, and the script gets whatever has
    // arrived.
    timeval tv{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string data;
    char buf[4096];
    size_t need = std::string::npos;
    while (true) {
      auto end = data.find("\r\n\r\n");
      if (end != std::string::npos && need == std::string::npos) {
        // The total size is fixed once, when the blank line is first found: with it at offset 60
        // and a Content-Length of 7, reading goes on until 60 + 4 + 7 = 71 bytes are in.
        need = end + 4;
        auto cl = data.find("Content-Length: ");
        if (cl != std::string::npos && cl < end) need += std::stoul(data.substr(cl + 16));
      }
      if (need != std::string::npos && data.size() >= need) break;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      data.append(buf, static_cast<size_t>(n));
    }
    return data;
  }

  Script script_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<std::string> requests_;
  std::thread thread_;
};
