/*
 * Runs a small HTTP server from one poll loop and a pool of workers. The loop accepts connections,
 * reads and checks requests and sends answers; a whole request goes to a worker through jobs_, and
 * its answer comes back through answers_ with a byte on the wake pipe. A socket has one owner at a
 * time, and mutex_ guards both queues. Route and Bind belong before Start, because workers read
 * routes_ without a lock.
 */
#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>

#include "engine/core/Parse.h"
#include "platform/files/OutsideText.h"
#include "platform/http/Url.h"

namespace server {
namespace {

constexpr std::size_t kMaxLoggedPath = 200;
constexpr double kDrainSeconds = 2;
// 8,388,608 bytes. Draining ends at this amount or after kDrainSeconds, whichever comes first.
constexpr std::size_t kMaxDrainBytes = 8 * 1024 * 1024;
constexpr std::size_t kMaxChunkLine = 1024;

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 413:
      return "Payload Too Large";
    case 415:
      return "Unsupported Media Type";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 505:
      return "HTTP Version Not Supported";
    case 507:
      return "Insufficient Storage";
    default:
      return "Unknown";
  }
}

// Each connection carries one request, so every answer announces the close.
std::string Message(int status, const std::string& contentType, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Percent-decoding of a path: a '+' stays a '+'.
std::string DecodePath(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A '%' without two hex digits after it is copied as it stands: "%41" becomes "A", while "%4"
    // at the end stays "%4".
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += platform::Url::Unescape(text.substr(i, 3));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Splits before decoding, so an escaped '&' or '=' stays inside its name or value. "a=1&&b" gives
// a as "1" and b as an empty string.
std::map<std::string, std::string> DecodeQuery(const std::string& query) {
  std::map<std::string, std::string> params;
  std::size_t start = 0;
  // After a trailing '&' start equals the size; that last round finds an empty pair and breaks.
  while (start <= query.size()) {
    std::size_t amp = query.find('&', start);
    std::string pair = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    if (!pair.empty()) {
      auto eq = pair.find('=');
      std::string key = platform::Url::Unescape(pair.substr(0, eq));
      std::string value =
          eq == std::string::npos ? std::string() : platform::Url::Unescape(pair.substr(eq + 1));
      params.emplace(std::move(key), std::move(value));  // the first of a repeated name counts
    }
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return params;
}

bool IEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for a negative char.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Digits only: a sign, a blank or a "0x" is never a length.
std::optional<std::size_t> Length(std::string_view text, int base) {
  if (text.empty()) return std::nullopt;
  for (unsigned char c : text)
    if (!(base == 16 ? std::isxdigit(c) : std::isdigit(c))) return std::nullopt;
  return engine::ParseInteger<std::size_t>(text, base);
}

// An address that is neither IPv4 nor IPv6 comes out as "?:0".
std::string PeerOf(const sockaddr_storage& addr) {
  char host[INET6_ADDRSTRLEN] = "?";
  int port = 0;
  if (addr.ss_family == AF_INET) {
    auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
    inet_ntop(AF_INET, &a->sin_addr, host, sizeof host);
    port = ntohs(a->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
    inet_ntop(AF_INET6, &a->sin6_addr, host, sizeof host);
    port = ntohs(a->sin6_port);
  }
  return std::string(host) + ":" + std::to_string(port);
}

}  // namespace

// A missing parameter and an empty one look the same to the caller.
std::string HttpRequest::Param(const std::string& name) const {
  auto it = params.find(name);
  return it == params.end() ? std::string() : it->second;
}

HttpServer::HttpServer(Limits limits, Logger logger) : limits_(limits), logger_(std::move(logger)) {}

HttpServer::~HttpServer() {
  // The loop polls listen_, so its thread has to end before the socket is closed.
  Stop();
  if (listen_ >= 0) ::close(listen_);
}

HttpServer::Clock::duration HttpServer::Seconds(double s) const {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

void HttpServer::Log(const std::string& line) {
  // Escaped here, so that no outside text reaches a log or a terminal raw.
  if (logger_) logger_(platform::OutsideText::ForLog(line, 2000));
}

// Dispatch tries routes in the order they were added, so an earlier match wins over a later one.
void HttpServer::Route(const std::string& method, const std::string& path, Handler handler) {
  routes_.push_back({{method, path}, std::move(handler)});
}

// Returns the port in use, or -1 when no address of the host could be bound.
int HttpServer::Bind(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return -1;
  // Takes the first address that both binds and listens; the condition on listen_ ends the walk
  // there.
  for (addrinfo* a = found; a && listen_ < 0; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 128) == 0)
      listen_ = fd;
    else
      ::close(fd);
  }
  ::freeaddrinfo(found);
  if (listen_ < 0) return -1;
  // Asked back from the socket, since with port 0 the system picks the number.
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
  return addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                    : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
}

// Does nothing when no socket is bound or the loop already runs.
void HttpServer::Start() {
  if (listen_ < 0 || loop_.joinable()) return;
  // Both ends are non-blocking: a worker must not hang on a full pipe, and the loop reads until
  // the pipe is empty.
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  stopping_ = false;
  loop_ = std::thread([this] { Loop(); });
  // A workers limit of 0 still starts one thread, or jobs would wait forever.
  for (std::size_t i = 0; i < std::max<std::size_t>(1, limits_.workers); ++i)
    workers_.emplace_back([this] { Work(); });
}

void HttpServer::Stop() {
  if (!loop_.joinable()) return;
  {
    // Set under the lock so that a worker between checking its condition and going to sleep cannot
    // miss the notify below.
    std::lock_guard l(mutex_);
    stopping_ = true;
  }
  char c = 1;
  // Ends the poll at once instead of at its next timeout.
  [[maybe_unused]] auto ignored = ::write(wake_[1], &c, 1);
  cv_.notify_all();
  loop_.join();
  for (auto& w : workers_) w.join();
  workers_.clear();
  // The threads are joined, so the queues need no lock, and the sockets still in them have no
  // other owner to close them.
  for (auto& job : jobs_) ::close(job.fd);
  for (auto& answer : answers_) ::close(answer.first);
  jobs_.clear();
  answers_.clear();
  ::close(wake_[0]);
  ::close(wake_[1]);
  // listen_ stays open, so Start can run again on the same port.
  wake_[0] = wake_[1] = -1;
}

void HttpServer::Loop() {
  // Belongs to the loop thread alone, so Connection objects need no lock.
  std::vector<Connection> open;
  std::vector<pollfd> fds;
  while (!stopping_) {
    // Answers the workers have made go out from here, so a slow reader holds no worker.
    {
      std::lock_guard l(mutex_);
      for (auto& [fd, bytes] : answers_) {
        Connection c;
        c.fd = fd;
        StartWriting(c, std::move(bytes));
        open.push_back(std::move(c));
      }
      answers_.clear();
    }
    auto now = Clock::now();
    // The poll sleeps until the nearest deadline, and for about a second at most.
    auto next = now + std::chrono::seconds(1);
    for (const auto& c : open) {
      // Both limits count from the accept; finding the end of the head swaps the shorter wait for
      // the whole request's, without restarting the clock.
      if (c.state == Connection::State::Reading)
        next = std::min(next, c.accepted + Seconds(c.headEnd ? limits_.requestSeconds : limits_.headSeconds));
      else
        next = std::min(next, c.until);
    }
    fds.clear();
    fds.push_back({wake_[0], POLLIN, 0});
    fds.push_back({listen_, POLLIN, 0});
    for (const auto& c : open)
      fds.push_back({c.fd, static_cast<short>(c.state == Connection::State::Writing ? POLLOUT : POLLIN), 0});
    // The cast drops fractions: 2.7 ms becomes 2, and the added 1 makes it 3. Without it poll
    // would wake just before the deadline and spin.
    auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
    if (::poll(fds.data(), fds.size(), static_cast<int>(std::max<long long>(0, waitMs))) < 0 &&
        errno != EINTR)
      break;
    if (stopping_) break;
    if (fds[0].revents) {
      char drop[64];
      // Several workers may each have left a byte; one left behind would make the next poll return
      // at once.
      while (::read(wake_[0], drop, sizeof drop) > 0) {
      }
    }

    for (std::size_t i = 0; i < open.size(); ++i) {
      // Two entries precede the connections, so open[i] belongs to fds[i + 2]. This holds because
      // open does not change between the filling of fds and this loop; new connections are added
      // after it.
      if (!fds[i + 2].revents) continue;
      if (open[i].state == Connection::State::Writing)
        WriteTo(open[i]);
      else
        ReadFrom(open[i]);
    }

    if (fds[1].revents & POLLIN) {
      for (;;) {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        int fd = ::accept4(listen_, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        // Counts only the connections the loop holds; those with a worker are not in open.
        if (open.size() >= limits_.maxPending) {
          ::close(fd);  // too many connections at once: the newest gets nothing
          continue;
        }
        Connection c;
        c.fd = fd;
        c.peer = PeerOf(addr);
        c.accepted = Clock::now();
        open.push_back(std::move(c));
      }
    }

    // A request has a total time for its line and headers, and one for the whole of it:
    // a byte now and then buys nothing.
    now = Clock::now();
    for (auto& c : open) {
      switch (c.state) {
        case Connection::State::Reading:
          if (!c.headEnd && now >= c.accepted + Seconds(limits_.headSeconds))
            Reject(c, 408, "the request line and headers did not arrive in time");
          else if (now >= c.accepted + Seconds(limits_.requestSeconds))
            Reject(c, 408, "the request did not arrive in time");
          break;
        case Connection::State::Writing:
        case Connection::State::Draining:
          if (now >= c.until) {
            ::close(c.fd);
            c.state = Connection::State::Closed;
          }
          break;
        case Connection::State::Closed:
          break;
      }
    }
    // Closed covers both sockets already closed and sockets handed to a worker, so nothing is
    // closed here. Removing them once at the end of the round keeps the indexes above valid.
    open.erase(std::remove_if(open.begin(), open.end(),
                              [](const Connection& c) { return c.state == Connection::State::Closed; }),
               open.end());
  }
  // On the way out the loop closes what it still owns; Stop closes what is left in the queues.
  for (auto& c : open) ::close(c.fd);
}

// Reads until the socket has nothing more for now, then moves the request on as far as the bytes
// allow. Also serves connections in the draining state, whose bytes are only counted.
void HttpServer::ReadFrom(Connection& c) {
  char buf[16384];
  for (;;) {
    ssize_t n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {  // gone, or done sending after its answer
      ::close(c.fd);
      c.state = Connection::State::Closed;
      return;
    }
    if (c.state == Connection::State::Draining) {
      c.drained += static_cast<std::size_t>(n);
      // Makes the deadline pass now, so the sweep later in the same round closes the socket.
      if (c.drained > kMaxDrainBytes) c.until = Clock::now();
      continue;
    }
    c.buffer.append(buf, static_cast<std::size_t>(n));
    // Never more than a whole request's worth in memory.
    if (c.buffer.size() > limits_.maxHeadBytes + limits_.maxBodyBytes) break;
  }
  if (c.state != Connection::State::Reading) return;
  if (!c.headEnd && !ReadHead(c)) return;

  // Everything after the head counts, so for a chunked body the size lines and line ends use up
  // the limit too.
  const std::size_t received = c.buffer.size() - c.headEnd;
  if (received > limits_.maxBodyBytes) return Reject(c, 413, "the body is larger than the limit");
  if (c.chunked) {
    int got = Dechunk(c);
    if (got == 0) return;
    if (got == -2) return Reject(c, 413, "the body is larger than the limit");
    if (got < 0) return Reject(c, 400, "malformed chunked body");
  } else {
    // With no Content-Length and no chunks, length is 0 and the request is whole as soon as its
    // head is.
    if (received < c.length) return;
    // Bytes past the stated length are dropped, as the connection serves one request.
    c.request.body = c.buffer.substr(c.headEnd, c.length);
  }
  {
    std::lock_guard l(mutex_);
    jobs_.push_back(Job{c.fd, std::move(c.request)});
  }
  cv_.notify_one();
  c.state = Connection::State::Closed;  // the worker owns the socket now
}

// The head, once it is whole; false while it is not (or when it was refused).
bool HttpServer::ReadHead(Connection& c) {
  // The blank line may be split between reads, so the search steps back 3 bytes. If 100 scanned
  // bytes end in "\r\n\r" and the next brings "\n", it starts at 97 and finds all four.
  std::size_t from = c.scanned > 3 ? c.scanned - 3 : 0;
  std::size_t crlf = c.buffer.find("\r\n\r\n", from);
  std::size_t lf = c.buffer.find("\n\n", from);
  // Just past the blank line, whichever form comes first. npos is the largest value, so min
  // prefers the form that was found; it is tested before adding, as npos + 4 would wrap to 3.
  std::size_t end =
      std::min(crlf == std::string::npos ? crlf : crlf + 4, lf == std::string::npos ? lf : lf + 2);
  c.scanned = c.buffer.size();
  // Before the end is found the whole buffer counts against the limit; afterwards only the head
  // does, so body bytes that came along with it are not held against it.
  if (end == std::string::npos ? c.buffer.size() > limits_.maxHeadBytes : end > limits_.maxHeadBytes) {
    Reject(c, 431, "the request line and headers are too large");
    return false;
  }
  if (end == std::string::npos) return false;
  c.headEnd = end;
  const std::string head = c.buffer.substr(0, end);
  bool given = false;
  platform::HttpWire wire([&](char* data, std::size_t size) -> long {
    // The head is handed over on the first call; a second call gets 0, the end of input.
    if (given) return 0;
    given = true;
    std::size_t n = std::min(size, head.size());
    std::copy_n(head.data(), n, data);
    return static_cast<long>(n);
  });
  HttpRequest& r = c.request;
  auto refuse = [&](int status, const char* why) {
    Reject(c, status, why);
    return false;
  };
  if (wire.ReadHead(r.head, limits_.maxHeadBytes) != platform::HttpWire::Outcome::Ok)
    return refuse(400, "malformed request head");
  const std::string& line = r.head.startLine;
  auto sp1 = line.find(' ');
  auto sp2 = line.rfind(' ');
  // In "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from 4.
  // With a single space both searches meet at the same place and the line is refused.
  if (sp1 == std::string::npos || sp1 == sp2) return refuse(400, "malformed request line");
  r.method = line.substr(0, sp1);
  const std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string version = line.substr(sp2 + 1);
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return refuse(505, "unsupported version");
  if (target.empty() || target[0] != '/') return refuse(400, "malformed request target");
  // Cut at the '?' before decoding, so an escaped one remains part of the path.
  auto q = target.find('?');
  r.path = DecodePath(target.substr(0, q));
  if (q != std::string::npos) r.params = DecodeQuery(target.substr(q + 1));
  r.peer = c.peer;
  // A body comes as it is: a compressed one could decode past any cap.
  const std::string encoding = r.head.Field("Content-Encoding");
  if (!encoding.empty() && !IEquals(encoding, "identity"))
    return refuse(415, "compressed bodies are not accepted");
  if (r.head.Has("Transfer-Encoding")) {
    // Two framings at once are how requests are smuggled.
    if (!IEquals(r.head.Field("Transfer-Encoding"), "chunked") || r.head.Has("Content-Length"))
      return refuse(400, "unsupported body framing");
    c.chunked = true;
    c.chunkAt = c.headEnd;
  } else if (r.head.Has("Content-Length")) {
    auto n = Length(r.head.Field("Content-Length"), 10);
    if (!n) return refuse(400, "malformed Content-Length");
    // Refused on the stated length alone, before the body is waited for.
    if (*n > limits_.maxBodyBytes) return refuse(413, "the body is larger than the limit");
    c.length = *n;
  }
  // A client that sent this header may hold its body back until told to go on. It comes after the
  // checks above, so a refused request gets its error instead.
  if ((c.chunked || c.length) && IEquals(r.head.Field("Expect"), "100-continue")) {
    const char* go = "HTTP/1.1 100 Continue\r\n\r\n";
    [[maybe_unused]] auto sent =
        ::send(c.fd, go, std::char_traits<char>::length(go), MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  return true;
}

// Decodes the chunks that have arrived: 1 when the body is whole, 0 for more to come,
// -1 when malformed, -2 past the cap.
int HttpServer::Dechunk(Connection& c) {
  using Chunk = Connection::Chunk;
  // The body and the position are kept in the connection, so each call goes on where the last one
  // stopped. "4\r\nabcd\r\n0\r\n\r\n" passes through Size, Data, DataEnd, Size and Trailers and
  // leaves "abcd".
  std::string& body = c.request.body;
  for (;;) {
    if (c.chunk == Chunk::Data) {
      std::size_t take = std::min(c.chunkLeft, c.buffer.size() - c.chunkAt);
      body.append(c.buffer, c.chunkAt, take);
      c.chunkAt += take;
      c.chunkLeft -= take;
      // The buffer is used up in the middle of a chunk; the state stays Data for the next read.
      if (c.chunkLeft) return 0;
      c.chunk = Chunk::DataEnd;
    }
    std::size_t lf = c.buffer.find('\n', c.chunkAt);
    // An unfinished line may wait for more bytes up to 1024; past that it counts as malformed.
    if (lf == std::string::npos) return c.buffer.size() - c.chunkAt > kMaxChunkLine ? -1 : 0;
    std::string line = c.buffer.substr(c.chunkAt, lf - c.chunkAt);
    c.chunkAt = lf + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    switch (c.chunk) {
      case Chunk::Size: {
        // Whatever follows a ';' is a chunk extension and is ignored: "1a;x=y" is a chunk of 26
        // bytes.
        std::string size = line.substr(0, line.find(';'));
        while (!size.empty() && (size.back() == ' ' || size.back() == '\t')) size.pop_back();
        auto n = Length(size, 16);
        if (!n) return -1;
        // Compares with the room left, because adding a huge size to body.size() could wrap. With
        // a limit of 100 and 90 bytes held, a chunk of "a" (10) fits and "b" (11) gives -2.
        if (*n > limits_.maxBodyBytes - std::min(body.size(), limits_.maxBodyBytes)) return -2;
        c.chunkLeft = *n;
        // A chunk of size 0 ends the data, and trailer lines follow.
        c.chunk = *n ? Chunk::Data : Chunk::Trailers;
        break;
      }
      case Chunk::DataEnd:
        // The data must be followed directly by a line end; anything else means the stated size
        // was wrong.
        if (!line.empty()) return -1;
        c.chunk = Chunk::Size;
        break;
      case Chunk::Trailers:
        // Trailer lines are skipped until the empty one that ends the body.
        if (line.empty()) return 1;
        break;
      case Chunk::Data:
        break;
    }
  }
}

// The detail goes to the log, while the client gets only the status and its standard phrase. The
// connection is no longer Reading afterwards, so callers return at once.
void HttpServer::Reject(Connection& c, int status, const std::string& why) {
  Log(c.peer + " refused: " + std::to_string(status) + " " + why);
  StartWriting(c, Message(status, "text/plain", std::string(Reason(status)) + "\n"));
}

void HttpServer::StartWriting(Connection& c, std::string bytes) {
  c.state = Connection::State::Writing;
  c.out = std::move(bytes);
  c.sent = 0;
  // The request bytes are no longer needed, and a slow reader should not keep them in memory.
  c.buffer.clear();
  c.buffer.shrink_to_fit();
  // One deadline for the whole answer; sending a part of it does not extend it.
  c.until = Clock::now() + Seconds(limits_.writeSeconds);
  // Tries at once, since a short answer often fits the socket's buffer; the connection may already
  // be Draining or Closed when this returns.
  WriteTo(c);
}

void HttpServer::WriteTo(Connection& c) {
  while (c.sent < c.out.size()) {
    ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      c.sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // The state stays Writing, so the loop polls for POLLOUT and calls again; sent marks where to
    // go on.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // the rest when it can take it
    ::close(c.fd);
    c.state = Connection::State::Closed;
    return;
  }
  StartDraining(c);
}

// The answer is out. What the client still sends is read and dropped for a moment before the
// close, so that unread bytes do not reset the connection before the client reads the answer.
void HttpServer::StartDraining(Connection& c) {
  ::shutdown(c.fd, SHUT_WR);
  c.state = Connection::State::Draining;
  c.out.clear();
  c.out.shrink_to_fit();
  c.until = Clock::now() + Seconds(kDrainSeconds);
}

// Takes one job at a time and runs its handler outside the lock, so a slow handler holds up
// neither the loop nor the other workers.
void HttpServer::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock l(mutex_);
      cv_.wait(l, [this] { return stopping_ || !jobs_.empty(); });
      // Jobs still queued at a stop are not run; Stop closes their sockets.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    HttpReply reply;
    // An exception that left the thread would end the process; here it costs one request a 500.
    try {
      reply = Dispatch(job.request);
    } catch (const std::exception& e) {
      Log("handler failed: " + std::string(e.what()));
      reply = {500, "text/plain", "server error"};
    }
    // The path only: query values (test codes) stay out of the log.
    const std::string& path = job.request.path;
    Log(job.request.method.substr(0, 16) + " " + path.substr(0, kMaxLoggedPath) +
        (path.size() > kMaxLoggedPath ? "..." : "") + " " + std::to_string(reply.status));
    {
      std::lock_guard l(mutex_);
      // Gives the socket back to the loop, which does the sending.
      answers_.emplace_back(job.fd, Message(reply.status, reply.contentType, reply.body));
    }
    char c = 1;
    // Written after the answer is queued, so the loop finds it on waking. If the pipe is full the
    // write fails, but the bytes already in it wake the loop just the same.
    [[maybe_unused]] auto ignored = ::write(wake_[1], &c, 1);
  }
}

HttpReply HttpServer::Dispatch(const HttpRequest& request) {
  bool pathKnown = false;
  for (const auto& [key, handler] : routes_) {
    const auto& [method, path] = key;
    bool match = !path.empty() && path.back() == '*'
                     ? request.path.compare(0, path.size() - 1, path, 0, path.size() - 1) == 0
                     : request.path == path;
    if (!match) continue;
    pathKnown = true;
    // With another method the search goes on, as the same path may be registered again; if nothing
    // fits, the answer is 405 rather than 404.
    if (method == request.method) return handler(request);
  }
  return pathKnown ? HttpReply{405, "text/plain", "method not allowed"}
                   : HttpReply{404, "text/plain", "not found"};
}

}  // namespace server
