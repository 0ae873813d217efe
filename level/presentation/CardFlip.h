#pragma once

#include <functional>
#include <vector>

#include "board/cards/Card.h"
#include "board/cards/CardGui.h"
#include "board/cards/DeckFlip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "tween/settings/TweenBase.h"

namespace game {

// The flip card's animations: off the stack to the face-up place, back onto the stack, sliding
// onto it, and the return of a skipped card. Each is a set of tween components played together,
// with the moments its back shows or its face goes; its length is the latest end among its
// tweens, read from their settings, so the turn's waits follow the animation as it is tuned.
class CardFlip : public DeckFlip {
 public:
  // At a moment of a timeline the back is shown or hidden; the face may be turned off.
  struct FaceSwitch {
    float at = 0;
    bool backShown = false;
    bool hideFront = false;
  };
  struct Timeline {
    std::vector<engine::Ref<TweenBase>> tweens;
    std::vector<FaceSwitch> faces;
    // Drawn above the deck's other cards while it plays.
    bool onTop = true;
    // Where the flip card starts, when not where it rests: on that object.
    engine::Ref<engine::GameObject> startAt;
    // Its tweens put their objects back at rest before playing; a timeline that moves a card
    // from where another piece left it plays from there.
    bool resetFirst = true;
  };

  engine::Ref<engine::GameObject> cardFront, cardBack;
  engine::Ref<CardGui> cardGui;
  Timeline flipToDeck, flipToActive, slideToDeck, cardReturn;

  // The seconds a timeline lasts: the latest delay plus passes times duration of its tweens.
  static float Length(const Timeline& timeline);
  float GetFlipToDeckTime() const { return Length(flipToDeck); }
  float GetFlipToActiveTime() const { return Length(flipToActive); }
  float GetSlideTime() const { return Length(slideToDeck); }

  // Each plays its timeline from the start and runs the completion when it has played.
  void FlipCardToDeck(Action completion) override;
  engine::Routine AnimateFlipCardToDeck(Action completion) override;
  void ReturnSkippedCard(Action completion);
  engine::Routine AnimateReturnSkippedCard(Action completion) override;
  void SlideCardToDeck(Action completion) override;
  // The turn times its own steps against the flip's length, so this one takes no completion.
  void FlipCardToActive();
  // Puts the flip card back as it rests: every tween stopped and reset, both faces hidden.
  void ClearAnimation() override;
  // The flip card shows the card, turned on.
  void SetCardGui(const Card* card) override;
  bool IsPlaying() const { return playing_ != nullptr; }

 private:
  void Play(Timeline& timeline);
  void StopTweens(Timeline& timeline);
  engine::Routine Played(Timeline* timeline, Action completion);
  void Apply(const FaceSwitch& face);
  // One of this component's own four timelines above, or null: it cannot outlive them.
  Timeline* playing_ = nullptr;
  int siblingIndex_ = -1;
};

}  // namespace game
