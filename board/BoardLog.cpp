#include "board/BoardLog.h"

#include "engine/core/Log.h"

namespace game {

void BoardLog(const std::string& line) { engine::Debug::Log(line); }
void BoardLogWarning(const std::string& line) { engine::Debug::LogWarning(line); }
void BoardLogError(const std::string& line) { engine::Debug::LogError(line); }

}  // namespace game
