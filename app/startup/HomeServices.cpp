/*
 * Defines the home screen's shared state and registers a reset to its starting values: checking
 * on, no screen set.
 */
#include "app/startup/HomeServices.h"

#include "engine/core/StaticState.h"

namespace game {

bool HomeServices::isValidForChecking = true;
IHomeScreen* HomeServices::current_ = nullptr;

namespace {
[[maybe_unused]] const bool kStaticsReset = engine::StaticState::Register("HomeServices", [] {
  HomeServices::isValidForChecking = true;
  HomeServices::SetCurrent(nullptr);
});
}  // namespace

}  // namespace game
