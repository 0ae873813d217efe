#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardServices.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class CardGui;
class GameDeck;
class LetterBox;

// Lets the player drag the face-up card onto a letter box.
class CardDrag : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  std::pair<CardGui*, CardGui*> GetTargets() const;
  void SetTargets(engine::Ref<CardGui> active, engine::Ref<CardGui> floater) {
    activeCard = active;
    floaterCard = floater;
  }

  engine::Ref<CardGui> activeCard;
  engine::Ref<CardGui> floaterCard;
  engine::Ref<GameDeck> deck;  // holds the floater's alpha
  engine::Vector3 homePos{0, 66, 0};
  engine::Vector3 dragOffset;
  // Board distance of one world unit (as the deck's flights).
  float distancePerWorldUnit = 1.f;
  // The boxes a dragged card can be dropped on (the board's boxes).
  std::vector<engine::Ref<LetterBox>> dropBoxes;
  // The scale and alpha tweens of the drag's start.
  int32_t LTscale = 0;
  int32_t LTalpha = 0;

 private:
  // Stands in for the dragged card's trigger: the box under it is entered, the one it left exited.
  void TrackBoxUnderCard();
  void ReturnHome();
  void ReturnedHome();
  void CancelGrow();
  engine::Ref<LetterBox> hovered_;
};

}  // namespace game
