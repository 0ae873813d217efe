#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tween/grant/TextTicker.h"

namespace game {

// The extra cards arriving on the out-of-cards dialog's pile: a "+N" card grows in, flies to
// the pile (0 the plain layout's, 1 the Revaved variant's) and fades; the pile's count fades
// out, its cards shake, and the new count grows in and counts up by N.
class OutOfCardsSequence final : public engine::Behaviour {
 public:
  void Start() override { Reset(); }

  void Play(int index, int numCards);
  // Back to the resting look: the card hidden, both piles at "+5", the blocker off.
  void Reset();

  engine::Ref<engine::GameObject> cardsToAddGO;
  engine::Ref<engine::Text> cardsToAddText;
  std::array<engine::Ref<engine::GameObject>, 2> pileTarget;
  std::array<engine::Ref<engine::GameObject>, 2> centerCardsImageGO;
  std::array<engine::Ref<engine::GameObject>, 2> originalCountText;
  std::array<engine::Ref<engine::GameObject>, 2> totalCountText;
  std::array<engine::Ref<TextTicker>, 2> totalCardsTextTicker;
  engine::Ref<engine::GameObject> clickBlockerGO;
  float delayBeforeStart = 0.f;
  float delayBeforeFlyToTarget = 0.2f;
  float tickDuration = 0.375f;
  int numberOfCardsBeforeAdd = 5;
  int numberOfCardsToAdd = 10;

 private:
  void Arrive(int index, int numCards);
};

}  // namespace game
