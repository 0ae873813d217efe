/*
 * Turns a blocking HTTP exchange into an operation that completes on the main thread. Get and Put
 * fill in the options and go through Send, which posts a job to the shared HttpWorker and sets a
 * timer just past the deadline. Whichever of the two calls finish first has its response queued
 * for the main thread, where it is stored before Complete runs. The transport is picked once in
 * Send, so a later SetTransport does not affect requests already sent.
 */
#include "platform/http/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/core/MainThread.h"
#include "platform/http/HttpWorker.h"
#include "platform/http/ServiceConfig.h"

namespace platform {
namespace {

// A request of 15 seconds that is still open is ended by the timer at 15.25 seconds.
constexpr auto kExpiryGrace = std::chrono::milliseconds(250);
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
  // Zero or a negative setting also gives the default of 8388608 bytes, not an unlimited body.
  return n > 0 ? static_cast<size_t>(n) : 8 * 1024 * 1024;
}

std::string WebRequest::HostUrl(const std::string& hostName, const std::string& pathAndQuery) {
  // When the host is not configured this is the bare path, without scheme or host.
  return ServiceConfig::Host(hostName) + pathAndQuery;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
  HttpRequestOptions options;
  options.method = "GET";
  options.url = url;
  options.timeoutSeconds = timeoutSeconds;
  options.maxBodyBytes = DefaultMaxBodyBytes();
  return Send(std::move(options));
}

std::shared_ptr<WebRequest> WebRequest::Put(const std::string& url, std::string body, std::string contentType,
                                            double timeoutSeconds) {
  HttpRequestOptions options;
  options.method = "PUT";
  options.url = url;
  options.body = std::move(body);
  options.contentType = std::move(contentType);
  options.timeoutSeconds = timeoutSeconds;
  options.maxBodyBytes = DefaultMaxBodyBytes();
  return Send(std::move(options));
}

std::shared_ptr<WebRequest> WebRequest::Send(HttpRequestOptions options) {
  auto request = std::make_shared<WebRequest>();
  request->options_ = std::move(options);
  auto transport = CurrentTransport();
  const double t = request->options_.timeoutSeconds;
  // Zero, negative and non-finite limits become 0, which the job answers as a timeout without
  // calling the transport. The cap of an hour also keeps the conversion to clock ticks in range.
  const double limit = std::isfinite(t) && t > 0 ? std::min(t, 3600.0) : 0.0;
  // The limit counts from now, also while the request waits for a free worker.
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(limit));
  // The request ends once: with the worker's answer, or at its limit, whichever comes first.
  auto finished = std::make_shared<std::atomic<bool>>(false);
  auto finish = [request, finished](HttpResponse response) {
    // exchange returns the previous value, so one caller alone sees false and goes on.
    if (finished->exchange(true)) return;
    engine::MainThread::Enqueue([request, response = std::move(response)]() mutable {
      request->response_ = std::move(response);
      request->Complete();
    });
  };
  // The job changes its own copy of the options: a 15-second request that queued for 4 seconds
  // leaves the transport 11.
  HttpWorker::Instance().Post([finish, transport, options = request->options_, deadline]() mutable {
    HttpResponse response;
    options.timeoutSeconds =
        std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    try {
      if (options.timeoutSeconds <= 0)
        response = HttpResponse{WebResult::ConnectionError, 0, {}, "Request timeout"};
      else
        response = transport ? transport(options) : HttpTransport::Perform(options);
    } catch (const std::exception& e) {
      // An exception leaving the job would end the program, since the worker thread does not catch
      // it.
      response = HttpResponse{WebResult::ConnectionError, 0, {}, e.what()};
    }
    finish(std::move(response));
  });
  // Still queued or stuck at the limit (the transport's own limit normally ends it first).
  HttpWorker::Instance().At(deadline + kExpiryGrace, [finish] {
    finish(HttpResponse{WebResult::ConnectionError, 0, {}, "Request timeout"});
  });
  return request;
}

}  // namespace platform
