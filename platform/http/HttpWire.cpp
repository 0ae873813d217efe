/*
 * Parses HTTP/1.x heads and bodies out of the bytes that read_ supplies. Fill appends one read to
 * buffer_, and the other methods consume it, at_ marking the first unread byte; what lies beyond
 * the part just parsed stays there for the next call. ReadHead comes before ReadBody, which picks
 * its framing from the fields found. Both work from a budget of bytes, so an oversized message
 * ends as TooLarge.
 */
#include "platform/http/HttpWire.h"

#include <cctype>
#include <optional>

#include "engine/core/Parse.h"

namespace platform {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string Trim(std::string_view s) {
  auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

// A field name has to pass this, so an empty name or a blank before the colon, as in "Host :",
// makes the head malformed.
bool Token(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (c <= 0x20 || c >= 0x7f ||
        std::string_view("\"(),/:;<=>?@[\\]{}").find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  return true;
}

// Digits only: a sign, a blank or a "0x" is never a length.
template <class T>
std::optional<T> Number(std::string_view text, int base) {
  for (unsigned char c : text)
    if (!(base == 16 ? std::isxdigit(c) : std::isdigit(c))) return std::nullopt;
  return engine::ParseInteger<T>(text, base);
}

}  // namespace

// The first of several equal names wins, in any letter case. An absent field and an empty one both
// give an empty string; Has tells them apart.
std::string HttpHead::Field(std::string_view name) const {
  for (const auto& [k, v] : fields)
    if (SameName(k, name)) return v;
  return {};
}

bool HttpHead::Has(std::string_view name) const {
  for (const auto& [k, v] : fields)
    if (SameName(k, name)) return true;
  return false;
}

HttpWire::Outcome HttpWire::Fill() {
  // Bytes already used are dropped before the next read, which keeps the buffer small. at_ may go
  // back to 0 here, so a position taken before the call is no longer valid after it.
  if (at_ > 0 && at_ == buffer_.size()) {
    buffer_.clear();
    at_ = 0;
  }
  char chunk[16384];
  long n = read_(chunk, sizeof chunk);
  if (n < 0) return Outcome::Failed;
  if (n == 0) return Outcome::Closed;
  buffer_.append(chunk, static_cast<std::size_t>(n));
  return Outcome::Ok;
}

// A line ending in LF (a CR before it is dropped), its bytes taken from `budget`.
HttpWire::Outcome HttpWire::ReadLine(std::string& line, std::size_t& budget) {
  line.clear();
  for (;;) {
    auto lf = buffer_.find('\n', at_);
    // Waiting bytes count even before a line feed is seen: with a budget of 10 and 12 bytes
    // without one, the answer is TooLarge, so an endless line cannot fill memory. The budget is
    // charged only once the line is whole, because unfinished bytes are counted again on the next
    // pass.
    std::size_t take = (lf == std::string::npos ? buffer_.size() : lf + 1) - at_;
    if (take > budget) return Outcome::TooLarge;
    if (lf != std::string::npos) {
      line.assign(buffer_, at_, lf - at_);
      budget -= take;
      at_ = lf + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return Outcome::Ok;
    }
    Outcome more = Fill();
    if (more != Outcome::Ok) return more;
  }
}

HttpWire::Outcome HttpWire::ReadExactly(std::size_t n, std::size_t& budget, std::string& out) {
  if (n > budget) return Outcome::TooLarge;
  // With n = 10 and 4 bytes waiting, those 4 are passed on, n and the budget drop by 4, and Fill
  // starts on an emptied buffer.
  while (buffer_.size() - at_ < n) {
    // Hand over what is here, so that the buffer never holds more than one read.
    std::size_t have = buffer_.size() - at_;
    out.append(buffer_, at_, have);
    at_ += have;
    n -= have;
    budget -= have;
    Outcome more = Fill();
    // The stream ended while bytes were still owed, so this is a cut and not a normal close.
    if (more == Outcome::Closed) return Outcome::Truncated;
    if (more != Outcome::Ok) return more;
  }
  out.append(buffer_, at_, n);
  at_ += n;
  budget -= n;
  return Outcome::Ok;
}

HttpWire::Outcome HttpWire::ReadHead(HttpHead& head, std::size_t maxBytes) {
  head = HttpHead{};
  std::size_t budget = maxBytes;
  std::string line;
  // Tells a close before any byte, reported as Closed, from one after the head has begun, reported
  // as Truncated.
  bool first = true;
  // Blank lines before the start line are skipped (a client's stray CRLF after a body).
  do {
    if (at_ == buffer_.size()) {
      Outcome more = Fill();
      if (more == Outcome::Closed && first) return Outcome::Closed;
      if (more == Outcome::Closed) return Outcome::Truncated;
      if (more != Outcome::Ok) return more;
    }
    first = false;
    Outcome got = ReadLine(line, budget);
    if (got == Outcome::Closed) return Outcome::Truncated;
    if (got != Outcome::Ok) return got;
  } while (line.empty());
  head.startLine = line;
  for (;;) {
    Outcome got = ReadLine(line, budget);
    if (got == Outcome::Closed) return Outcome::Truncated;
    if (got != Outcome::Ok) return got;
    if (line.empty()) return Outcome::Ok;
    auto colon = line.find(':');
    // No folded lines, and a name is a token right up to its colon.
    if (colon == std::string::npos || !Token(std::string_view(line).substr(0, colon)))
      return Outcome::Malformed;
    head.fields.emplace_back(line.substr(0, colon), Trim(std::string_view(line).substr(colon + 1)));
  }
}

HttpWire::Outcome HttpWire::ReadBody(const HttpHead& head, bool toEnd, std::size_t maxBytes,
                                     std::string& body) {
  body.clear();
  // For chunks it covers the size lines and trailers too: "5", its CRLF, five bytes and their CRLF
  // cost 10. A chunked body can therefore be refused with less than `maxBytes` of content.
  std::size_t budget = maxBytes;
  const bool chunked = head.Has("Transfer-Encoding");
  if (chunked) {
    // Only plain chunks, and never beside a length (two framings are a smuggling attempt).
    if (!SameName(head.Field("Transfer-Encoding"), "chunked") || head.Has("Content-Length"))
      return Outcome::Malformed;
    std::string line;
    for (;;) {
      Outcome got = ReadLine(line, budget);
      if (got == Outcome::Closed) return Outcome::Truncated;
      if (got != Outcome::Ok) return got;
      // The size is hexadecimal and whatever follows a semicolon is ignored: "1a;x=y" is 26 bytes.
      auto size = Number<std::size_t>(Trim(std::string_view(line).substr(0, line.find(';'))), 16);
      if (!size) return Outcome::Malformed;
      if (*size == 0) break;
      got = ReadExactly(*size, budget, body);
      if (got != Outcome::Ok) return got;
      // The line break after the data must be all that is left on this line; anything more means
      // that size and data disagree.
      got = ReadLine(line, budget);
      if (got == Outcome::Closed) return Outcome::Truncated;
      if (got != Outcome::Ok) return got;
      if (!line.empty()) return Outcome::Malformed;
    }
    // Trailer fields, up to the blank line, are read and dropped.
    do {
      Outcome got = ReadLine(line, budget);
      if (got == Outcome::Closed) return Outcome::Truncated;
      if (got != Outcome::Ok) return got;
    } while (!line.empty());
    return Outcome::Ok;
  }
  if (head.Has("Content-Length")) {
    std::optional<std::size_t> length;
    // Repeated lengths are accepted only when they agree: 5 and 5 pass, 5 and 6 do not. Has found
    // at least one, so `length` is set after the loop.
    for (const auto& [k, v] : head.fields) {
      if (!SameName(k, "Content-Length")) continue;
      auto n = Number<std::size_t>(v, 10);
      if (!n || (length && *length != *n)) return Outcome::Malformed;
      length = n;
    }
    if (*length > maxBytes) return Outcome::TooLarge;
    return ReadExactly(*length, budget, body);
  }
  // With neither framing, the caller decides: no body at all, or everything up to the close. In
  // the second case a body cut short looks the same as a whole one.
  if (!toEnd) return Outcome::Ok;
  for (;;) {
    std::size_t have = buffer_.size() - at_;
    if (have > budget) return Outcome::TooLarge;
    body.append(buffer_, at_, have);
    budget -= have;
    at_ = buffer_.size();
    Outcome more = Fill();
    if (more == Outcome::Closed) return Outcome::Ok;
    if (more != Outcome::Ok) return more;
  }
}

}  // namespace platform
