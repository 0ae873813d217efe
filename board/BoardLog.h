#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The board's diagnostic lines, written to the engine's log.
void BoardLog(const std::string& line);
void BoardLogWarning(const std::string& line);
void BoardLogError(const std::string& line);

// Outside text as a log line may quote it: in quotes, at most the first maxBytes bytes,
// control and non-ASCII bytes escaped, and the full length named when it was cut.
std::string QuotedForLog(std::string_view text, std::size_t maxBytes = 24);

}  // namespace game
