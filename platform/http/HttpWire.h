#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An HTTP/1.1 message head as received: the start line and the header fields.
struct HttpHead {
  std::string startLine;
  std::vector<std::pair<std::string, std::string>> fields;
  // The value of the first field of that name, in any case; empty when absent.
  std::string Field(std::string_view name) const;
  bool Has(std::string_view name) const;
};

// Reads HTTP/1.1 messages from a connection, for the game's client and for vorna-server:
// the head within a byte cap, then the body by its length, by its chunks or to the end of
// the stream, with the bytes received for it (framing included) within a cap. Time limits
// belong to the connection: its read gives up once its deadline has passed.
class HttpWire {
 public:
  // Up to `size` bytes: the count, 0 at the end of the stream, -1 on an error or time-out.
  using Read = std::function<long(char* data, std::size_t size)>;
  enum class Outcome {
    Ok,
    Closed,     // the stream ended before the first byte of the head
    Truncated,  // the stream ended inside the message
    Failed,     // the connection failed or its time ran out
    TooLarge,
    Malformed
  };
  explicit HttpWire(Read read) : read_(std::move(read)) {}

  Outcome ReadHead(HttpHead& head, std::size_t maxBytes);
  // Without a length or chunks the body runs to the end of the stream when `toEnd` (an
  // answer), else it is empty (a request).
  Outcome ReadBody(const HttpHead& head, bool toEnd, std::size_t maxBytes, std::string& body);

 private:
  Outcome Fill();
  Outcome ReadLine(std::string& line, std::size_t& budget);
  Outcome ReadExactly(std::size_t n, std::size_t& budget, std::string& out);
  Read read_;
  std::string buffer_;
  std::size_t at_ = 0;
};

}  // namespace platform
