#pragma once
#include "engine/core/EngineContext.h"
#include "engine/input/EventSystem.h"

namespace engine {

// The input step of the running engine: keys and typed text for the frame, queued pointer
// events routed through the event system, and typing into the focused field.
class InputSystem final : public Subsystem {
 public:
  explicit InputSystem(Engine& engine);
  // The running engine's; null when no engine runs.
  static InputSystem* Current();

  EventSystem& events() { return events_; }

 private:
  void Step();
  static void RouteTyping();
  EventSystem events_;
};

}  // namespace engine
