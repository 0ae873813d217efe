#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "platform/http/HttpTransport.h"

namespace platform {

// A GET or PUT sent on a worker thread and finished on the main thread, so a
// routine can co_await it and read the outcome afterwards.
class WebRequest : public engine::AsyncOperation {
 public:
  using Transport = std::function<HttpResponse(const HttpRequestOptions&)>;

  static std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds = 15);
  static std::shared_ptr<WebRequest> Put(const std::string& url, std::string body,
                                         std::string contentType = "application/json",
                                         double timeoutSeconds = 15);
  static std::shared_ptr<WebRequest> Send(HttpRequestOptions options);

  // The configured host (ServiceConfig "hosts"/<name>) followed by `pathAndQuery`.
  static std::string HostUrl(const std::string& hostName, const std::string& pathAndQuery);

  WebResult result() const { return response_.result; }
  long responseCode() const { return response_.responseCode; }
  const std::string& text() const { return response_.body; }
  const std::string& bytes() const { return response_.body; }
  const std::string& error() const { return response_.error; }
  const std::string& url() const { return options_.url; }
  const HttpRequestOptions& request() const { return options_; }

  // Tests put a scripted transport in place of the network (it still runs on the worker).
  static void SetTransport(Transport transport);
  static void ResetTransport();
  // The body cap applied when a request sets none ("http"/"maxBodyBytes" of the configuration).
  static size_t DefaultMaxBodyBytes();

 private:
  HttpRequestOptions options_;
  HttpResponse response_;
};

}  // namespace platform
