#include "platform/http/WebRequest.h"

#include <chrono>
#include <mutex>

#include "engine/core/MainThread.h"
#include "platform/http/HttpWorker.h"
#include "platform/http/ServiceConfig.h"

namespace platform {
namespace {

std::mutex transportMutex;
WebRequest::Transport transportOverride;

WebRequest::Transport CurrentTransport() {
  std::lock_guard l(transportMutex);
  return transportOverride;
}

}  // namespace

void WebRequest::SetTransport(Transport transport) {
  std::lock_guard l(transportMutex);
  transportOverride = std::move(transport);
}

void WebRequest::ResetTransport() { SetTransport(nullptr); }

size_t WebRequest::DefaultMaxBodyBytes() {
  double n = ServiceConfig::Number("/http/maxBodyBytes", 8.0 * 1024 * 1024);
  return n > 0 ? static_cast<size_t>(n) : 8 * 1024 * 1024;
}

std::string WebRequest::HostUrl(const std::string& hostName, const std::string& pathAndQuery) {
  return ServiceConfig::Host(hostName) + pathAndQuery;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
  HttpRequestSpec spec;
  spec.method = "GET";
  spec.url = url;
  spec.timeoutSeconds = timeoutSeconds;
  spec.maxBodyBytes = DefaultMaxBodyBytes();
  return Send(std::move(spec));
}

std::shared_ptr<WebRequest> WebRequest::Put(const std::string& url, std::string body, std::string contentType, double timeoutSeconds) {
  HttpRequestSpec spec;
  spec.method = "PUT";
  spec.url = url;
  spec.body = std::move(body);
  spec.contentType = std::move(contentType);
  spec.timeoutSeconds = timeoutSeconds;
  spec.maxBodyBytes = DefaultMaxBodyBytes();
  return Send(std::move(spec));
}

std::shared_ptr<WebRequest> WebRequest::Send(HttpRequestSpec spec) {
  auto request = std::make_shared<WebRequest>();
  request->spec_ = std::move(spec);
  auto transport = CurrentTransport();
  // The limit counts from now, also while the request waits for a free worker.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(request->spec_.timeoutSeconds);
  HttpWorker::Instance().Post([request, transport, spec = request->spec_, deadline]() mutable {
    HttpResponse response;
    spec.timeoutSeconds = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    try {
      if (spec.timeoutSeconds <= 0)
        response = HttpResponse{WebResult::ConnectionError, 0, {}, "Request timeout"};
      else
        response = transport ? transport(spec) : HttpTransport::Perform(spec);
    } catch (const std::exception& e) {
      response = HttpResponse{WebResult::ConnectionError, 0, {}, e.what()};
    }
    engine::MainThread::Enqueue([request, response = std::move(response)]() mutable {
      request->response_ = std::move(response);
      request->Complete();
    });
  });
  return request;
}

}  // namespace platform
