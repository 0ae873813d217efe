#pragma once
#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/EventHandlers.h"

namespace engine {

enum class PointerAction { Down, Move, Up };

// Finding and calling handlers the way the phone engine's event system does.
struct ExecuteEvents {
  // The handlers of that kind on the object (active and enabled behaviours only).
  template <class H>
  static std::vector<H*> HandlersOn(GameObject* go) {
    std::vector<H*> out;
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) return out;
    for (auto& c : go->components()) {
      if (!c->IsAlive()) continue;
      auto* h = dynamic_cast<H*>(c.get());
      if (!h) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
      out.push_back(h);
    }
    return out;
  }
  // The object itself or the nearest parent with such a handler.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
      if (!HandlersOn<H>(g).empty()) return g;
    return nullptr;
  }
  // Calls every handler of that kind on the object; handler exceptions are logged, not thrown.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& call) {
    auto hs = HandlersOn<H>(go);
    for (H* h : hs) {
      try {
        call(h);
      } catch (const std::exception& e) {
        Debug::LogException(std::string("Event handler threw: ") + e.what());
      } catch (...) {
        Debug::LogException("Event handler threw");
      }
    }
    return !hs.empty();
  }
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, call);
    return target;
  }
};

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

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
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
  Ref<GameObject> enter_, press_, rawPress_, drag_, selected_;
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
