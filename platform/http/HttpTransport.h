#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// How a web request ended, in the classes the game's routines test.
enum class WebResult {
  InProgress = 0,
  Success = 1,
  ConnectionError = 2,
  ProtocolError = 3,
  DataProcessingError = 4
};
const char* ToString(WebResult result);

struct HttpRequestOptions {
  std::string method = "GET";  // GET or PUT
  std::string url;
  std::string body;
  std::string contentType;
  std::vector<std::pair<std::string, std::string>> headers;
  double timeoutSeconds = 15;  // the whole exchange: connect, send, status line, headers, body
  size_t maxBodyBytes = 8 * 1024 * 1024;
  std::string trustedCaFile;  // https: trust this CA file in place of the system's roots (tests)
};

struct HttpResponse {
  WebResult result = WebResult::InProgress;
  long responseCode = 0;
  std::string body;
  std::string error;  // empty on success; contains "timeout" when the time limit ended it
};

// One blocking request, with a time limit over the whole exchange, caps on the head and the
// body, and a few redirects followed on the same scheme. Runs on a worker thread; never throws.
class HttpTransport {
 public:
  static constexpr size_t kMaxHeadBytes = 64 * 1024;
  static HttpResponse Perform(const HttpRequestOptions& request);
};

}  // namespace platform
