#pragma once

#include "engine/core/Math.h"
#include "engine/media/Timeline.h"

namespace game {

class CardFlip;
class DeckView;
class GameDeck;
class SkipHelper;

// The deck's own motions, built on the game scene's deck: the skip's toss of the face-up card,
// the undone skip's return from where the toss threw it, and the flip card's slide onto the
// stack.
class DeckMotion {
 public:
  // Where the toss leaves the card, from the face-up place in canvas units: past the right
  // edge of the screen, so the card that comes back on an undo waits there unseen.
  static constexpr engine::Vector2 kTossEnd{680, 300};
  static constexpr float kTossTurn = -35;
  static constexpr float kTossSeconds = 0.4f;
  static constexpr float kReturnSeconds = 0.35f;
  static constexpr float kSlideSeconds = 0.3f;

  static constexpr float kShuffleSeconds = 0.5f;

  static void Build(GameDeck* deck, CardFlip* flip, DeckView* view);
  // The intro's shuffle: the stack's two halves riffle apart and back together twice. Returns
  // its player, disabled until the intro plays it; null without a stack.
  static engine::PlayableDirector* BuildShuffle(GameDeck* deck);
};

}  // namespace game
