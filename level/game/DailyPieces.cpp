/*
 * Keeps the one registered IDailyPieces pointer without owning it; the static-state reset sets it
 * back to null.
 */
#include "level/game/DailyPieces.h"

#include "engine/core/StaticState.h"

namespace game {

namespace {
IDailyPieces* current = nullptr;
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("DailyPieces", [] { current = nullptr; });
}  // namespace

IDailyPieces* DailyPieces::Current() { return current; }
void DailyPieces::Set(IDailyPieces* pieces) { current = pieces; }

}  // namespace game
