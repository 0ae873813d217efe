#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Delete = 127,
  LeftArrow = 276,
  RightArrow = 275,
  UpArrow = 273,
  DownArrow = 274
};

// Keyboard and pointer polling, filled by the window or by tests before each frame's input step.
class Input {
 public:
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static int touchCount();
  static bool anyKeyDown();
  // Text typed during the frame.
  static const std::string& inputString();

  // Feeding (window, tests): events wait for the next frame's input step.
  static void QueueKeyDown(KeyCode key);
  static void QueueKeyUp(KeyCode key);
  static void QueueText(const std::string& text);
  // Called at the start of each frame's input step.
  static void BeginFrame();
  // Forgets every key and the pointer (a new engine).
  static void Reset();
  // Pointer state, kept by the event system.
  static void SetPointer(Vector2 position, bool pressed, bool wentDown, bool wentUp);
};

}  // namespace engine
