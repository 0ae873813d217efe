/*
 * Splits an absolute http or https address into its parts, and percent-encodes or decodes text.
 * Parse cuts off the scheme, then the authority up to the first "/", "?" or "#", and returns
 * nullopt at the first part it refuses. What it returns has a lower-case scheme, a non-empty host
 * and a port from 1 to 65535.
 */
#include "platform/http/Url.h"

#include <cctype>

#include "engine/core/Parse.h"

namespace platform {

std::string Url::Origin() const { return scheme + "://" + host + ":" + std::to_string(port); }

std::optional<Url> Url::Parse(const std::string& text) {
  Url u;
  auto sep = text.find("://");
  if (sep == std::string::npos) return std::nullopt;
  for (char c : text.substr(0, sep))
    u.scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (u.scheme != "http" && u.scheme != "https") return std::nullopt;
  auto rest = text.substr(sep + 3);
  auto slash = rest.find_first_of("/?#");
  std::string authority = rest.substr(0, slash);
  u.pathAndQuery = slash == std::string::npos ? "/" : rest.substr(slash);
  // An address may go straight from host to query: "?a=1" becomes "/?a=1".
  if (!u.pathAndQuery.empty() && u.pathAndQuery[0] != '/') u.pathAndQuery = "/" + u.pathAndQuery;
  // The fragment is dropped, as HTTP does not send it to the server: "/p?q=1#top" becomes
  // "/p?q=1".
  auto hash = u.pathAndQuery.find('#');
  if (hash != std::string::npos) u.pathAndQuery.resize(hash);
  if (authority.find('@') != std::string::npos) return std::nullopt;  // no credentials in URLs
  u.port = u.scheme == "https" ? 443 : 80;
  auto colon = authority.rfind(':');
  if (colon != std::string::npos && authority.find(']') == std::string::npos) {
    std::string p = authority.substr(colon + 1);
    // Digits only: no sign, no blank.
    if (p.empty() || p.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    auto port = engine::ParseInteger<int>(p);
    if (!port || *port <= 0 || *port > 65535) return std::nullopt;
    u.port = *port;
    authority.resize(colon);
  }
  u.host = authority;
  if (u.host.empty()) return std::nullopt;
  for (char c : u.host)
    if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
      return std::nullopt;
  // HTTP parts its start line with blanks and ends it with a line break, so neither may occur in
  // the path.
  for (char c : u.pathAndQuery)
    if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
      return std::nullopt;
  return u;
}

std::string Url::Escape(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes above 127 give table indexes from 0 to 15. A blank, 0x20, becomes
  // "%20".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

// Turns "a%20b+c" into "a b c". A percent sign without two characters after it, or not followed by
// a hex digit, is copied as it stands.
std::string Url::Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    std::optional<int> byte;
    if (c == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])))
      byte = engine::ParseInteger<int>(std::string_view(text).substr(i + 1, 2), 16);
    if (byte) {
      out.push_back(static_cast<char>(*byte));
      i += 2;
    } else if (c == '+') {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace platform
