/*
 * Defines the static spinner flag, initially false, and registers a reset that returns it to
 * false.
 */
#include "app/store/StoreSpinnerDetector.h"

#include "engine/core/StaticState.h"

namespace game {

bool StoreSpinnerDetector::isActiveObject = false;

namespace {
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register(
    "StoreSpinnerDetector", [] { StoreSpinnerDetector::isActiveObject = false; });
}  // namespace

}  // namespace game
