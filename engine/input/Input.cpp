/*
 * Keeps the keyboard and pointer state that game code polls, in one State shared by the whole
 * process. Keys and text wait in a queue until BeginFrame turns them into the frame's state, so
 * polling gives the same answer all frame. Pointer state skips the queue: SetPointer writes it
 * directly, and BeginFrame must run first because it clears the down and up flags.
 */
#include "engine/input/Input.h"

#include <set>
#include <vector>

#include "engine/core/StaticState.h"

namespace engine {
namespace {
struct State {
  std::set<int> held, down;
  std::vector<std::pair<int, bool>> queued;
  std::string queuedText, text;
  Vector2 pointer;
  bool pressed = false, wentDown = false, wentUp = false;
  bool pendingDown = false, pendingUp = false;
};
// Built on first use, so it is ready even for code that runs during static initialization.
State& S() {
  static State s;
  return s;
}
// Keys held in one engine are not held in the next.
[[maybe_unused]] const bool kReset = StaticState::Register("Input", [] { Input::Reset(); });
}  // namespace

bool Input::GetKeyDown(KeyCode key) { return S().down.count(static_cast<int>(key)) > 0; }
bool Input::GetKey(KeyCode key) { return S().held.count(static_cast<int>(key)) > 0; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().wentDown; }
bool Input::GetMouseButton(int button) { return button == 0 && S().pressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().wentUp; }
Vector2 Input::mousePosition() { return S().pointer; }
int Input::touchCount() { return S().pressed ? 1 : 0; }
bool Input::anyKeyDown() { return !S().down.empty() || S().wentDown; }
const std::string& Input::inputString() { return S().text; }

void Input::QueueKeyDown(KeyCode key) { S().queued.emplace_back(static_cast<int>(key), true); }
void Input::QueueKeyUp(KeyCode key) { S().queued.emplace_back(static_cast<int>(key), false); }
void Input::QueueText(const std::string& text) { S().queuedText += text; }

void Input::BeginFrame() {
  State& s = S();
  s.down.clear();
  for (auto [k, isDown] : s.queued) {
    if (isDown) {
      // A repeated down for a key already held is not a new press. A key pressed and released
      // between two frames still shows in GetKeyDown, though GetKey is false.
      if (!s.held.count(k)) s.down.insert(k);
      s.held.insert(k);
    } else {
      s.held.erase(k);
    }
  }
  s.queued.clear();
  s.text = std::move(s.queuedText);
  // A moved-from string has unspecified content, so it is emptied explicitly.
  s.queuedText.clear();
  s.wentDown = s.wentUp = false;
}

void Input::Reset() { S() = State{}; }

void Input::SetPointer(Vector2 position, bool pressed, bool wentDown, bool wentUp) {
  State& s = S();
  s.pointer = position;
  s.pressed = pressed;
  // Flags add up within a frame: a press and release in the same step leave both true, with
  // pressed false.
  s.wentDown = s.wentDown || wentDown;
  s.wentUp = s.wentUp || wentUp;
}

}  // namespace engine
