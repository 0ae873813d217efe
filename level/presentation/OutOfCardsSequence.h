#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "tween/grant/TextTicker.h"

namespace game {

// The extra cards arriving on the out-of-cards dialog's pile: a "+N" card grows in, flies to
// the pile (0 the plain layout's, 1 the Revaved variant's) and fades; the pile's count fades
// out, its cards shake, and the new count grows in and counts up by N. Sparkles burst as the
// card appears, trail behind it in flight and burst again at the pile's new count.
class OutOfCardsSequence final : public engine::Behaviour {
 public:
  void Start() override { Reset(); }
  // The trail follows the flying card.
  void LateUpdate() override;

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
  engine::Ref<engine::ParticleSystem> cardsToAddBurstParticles;
  engine::Ref<engine::ParticleSystem> cardsToAddTrailParticles;
  std::array<engine::Ref<engine::ParticleSystem>, 2> totalCardsBurstParticles;
  float delayBeforeStart = 0.f;
  float delayBeforeFlyToTarget = 0.2f;
  float delayBeforeBoxParticles = 0.08f;
  // How far the pile swings each way when the cards land.
  float centerCardsShakeDistance = 18.f;
  float tickDuration = 0.375f;
  int numberOfCardsBeforeAdd = 5;
  int numberOfCardsToAdd = 10;

 private:
  void Arrive(int index, int numCards);
  void StopTrail();
  // Each pile's resting look, read once: a sequence cut short puts the piles back to it.
  struct PileRest {
    bool read = false;
    engine::Vector3 localPosition, localScale;
  };
  std::array<PileRest, 2> pileRest_{};
};

}  // namespace game
