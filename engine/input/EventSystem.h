#pragma once
#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UISystem.h"

namespace engine {

enum class PointerAction { Down, Move, Up };

// Routes the one pointer to the topmost raycast target under it: down, up, click, enter,
// exit, begin drag, drag, end drag, drop. Multi-touch is off. The pointer is a finger: it
// exists while pressed, so lifting it also exits what it was over.
class EventSystem {
 public:
  static EventSystem* current();

  int pixelDragThreshold = 10;

  // Queued for the next input step.
  void QueuePointer(PointerAction action, Vector2 screenPosition);
  // Runs now, through the same routing.
  void Dispatch(PointerAction action, Vector2 screenPosition);
  // The input step: queued events in order.
  void ProcessQueued();

  RaycastResult Raycast(Vector2 screenPosition) const;
  std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
  bool IsPointerOverGameObject() const;
  bool pointerPressed() const { return pressed_; }
  Vector2 pointerPosition() const { return data_.position; }

  // The selection is the UI's (selectables and fields set it); these reach it from here too.
  GameObject* currentSelectedGameObject() const;
  void SetSelectedGameObject(GameObject* go);

  // Forgets the pointer state (scene changes, tests).
  void Reset();

 private:
  void Sync();
  void Store();
  void HandleEnterExit(GameObject* newEnter);
  void Press(Vector2 pos);
  void Move(Vector2 pos);
  void Release(Vector2 pos);

  PointerEventData data_;
  Ref<GameObject> enter_, press_, rawPress_, drag_;
  mutable std::vector<UILayer> layers_;  // the last raycast's, reused by the next
  std::vector<Ref<GameObject>> hovered_;
  bool pressed_ = false;
  struct Queued {
    PointerAction action;
    Vector2 position;
  };
  std::deque<Queued> queue_;
  float lastClickTime_ = -10;
  Ref<GameObject> lastClick_;
};

}  // namespace engine
