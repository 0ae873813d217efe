#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace game {

// The cover over the board until the level is in: its canvas group clears in half a second,
// then the cover hides and the callback runs.
class Fade final : public engine::Behaviour {
 public:
  static constexpr float kSeconds = 0.5f;
  void StartFade(std::function<void()> callback);
};

}  // namespace game
