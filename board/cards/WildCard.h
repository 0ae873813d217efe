#pragma once

#include <functional>
#include <optional>

#include "board/cards/Card.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class CardGui;

// The card the wild-card power-up makes: it leaves the pressed letter button, grows over the
// board, and lands on the face-up card's place.
class WildCard : public engine::Behaviour {
 public:
  void ActivateWildCard(const Card& pickedCard, engine::Vector3 pos, std::function<void()> finishedAnimation);
  bool IsFlying() const { return flying_; }

  engine::Ref<engine::GameObject> letterPickerDialog;
  engine::Ref<engine::CanvasGroup> letterPickerGroup;
  engine::Ref<CardGui> wildCardGui;
  engine::Ref<engine::GameObject> floaterCard;
  engine::Ref<engine::GameObject> activeCardPos;
  engine::Ref<engine::ParticleSystem> poofEffect;
  std::optional<Card> wildCard;

 private:
  void Landed(std::function<void()> finishedAnimation);
  bool flying_ = false;
};

}  // namespace game
