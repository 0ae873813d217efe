#include "platform/http/HttpTransport.h"

#include <httplib.h>

#include <chrono>

#include "platform/http/Url.h"

namespace platform {

const char* ToString(WebResult result) {
  switch (result) {
    case WebResult::InProgress:
      return "InProgress";
    case WebResult::Success:
      return "Success";
    case WebResult::ConnectionError:
      return "ConnectionError";
    case WebResult::ProtocolError:
      return "ProtocolError";
    case WebResult::DataProcessingError:
      return "DataProcessingError";
  }
  return "Unknown";
}

namespace {

using SteadyClock = std::chrono::steady_clock;

HttpResponse Fail(WebResult r, std::string error, long code = 0) {
  HttpResponse res;
  res.result = r;
  res.error = std::move(error);
  res.responseCode = code;
  return res;
}

}  // namespace

HttpResponse HttpTransport::Perform(const HttpRequestOptions& request) {
  auto url = Url::Parse(request.url);
  if (!url) return Fail(WebResult::ConnectionError, "Malformed URL");
  if (request.method != "GET" && request.method != "PUT")
    return Fail(WebResult::ConnectionError, "Unsupported method");
  if (request.timeoutSeconds <= 0) return Fail(WebResult::ConnectionError, "Request timeout");

  const auto start = SteadyClock::now();
  const auto deadline = start + std::chrono::duration_cast<SteadyClock::duration>(
                                    std::chrono::duration<double>(request.timeoutSeconds));
  const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::duration<double>(request.timeoutSeconds));
  const time_t sec = static_cast<time_t>(limit.count() / 1000000);
  const time_t usec = static_cast<time_t>(limit.count() % 1000000);

  httplib::Client client(url->Origin());
  if (!client.is_valid()) return Fail(WebResult::ConnectionError, "Cannot create a client for this address");
  client.set_connection_timeout(sec, usec);
  client.set_read_timeout(sec, usec);
  client.set_write_timeout(sec, usec);
  client.set_keep_alive(false);
  client.set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
  client.enable_server_certificate_verification(true);
#endif

  httplib::Request req;
  req.method = request.method;
  req.path = url->pathAndQuery;
  for (const auto& [k, v] : request.headers) req.headers.emplace(k, v);
  if (request.method == "PUT") {
    req.body = request.body;
    req.headers.emplace("Content-Type", request.contentType.empty() ? "text/plain" : request.contentType);
  }

  bool headersArrived = false;
  bool tooLarge = false;
  bool timedOut = false;
  std::string body;
  req.response_handler = [&](const httplib::Response& r) {
    headersArrived = true;
    auto it = r.headers.find("Content-Length");
    if (it != r.headers.end()) {
      char* end = nullptr;
      unsigned long long n = std::strtoull(it->second.c_str(), &end, 10);
      if (end && *end == '\0' && n > request.maxBodyBytes) {
        tooLarge = true;
        return false;
      }
    }
    return true;
  };
  req.content_receiver = [&](const char* data, size_t len, uint64_t, uint64_t) {
    if (body.size() + len > request.maxBodyBytes) {
      tooLarge = true;
      return false;
    }
    body.append(data, len);
    if (SteadyClock::now() > deadline) {
      timedOut = true;
      return false;
    }
    return true;
  };

  httplib::Response res;
  httplib::Error err = httplib::Error::Success;
  bool ok = client.send(req, res, err);
  bool pastDeadline = SteadyClock::now() >= deadline;

  if (tooLarge)
    return Fail(WebResult::DataProcessingError,
                "Response body exceeds " + std::to_string(request.maxBodyBytes) + " bytes", res.status);
  if (timedOut) return Fail(WebResult::ConnectionError, "Request timeout");
  if (!ok) {
    switch (err) {
      case httplib::Error::Connection:
        return Fail(WebResult::ConnectionError,
                    pastDeadline ? "Request timeout" : "Cannot connect to destination host");
      case httplib::Error::ConnectionTimeout:
        return Fail(WebResult::ConnectionError, "Request timeout");
      case httplib::Error::SSLConnection:
      case httplib::Error::SSLLoadingCerts:
        return Fail(WebResult::ConnectionError, "Unable to complete SSL connection");
      case httplib::Error::SSLServerVerification:
        return Fail(WebResult::ConnectionError, "Cannot verify the server's certificate");
      case httplib::Error::Read:
        if (pastDeadline) return Fail(WebResult::ConnectionError, "Request timeout");
        if (headersArrived)
          return Fail(WebResult::DataProcessingError, "Response body truncated", res.status);
        return Fail(WebResult::ConnectionError, "Connection closed before a response");
      case httplib::Error::Compression:
        return Fail(WebResult::DataProcessingError, "Cannot decode the response body", res.status);
      default:
        return Fail(WebResult::ConnectionError, pastDeadline ? "Request timeout" : httplib::to_string(err));
    }
  }

  HttpResponse out;
  out.responseCode = res.status;
  out.body = std::move(body);
  if (res.status >= 400) {
    out.result = WebResult::ProtocolError;
    out.error =
        "HTTP/1.1 " + std::to_string(res.status) + (res.reason.empty() ? std::string() : " " + res.reason);
  } else {
    out.result = WebResult::Success;
  }
  return out;
}

}  // namespace platform
