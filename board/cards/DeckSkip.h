#pragma once

#include <functional>

#include "board/TutorialHandlers.h"
#include "engine/core/Behaviour.h"

namespace game {

// The skip control.
class DeckSkip : public engine::Behaviour, public ITutorialUpHandler {
 public:
  void ExecuteSkip();
  // The skip through the tutorial's hotspot: reported once the next card is dealt.
  void TutorialUp() override;
  // The game manager's skip (it throws the face-up card away and deals the next).
  std::function<void()> skipCard;
};

}  // namespace game
