#include "board/BoardLog.h"

#include <iostream>

namespace game {

void BoardLog(const std::string& line) { std::clog << line << '\n'; }
void BoardLogWarning(const std::string& line) { std::clog << "Warning: " << line << '\n'; }
void BoardLogError(const std::string& line) { std::clog << "Error: " << line << '\n'; }

} // namespace game
