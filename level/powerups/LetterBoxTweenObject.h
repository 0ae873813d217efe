#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "tween/components/RotateTweenSO.h"
#include "tween/components/ScaleTweenSO.h"
#include "tween/components/TranslateTweenSO.h"
#include "tween/components/XYTranslateTween.h"

namespace game {

class LetterBox;

// The animation part of one letter box: the hammer's tweens on its card and lock, the
// answers the hammer needs about the box, and the hammer's effect when its blow lands.
class LetterBoxTweenObject : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  void Awake() override;

  engine::GameObject* GetCardObject() const;
  engine::GameObject* GetLockHolder() const;
  engine::Vector3 GetCardBoxPosition() const;
  // The box's place in its row, and its row's place on the board.
  int GetIndex() const;
  int GetParentGameRowIndex() const;
  int GetActiveLetterBoxCount() const;
  // The hammer comes from the other side for a box in the right-hand part of its row.
  bool IsFlipWorthy() const;
  static bool IsFlipWorthy(int activeBoxes, int index);

  void GetCardRTValues();
  void GetLockRTValues();
  void RevertCardRTValues();
  void RevertLockRTValues();

  void SetHammerCardFallDownTargets(engine::GameObject* container);
  void PlayHammerCardPulseOff(Action start, Action complete);
  void PlayHammerCardTwistOff(Action start, Action complete);
  void PlayHammerCardFallDown(Action start, Action complete);
  void PlayHammerCardFallRotate(Action start, Action complete);
  void PlayHammerCardJump(Action start, Action complete);
  void PlayHammerLockPopAway(Action start, Action complete);

  // The blow lands: the card leaves the box and the row is rescored, or one lock comes off
  // and the turn ends.
  void HammerCard();
  // Draws the card above its neighbours while it falls (a canvas of its own at that order);
  // off, it draws in its place again.
  void OverrideSorting(bool on, int sortingOrder);
  void HammerLock();

  engine::Ref<LetterBox> letterBox;
  engine::Ref<ScaleTweenSO> hammerCardPulseOff;
  engine::Ref<RotateTweenSO> hammerCardTwistOff;
  engine::Ref<TranslateTweenSO> hammerCardFallDown;
  engine::Ref<RotateTweenSO> hammerCardFallRotate;
  engine::Ref<XYTranslateTween> hammerCardJump;
  engine::Ref<ScaleTweenSO> hammerLockPopAway;

 private:
  struct Saved {
    engine::Vector3 localPosition{};
    float eulerZ = 0;
    engine::Vector3 localScale{1, 1, 1};
  };
  static void Save(const engine::GameObject* object, Saved& into);
  static void Revert(engine::GameObject* object, const Saved& from);
  Saved savedCard_, savedLock_;
};

}  // namespace game
