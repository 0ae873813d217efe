#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/http/Url.h"

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace platform {

// One client connection, plain or TLS, under a single deadline for everything done on it:
// the connect, the handshake, every write and every read. Nothing on it outlasts the
// deadline, however slowly the other side trickles. Closed by its destructor.
class HttpConnection {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Error { None, Timeout, Connect, Tls, Certificate, Io, Cancelled };

  explicit HttpConnection(Clock::time_point deadline) : deadline_(deadline) {}
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  // https checks the certificate chain against the system's roots (or `caFile`, when set)
  // and the host name; a certificate's alternative names, when it has any, are the only
  // names that count.
  bool Connect(const Url& url, const std::string& caFile = {});
  bool WriteAll(std::string_view data);
  // The count, 0 at the end of the stream, -1 on an error or once the deadline passed.
  long Read(char* data, std::size_t size);

  Error error() const { return error_; }
  std::string message() const;

  // Quitting: every connection, now and later, gives up at its next wait.
  static void CancelAll();

 private:
  bool Wait(bool forWrite);
  bool Fail(Error e);
  long FailRead(Error e);
  bool Handshake(const Url& url, const std::string& caFile);
  Clock::time_point deadline_;
  int fd_ = -1;
  SSL* ssl_ = nullptr;
  SSL_CTX* ownCtx_ = nullptr;
  Error error_ = Error::None;
};

}  // namespace platform
