/*
 * Opens a TCP connection, runs TLS over it for https, and moves bytes in both directions. The
 * socket is non-blocking: the methods try an operation and, when it cannot go on, call Wait, which
 * polls in short slices until the socket is ready, the deadline passes or the process-wide cancel
 * flag is set. A failure is kept in error_, which message() turns into text. Connect is to be
 * called once per object, before WriteAll and Read, since the TLS objects it sets up are released
 * only by the destructor.
 */
#include "platform/http/HttpConnection.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>

namespace platform {
namespace {

// Set up at load, before any request thread uses it (its clean-up at exit then runs last).
[[maybe_unused]] const int kOpenSslReady = OPENSSL_init_ssl(0, nullptr);
// Nothing here clears it again, so connections made after CancelAll fail at once too. Atomic,
// because it may be set while other threads are waiting.
std::atomic<bool> cancelled{false};
// Waits are cut into slices so that quitting is noticed soon.
constexpr int kSliceMs = 100;

// The caller owns the result; null means it could not be set up. A CA file takes the place of the
// system's roots and is not added to them. Without SSL_VERIFY_PEER a client handshake would go on
// despite a bad chain.
SSL_CTX* NewContext(const std::string& caFile) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  if (!ctx) return nullptr;
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  bool trusted = caFile.empty() ? SSL_CTX_set_default_verify_paths(ctx) == 1
                                : SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr) == 1;
  if (!trusted) {
    SSL_CTX_free(ctx);
    return nullptr;
  }
  return ctx;
}

// Built on the first call, shared by all threads and kept until exit. A failure is kept as well:
// null is then returned each time.
SSL_CTX* SystemContext() {
  static SSL_CTX* ctx = NewContext({});
  return ctx;
}

bool IsIpAddress(const std::string& host) {
  unsigned char buf[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buf) == 1 || inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

}  // namespace

void HttpConnection::CancelAll() { cancelled = true; }

HttpConnection::~HttpConnection() {
  if (ssl_) SSL_free(ssl_);
  if (ownCtx_) SSL_CTX_free(ownCtx_);
  // SSL_set_fd leaves the descriptor with its owner, so SSL_free has not closed it.
  if (fd_ >= 0) ::close(fd_);
}

bool HttpConnection::Fail(Error e) {
  error_ = e;
  return false;
}

long HttpConnection::FailRead(Error e) {
  error_ = e;
  return -1;
}

std::string HttpConnection::message() const {
  switch (error_) {
    case Error::None:
      return {};
    case Error::Timeout:
      return "Request timeout";
    case Error::Connect:
      return "Cannot connect to destination host";
    case Error::Tls:
      return "Unable to complete SSL connection";
    case Error::Certificate:
      return "Cannot verify the server's certificate";
    case Error::Io:
      return "Connection failed";
    case Error::Cancelled:
      return "Request cancelled";
  }
  return "Connection failed";
}

// Until the socket is ready, the deadline passes or the game quits.
bool HttpConnection::Wait(bool forWrite) {
  for (;;) {
    if (cancelled) return Fail(Error::Cancelled);
    // Rounded down to whole milliseconds, so less than one left counts as a timeout. With 250 ms
    // left, the polls last at most about 100, 100 and 50 ms.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    if (left <= 0) return Fail(Error::Timeout);
    pollfd p{fd_, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, kSliceMs)));
    if (n > 0) return true;  // ready, or an error the next call reports
    // An interrupted poll, like a slice that ends with nothing ready, goes round again to check
    // the flag and the deadline.
    if (n < 0 && errno != EINTR) return Fail(Error::Io);
  }
}

bool HttpConnection::Connect(const Url& url, const std::string& caFile) {
  if (cancelled) return Fail(Error::Cancelled);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string host = url.host;
  // An IPv6 literal in brackets, such as "[::1]", is looked up as "::1", the form getaddrinfo
  // takes.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (::getaddrinfo(host.c_str(), std::to_string(url.port).c_str(), &hints, &found) != 0 || !found)
    return Fail(Clock::now() >= deadline_ ? Error::Timeout : Error::Connect);
  bool connected = false;
  for (addrinfo* a = found; a && !connected; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    // The socket of the address tried before is closed here, so fd_ holds just the current
    // attempt, which is the one Wait polls.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    if (::connect(fd_, a->ai_addr, a->ai_addrlen) == 0) {
      connected = true;
      break;
    }
    if (errno != EINPROGRESS) continue;
    if (!Wait(true)) break;  // out of time (or quitting): no other address is tried
    // Being writable does not mean being connected: a refused connect wakes poll too. SO_ERROR
    // holds the outcome, 0 for success.
    int err = 0;
    socklen_t len = sizeof err;
    connected = ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
  }
  ::freeaddrinfo(found);
  // A Timeout or Cancelled set by Wait is kept; otherwise the addresses ran out and the error is
  // Connect.
  if (!connected) return error_ != Error::None ? false : Fail(Error::Connect);
  int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  error_ = Error::None;
  return url.scheme != "https" || Handshake(url, caFile);
}

bool HttpConnection::Handshake(const Url& url, const std::string& caFile) {
  SSL_CTX* ctx = SystemContext();
  // Kept in ownCtx_ so that the destructor frees it; the shared system context must not be freed
  // there.
  if (!caFile.empty()) ctx = ownCtx_ = NewContext(caFile);
  if (!ctx || !(ssl_ = SSL_new(ctx))) return Fail(Error::Tls);
  SSL_set_fd(ssl_, fd_);
  std::string host = url.host;
  if (host.size() > 2 && host.front() == '[') host = host.substr(1, host.size() - 2);
  // OpenSSL's own host check: subject alternative names when there are any, else the
  // common name; no partial wildcards.
  if (IsIpAddress(host)) {
    // An address is matched against the certificate's IP entries. No server name is sent for it,
    // since that TLS extension carries DNS names only.
    if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), host.c_str()) != 1) return Fail(Error::Tls);
  } else {
    SSL_set_tlsext_host_name(ssl_, host.c_str());
    SSL_set_hostflags(ssl_, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (SSL_set1_host(ssl_, host.c_str()) != 1) return Fail(Error::Tls);
  }
  for (;;) {
    // SSL_get_error also looks at this thread's error queue, so an entry left by an earlier call
    // would distort its answer. WriteAll and Read clear it for the same reason.
    ERR_clear_error();
    int rc = SSL_connect(ssl_);
    if (rc == 1) return true;
    int e = SSL_get_error(ssl_, rc);
    if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
      // The direction comes from OpenSSL, not from the caller's operation: TLS may have to read in
      // order to write, and the reverse.
      if (!Wait(e == SSL_ERROR_WANT_WRITE)) return false;
      continue;
    }
    if (SSL_get_verify_result(ssl_) != X509_V_OK) return Fail(Error::Certificate);
    return Fail(Error::Tls);
  }
}

bool HttpConnection::WriteAll(std::string_view data) {
  while (!data.empty()) {
    if (ssl_) {
      ERR_clear_error();
      size_t n = 0;
      // After a WANT result the same pointer and length are passed again, as OpenSSL requires;
      // `data` moves on only after a success.
      int rc = SSL_write_ex(ssl_, data.data(), data.size(), &n);
      if (rc == 1) {
        data.remove_prefix(n);
        continue;
      }
      int e = SSL_get_error(ssl_, rc);
      if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) return Fail(Error::Io);
      if (!Wait(e == SSL_ERROR_WANT_WRITE)) return false;
      continue;
    }
    // MSG_NOSIGNAL turns a write to a closed peer into an error in place of a SIGPIPE, which by
    // default ends the process.
    ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      data.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!Wait(true)) return false;
      continue;
    }
    return Fail(Error::Io);
  }
  return true;
}

long HttpConnection::Read(char* data, std::size_t size) {
  for (;;) {
    if (cancelled) return FailRead(Error::Cancelled);
    // Checked on each pass, even when bytes are ready, because Wait runs only when there are none.
    // A peer that keeps sending a little at a time cannot stretch the deadline.
    if (Clock::now() >= deadline_) return FailRead(Error::Timeout);
    if (ssl_) {
      ERR_clear_error();
      size_t n = 0;
      int rc = SSL_read_ex(ssl_, data, size, &n);
      if (rc == 1) return static_cast<long>(n);
      int e = SSL_get_error(ssl_, rc);
      // A peer that closes without a TLS goodbye ends the stream too; lengths catch a cut body.
      if (e == SSL_ERROR_ZERO_RETURN || (e == SSL_ERROR_SYSCALL && ERR_peek_error() == 0)) return 0;
      if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) return FailRead(Error::Io);
      if (!Wait(e == SSL_ERROR_WANT_WRITE)) return -1;
      continue;
    }
    ssize_t n = ::recv(fd_, data, size, MSG_DONTWAIT);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!Wait(false)) return -1;
      continue;
    }
    return FailRead(Error::Io);
  }
}

}  // namespace platform
