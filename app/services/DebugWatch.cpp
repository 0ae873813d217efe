/*
 * Forwards debug rows to a registered window and drops them when there is none or the stored
 * switch is off.
 */
#include "app/services/DebugWatch.h"

#include "engine/core/StaticState.h"
#include "platform/settings/SettingsStore.h"

namespace game {

namespace {
IDebugWatch* g_window = nullptr;
[[maybe_unused]] const bool kStaticsReset =
    engine::StaticState::Register("DebugWatch", [] { g_window = nullptr; });
}  // namespace

// Only the exact value 1 turns it on.
bool DebugWatch::On() { return platform::Prefs::GetInt(kSwitch, 0) == 1; }

void DebugWatch::Print(const std::string& text) {
  if (g_window && On()) g_window->Print(text);
}

void DebugWatch::Track(const std::string& title, std::function<std::string()> value, bool showWaitingAnim) {
  // An empty getter is dropped, as the window would later have to call it.
  if (g_window && On() && value) g_window->Track(title, std::move(value), showWaitingAnim);
}

void DebugWatch::Use(IDebugWatch* window) { g_window = window; }

void DebugWatch::Release(const IDebugWatch* window) {
  if (g_window == window) g_window = nullptr;
}

}  // namespace game
