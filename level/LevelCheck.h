#pragma once

#include <optional>
#include <string>

#include "board/Level.h"

namespace game {

// Whether a level definition fits the board: none when it does, else why not.
// Levels come from outside (downloads, remote overrides), so nothing indexes
// the scene's rows or boxes before this has passed.
std::optional<std::string> CheckLevelFits(const Level& level, int boardRows, int boxesPerRow);

}  // namespace game
