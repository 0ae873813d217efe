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
  double timeoutSeconds = 15;
  size_t maxBodyBytes = 8 * 1024 * 1024;
};

struct HttpResponse {
  WebResult result = WebResult::InProgress;
  long responseCode = 0;
  std::string body;
  std::string error;  // empty on success; contains "timeout" when the time limit ended it
};

// One blocking request, with a time limit over the whole exchange and a cap on the body.
// Runs on a worker thread; never throws.
class HttpTransport {
 public:
  static HttpResponse Perform(const HttpRequestOptions& request);
};

}  // namespace platform
