#pragma once

#include <functional>
#include <vector>

#include "board/cards/Card.h"
#include "board/cards/CardGui.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "tween/settings/TweenBase.h"

namespace game {

// The flip card's animations: off the stack to the face-up place, back onto the stack, sliding
// onto it, and the return of a skipped card. Each is a set of tween components played together,
// with the moments its back shows or its face goes; its length is the latest end among its
// tweens, read from their settings, so the turn's waits follow the animation as it is tuned.
class CardFlip : public engine::Behaviour {
 public:
  using Action = std::function<void()>;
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
  void FlipCardToDeck(Action completion);
  engine::Routine AnimateFlipCardToDeck(Action completion);
  void ReturnSkippedCard(Action completion);
  engine::Routine AnimateReturnSkippedCard(Action completion);
  void SlideCardToDeck(Action completion);
  // The turn times its own steps against the flip's length, so this one takes no completion.
  void FlipCardToActive();
  // Puts the flip card back as it rests: every tween stopped and reset, both faces hidden.
  void ClearAnimation();
  // The flip card shows the card, turned on.
  void SetCardGui(const Card* card);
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
