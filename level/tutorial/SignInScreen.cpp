/*
 * Holds the one registered sign-in screen as a plain pointer it does not own, so whoever sets it
 * must clear it.
 */
#include "level/tutorial/SignInScreen.h"

#include "engine/core/StaticState.h"

namespace game {

namespace {
ISignInScreen* current = nullptr;
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("SignInScreen", [] { current = nullptr; });
}  // namespace

ISignInScreen* SignInScreen::Current() { return current; }
void SignInScreen::Set(ISignInScreen* screen) { current = screen; }

}  // namespace game
