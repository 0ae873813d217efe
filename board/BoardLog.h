#pragma once

#include <string>

namespace game {

// The board's diagnostic lines, written to the engine's log.
void BoardLog(const std::string& line);
void BoardLogWarning(const std::string& line);
void BoardLogError(const std::string& line);

}  // namespace game
