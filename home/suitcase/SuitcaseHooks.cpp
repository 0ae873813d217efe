/*
 * Fills the hooks with defaults that look up the scene in front at the moment of each call. Grant
 * hooks go to the StoreGui's animation when there is one, and the rest go to HomeSceneCode.
 * Because nothing is cached, the same functions keep working as scenes come and go. afterFadeOut
 * carries a waiting action when there is no animation to hold it.
 */
#include "home/suitcase/SuitcaseHooks.h"

#include "app/store/StoreGui.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "home/hub/HomeSceneCode.h"
#include "level/store/AnimatedStorePurchase.h"

namespace game {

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

// The grant animation of the scene in front, when it has one.
AnimatedStorePurchase* Overlay() {
  StoreGui* gui = StoreGui::i.get();
  // Gives null both without a StoreGui and when its purchase animation is of another type.
  return gui ? dynamic_cast<AnimatedStorePurchase*>(gui->animatedStorePurchase.get()) : nullptr;
}

// Assigning here replaces hooks set from elsewhere and drops an action still waiting.
void Defaults() {
  afterFadeOut = nullptr;
  SuitcaseHooks::showHomeCoins = [](int coins) {
    if (AnimatedStorePurchase* overlay = Overlay())
      if (StoreBar* bar = overlay->storeBar.get()) bar->DisplayCustomCoinCount(coins);
  };
  SuitcaseHooks::prepareHomeGrant = [](const SuitcaseHooks::Items&) {
    if (AnimatedStorePurchase* overlay = Overlay()) overlay->SettingsSetupReward();
  };
  SuitcaseHooks::playHomeGrant = [] {
    if (AnimatedStorePurchase* overlay = Overlay()) {
      overlay->PlayRewardAnimation();
      return;
    }
    // Without the flight to the coin bar the balances are shown as they are.
    if (HomeSceneCode* home = HomeSceneCode::i.get()) home->UpdateCoinGui();
    // The slot is emptied before the action runs, so the action can queue another without losing
    // it. Without an animation the action must be queued before this hook is called; one queued
    // later waits for the next grant.
    if (auto action = std::exchange(afterFadeOut, nullptr)) action();
  };
  SuitcaseHooks::onHomeGrantBackgroundFadeOut = [](std::function<void()> action) {
    // There is room for one action in either place: a second one replaces the first.
    if (AnimatedStorePurchase* overlay = Overlay())
      overlay->OnBGFadeOut = std::move(action);
    else
      afterFadeOut = std::move(action);
  };
  SuitcaseHooks::updateBg = [] {
    if (HomeSceneCode* home = HomeSceneCode::i.get()) home->UpdateBg();
  };
  SuitcaseHooks::destroyNewLocationPopup = [] {
    if (HomeSceneCode* home = HomeSceneCode::i.get()) home->DestroyNewLocationPopup();
  };
  SuitcaseHooks::shouldDisplayNewBG = [] {
    const HomeSceneCode* home = HomeSceneCode::i.get();
    // Without a home screen the answer is no.
    return home && home->ShouldDisplayNewBG();
  };
  SuitcaseHooks::checkLevelCount = [] {
    if (HomeSceneCode* home = HomeSceneCode::i.get()) home->CheckLevelCount();
  };
}

// The constant exists for the registration it makes during static initialisation. It must stay
// below the hooks and afterFadeOut, which are constructed in order of definition, so that they
// exist before Defaults can assign them.
[[maybe_unused]] const bool kReset = engine::StaticState::Register("SuitcaseHooks", [] { Defaults(); });

}  // namespace

}  // namespace game
