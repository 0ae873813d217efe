#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace platform {

// Text that comes from outside the program (configuration files, stored records, cloud
// nodes, server answers): read within a byte limit, parsed within a size and depth limit,
// and quoted in logs with its control characters escaped.
class OutsideText {
 public:
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{8} << 20;

  // The whole of a regular file, never more than `maxBytes`. nullopt when the file is
  // absent (`why` left empty) or refused (`why` says why: not a regular file, too large,
  // unreadable), so a FIFO or /dev/zero is never read.
  static std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes = kDefaultMaxBytes,
                                             std::string* why = nullptr);

  // engine::ParseJson, as the platform's JSON type.
  static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* why = nullptr,
                                                 engine::JsonLimits limits = {});

  // ReadFile then ParseJson; nullopt when absent (`why` empty) or refused.
  static std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string* why = nullptr,
                                                    engine::JsonLimits limits = {});

  // At most `maxChars` bytes of `text` for a log line: control characters, DEL and
  // backslashes escaped (\n, \r, \t, \xHH), "..." after a cut.
  static std::string ForLog(std::string_view text, std::size_t maxChars = 120);
};

}  // namespace platform
