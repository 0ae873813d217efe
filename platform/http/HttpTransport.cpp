/*
 * Carries out an HTTP request and sorts its outcome into a WebResult. Perform checks the request,
 * fixes one deadline and calls Exchange once per hop; Exchange opens its own HttpConnection,
 * writes the request and reads the answer through an HttpWire fed by that connection. A result
 * left at InProgress is the signal between the two: Exchange met a redirect, and Perform resolves
 * its location and goes round again. Any other result goes back to the caller as it stands.
 */
#include "platform/http/HttpTransport.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/core/Parse.h"
#include "platform/http/HttpConnection.h"
#include "platform/http/HttpWire.h"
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
// Counted from hop 0, so five redirects are followed, in at most six exchanges, and a sixth
// redirect is an error.
constexpr int kMaxRedirects = 5;

HttpResponse Fail(WebResult r, std::string error, long code = 0) {
  HttpResponse res;
  res.result = r;
  res.error = std::move(error);
  res.responseCode = code;
  return res;
}

// Control characters are refused in header names and values, since a CR or LF would end the line
// and let the rest pass as another header. A tab is refused too.
bool Clean(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

// The status line: "HTTP/1.x NNN reason".
bool ParseStatus(const std::string& line, int& code, std::string& reason) {
  // The positions are fixed: in "HTTP/1.1 404 Not Found" the blank is at 8, the code at 9 to 11
  // and the reason from 13. The shortest line accepted is 12 long, a code with no reason.
  if (line.rfind("HTTP/1.", 0) != 0 || line.size() < 12 || line[8] != ' ') return false;
  auto n = line.substr(9, 3);
  if (n.find_first_not_of("0123456789") != std::string::npos) return false;
  code = engine::ParseInteger<int>(n).value_or(0);
  if (code < 100 || code > 599 || (line.size() > 12 && line[12] != ' ')) return false;
  reason = line.size() > 13 ? line.substr(13) : std::string();
  return true;
}

bool IsRedirect(int code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }

// A Location resolved against the address it came from: absolute, or a path on the same origin.
std::optional<Url> Resolve(const Url& from, const std::string& location) {
  if (location.empty()) return std::nullopt;
  // Tested before the single slash, which it also starts with: "//host/x" names another host and
  // takes only the scheme from `from`.
  if (location.rfind("//", 0) == 0) return Url::Parse(from.scheme + ":" + location);
  if (location[0] == '/') return Url::Parse(from.Origin() + location);
  if (location.find("://") != std::string::npos) return Url::Parse(location);
  return std::nullopt;  // relative paths are not used by our servers
}

// `location` counts only while the result is InProgress. It is empty when the redirect had no
// Location, which Resolve then rejects.
struct Exchanged {
  HttpResponse response;
  std::string location;
};

Exchanged Exchange(const Url& url, const std::string& method, const std::string& body,
                   const HttpRequestOptions& request, SteadyClock::time_point deadline) {
  Exchanged out;
  auto fail = [&](WebResult r, std::string error, long code = 0) {
    out.response = Fail(r, std::move(error), code);
    return out;
  };
  HttpConnection connection(deadline);
  if (!connection.Connect(url, request.trustedCaFile))
    return fail(WebResult::ConnectionError, connection.message());

  // The port goes into Host only when it is not the scheme's own: http on 8080 adds ":8080", on 80
  // nothing.
  const bool defaultPort = url.port == (url.scheme == "https" ? 443 : 80);
  // "Connection: close" asks the server to end the stream after its answer, which is what marks
  // the end of a body sent without a length. "identity" asks for a plain body, as none is decoded
  // here.
  std::string head = method + " " + url.pathAndQuery + " HTTP/1.1\r\nHost: " + url.host +
                     (defaultPort ? std::string() : ":" + std::to_string(url.port)) +
                     "\r\nConnection: close\r\nAccept-Encoding: identity\r\n";
  for (const auto& [k, v] : request.headers) {
    if (k.empty() || !Clean(k) || !Clean(v) || k.find(':') != std::string::npos)
      return fail(WebResult::ConnectionError, "Invalid request header");
    head += k + ": " + v + "\r\n";
  }
  // The length is sent for an empty body too, as 0, so that the server knows where the request
  // ends.
  if (method == "PUT") {
    head +=
        "Content-Type: " + (request.contentType.empty() ? std::string("text/plain") : request.contentType) +
        "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  }
  head += "\r\n";
  // Only an Io failure goes on to the reading below; a timeout or a cancel ends the exchange here.
  if (!connection.WriteAll(head) || !connection.WriteAll(body)) {
    // A server may answer (and close) before taking the whole body; its answer still counts.
    if (connection.error() != HttpConnection::Error::Io)
      return fail(WebResult::ConnectionError, connection.message());
  }

  // The reader holds a reference to `connection`, so it must not outlive it; being declared later,
  // it is destroyed first.
  HttpWire wire([&connection](char* data, std::size_t size) { return connection.Read(data, size); });
  // Where the reading stopped decides the class. A malformed or cut head is a ConnectionError
  // without a status code; the same in the body is a DataProcessingError that keeps the code.
  // Failed is a ConnectionError in both, so a deadline that passes in mid-body still reports
  // "Request timeout".
  auto readFailure = [&](HttpWire::Outcome outcome, long code, bool inBody) {
    switch (outcome) {
      case HttpWire::Outcome::TooLarge:
        return inBody ? fail(WebResult::DataProcessingError,
                             "Response body exceeds " + std::to_string(request.maxBodyBytes) + " bytes", code)
                      : fail(WebResult::DataProcessingError,
                             "Response headers exceed " + std::to_string(HttpTransport::kMaxHeadBytes) +
                                 " bytes");
      case HttpWire::Outcome::Failed:
        return fail(WebResult::ConnectionError, connection.error() == HttpConnection::Error::Io
                                                    ? "Connection closed before a response"
                                                    : connection.message());
      case HttpWire::Outcome::Closed:
        return fail(WebResult::ConnectionError, "Connection closed before a response");
      case HttpWire::Outcome::Truncated:
        return inBody ? fail(WebResult::DataProcessingError, "Response body truncated", code)
                      : fail(WebResult::ConnectionError, "Connection closed before a response");
      default:
        return inBody ? fail(WebResult::DataProcessingError, "Malformed response body", code)
                      : fail(WebResult::ConnectionError, "Malformed response");
    }
  };

  HttpHead response;
  int code = 0;
  std::string reason;
  // Interim answers (100 Continue and the like) come before the real one.
  do {
    auto got = wire.ReadHead(response, HttpTransport::kMaxHeadBytes);
    if (got != HttpWire::Outcome::Ok) return readFailure(got, 0, false);
    // 101 is below 200 and would otherwise be skipped as an interim answer, though what follows it
    // is no longer HTTP/1.1.
    if (!ParseStatus(response.startLine, code, reason) || code == 101)
      return fail(WebResult::ConnectionError, "Malformed response");
  } while (code < 200);

  // The redirect's own body is left unread, and the connection closes on return.
  if (IsRedirect(code)) {
    out.response.responseCode = code;
    out.location = response.Field("Location");
    return out;
  }
  const std::string encoding = response.Field("Content-Encoding");
  if (!encoding.empty() && encoding != "identity")
    return fail(WebResult::DataProcessingError, "Cannot decode the response body", code);
  std::string received;
  // 204 and 304 have no body whatever their fields say. A 304 may state the length of the body it
  // stands for, and reading that many bytes would end as truncated.
  if (method != "HEAD" && code != 204 && code != 304) {
    auto got = wire.ReadBody(response, true, request.maxBodyBytes, received);
    if (got != HttpWire::Outcome::Ok) return readFailure(got, code, true);
  }
  out.response.responseCode = code;
  out.response.body = std::move(received);
  // The body is kept for these answers as well, so the caller can read the server's explanation.
  if (code >= 300) {
    out.response.result = WebResult::ProtocolError;
    out.response.error = "HTTP/1.1 " + std::to_string(code) + (reason.empty() ? std::string() : " " + reason);
  } else {
    out.response.result = WebResult::Success;
  }
  return out;
}

}  // namespace

HttpResponse HttpTransport::Perform(const HttpRequestOptions& request) {
  auto url = Url::Parse(request.url);
  if (!url) return Fail(WebResult::ConnectionError, "Malformed URL");
  if (request.method != "GET" && request.method != "PUT")
    return Fail(WebResult::ConnectionError, "Unsupported method");
  // Written as a negation so that NaN is refused along with zero and negative values. The cap of
  // 3600 seconds below keeps a huge or infinite value from overflowing the clock's integer
  // duration.
  if (!(request.timeoutSeconds > 0)) return Fail(WebResult::ConnectionError, "Request timeout");

  // One limit for the whole exchange, redirects included.
  const auto deadline =
      SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                               std::chrono::duration<double>(std::min(request.timeoutSeconds, 3600.0)));
  // Copies, because a 303 changes them for the hops that follow. The other redirects repeat the
  // method and the body, so a PUT stays a PUT.
  std::string method = request.method;
  std::string body = request.body;
  for (int hop = 0;; ++hop) {
    Exchanged got = Exchange(*url, method, body, request, deadline);
    const long code = got.response.responseCode;
    if (got.response.result != WebResult::InProgress) return got.response;
    // A redirect: followed a few times on the same scheme, never reported as the answer.
    if (hop == kMaxRedirects) return Fail(WebResult::ProtocolError, "Too many redirects", code);
    auto next = Resolve(*url, got.location);
    if (!next) return Fail(WebResult::ProtocolError, "Redirect without a usable Location", code);
    // Refused both ways, from http to https as well.
    if (next->scheme != url->scheme)
      return Fail(WebResult::ProtocolError, "Redirect to another scheme refused", code);
    if (code == 303) {
      method = "GET";
      body.clear();
    }
    url = next;
  }
}

}  // namespace platform
