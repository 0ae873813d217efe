#pragma once

#include <optional>
#include <string>

#include "board/Level.h"

namespace game {

// The most cards a level's deck may hold, built or listed: several times the longest
// level, and a deck the builder makes and repairs within a frame.
constexpr int kMaxDeckCards = 200;
// A word needs 3 cards, so a shorter row could never score.
constexpr int kMinRowSpaces = 3;
// The game scene's board: four rows of up to six boxes.
constexpr int kSceneBoardRows = 4;
constexpr int kSceneBoxesPerRow = 6;

// Whether a level definition fits the board: none when it does, else why not.
// Levels come from outside (downloads, remote overrides), so nothing indexes
// the scene's rows or boxes, builds a deck or lays out a card before this has passed.
// A daily challenge also needs its date; any other level needs a goal.
std::optional<std::string> CheckLevelFits(const Level& level, int boardRows, int boxesPerRow, bool daily);

}  // namespace game
