/*
 * Holds replaceable callbacks for the home and the store, with defaults that log, do nothing or
 * show the balances directly. An action handed to onHomeGrantBackgroundFadeOut waits in one slot
 * until playHomeGrant runs it. A reset through StaticState puts the defaults back over whatever
 * was installed and drops a waiting action.
 */
#include "home/SuitcaseHooks.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "home/HomeSceneCode.h"

namespace game {

std::function<void(int, float)> SuitcaseHooks::tickStoreCoins;
std::function<void(int)> SuitcaseHooks::showHomeCoins;
std::function<void(const SuitcaseHooks::Items&)> SuitcaseHooks::prepareHomeGrant;
std::function<void()> SuitcaseHooks::playHomeGrant;
std::function<void(std::function<void()>)> SuitcaseHooks::onHomeGrantBackgroundFadeOut;
std::function<void()> SuitcaseHooks::updateBg;
std::function<void()> SuitcaseHooks::destroyNewLocationPopup;
std::function<bool()> SuitcaseHooks::shouldDisplayNewBG;
std::function<void()> SuitcaseHooks::checkLevelCount;

namespace {

// What waits for the home grant's background to fade out, run when the grant plays.
std::function<void()> afterFadeOut;

void Defaults() {
  afterFadeOut = nullptr;
  SuitcaseHooks::tickStoreCoins = [](int amount, float) {
    engine::Debug::Log("SuitcaseHooks - the store's coins count up by " + std::to_string(amount));
  };
  SuitcaseHooks::showHomeCoins = [](int) {};
  SuitcaseHooks::prepareHomeGrant = [](const SuitcaseHooks::Items& items) {
    engine::Debug::Log("SuitcaseHooks - the home grant takes " + std::to_string(items.size()) + " items");
  };
  SuitcaseHooks::playHomeGrant = [] {
    // Without the flight to the coin bar the balances are shown as they are.
    if (HomeSceneCode* home = HomeSceneCode::i.get()) home->UpdateCoinGui();
    // The slot is emptied before the call, so the action runs once and may itself store the next
    // one.
    if (auto action = std::exchange(afterFadeOut, nullptr)) action();
  };
  SuitcaseHooks::onHomeGrantBackgroundFadeOut = [](std::function<void()> action) {
    // There is one slot: a second action stored before the grant plays replaces the first.
    afterFadeOut = std::move(action);
  };
  // Empty lambdas rather than empty functions, since calling an empty std::function throws.
  SuitcaseHooks::updateBg = [] {};
  SuitcaseHooks::destroyNewLocationPopup = [] {};
  SuitcaseHooks::shouldDisplayNewBG = [] { return false; };
  SuitcaseHooks::checkLevelCount = [] {};
}

[[maybe_unused]] const bool kReset = engine::StaticState::Register("SuitcaseHooks", [] { Defaults(); });

}  // namespace

}  // namespace game
