#pragma once
#include <optional>
#include <string>

namespace platform {

struct Url {
  std::string scheme;  // "http" or "https"
  std::string host;
  int port = 0;
  std::string pathAndQuery;  // starts with "/"

  std::string Origin() const;  // scheme://host:port
  // Only http and https with a host; anything else is refused.
  static std::optional<Url> Parse(const std::string& text);
  // Percent-encodes everything but unreserved characters (so "+" never means a blank).
  static std::string Escape(const std::string& text);
  static std::string Unescape(const std::string& text);
};

}  // namespace platform
