/*
 * Turns pointer actions into handler calls on scene objects. An action goes through Dispatch to
 * Press, Move or Release, which update the polled pointer in Input, raycast for the target and
 * then call the handlers. The objects involved are held twice: as Refs, which notice when an
 * object is destroyed, and as plain pointers in data_, which the handlers read. Sync refreshes
 * data_ from the Refs before handlers run, and Store copies the other way once a press has chosen
 * its targets. A press opens the state that later moves and the release depend on.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

EventSystem* EventSystem::current() {
  InputSystem* input = InputSystem::Current();
  return input ? &input->events() : nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const {
  UISystem* ui = UISystem::Current();
  return ui ? ui->selected() : nullptr;
}

void EventSystem::QueuePointer(PointerAction action, Vector2 p) { queue_.push_back({action, p}); }

// The event is copied and popped before it is dispatched, so a handler may queue more; those run
// in this same loop, after the ones already waiting.
void EventSystem::ProcessQueued() {
  while (!queue_.empty()) {
    Queued q = queue_.front();
    queue_.pop_front();
    Dispatch(q.action, q.position);
  }
}

// Layers and their entries are walked from last to first, so the result is ordered topmost first
// and depth 0 is the front hit. Raycast relies on that order when it takes the first element.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) const {
  std::vector<RaycastResult> out;
  std::vector<UILayer>& layers = layers_;
  if (UISystem* ui = UISystem::Current()) ui->Collect(layers);
  int depth = 0;
  for (auto li = layers.rbegin(); li != layers.rend(); ++li) {
    for (auto ei = li->entries.rbegin(); ei != li->entries.rend(); ++ei) {
      const UIEntry& e = *ei;
      if (!e.blocksRaycasts || !e.graphic->raycastTarget) continue;
      if (e.clipped && !e.clip.Contains(p) && !(p.x == e.clip.xMax() || p.y == e.clip.yMax())) continue;
      // Test in the element's own space, so a turned or scaled rect is hit by its real shape and
      // not by its bounding box. Points on the edges count as inside.
      Vector3 local = e.world.Inverse().Apply(Vector3(p));
      if (local.x < e.rect.xMin() || local.x > e.rect.xMax() || local.y < e.rect.yMin() ||
          local.y > e.rect.yMax())
        continue;
      RaycastResult r;
      r.gameObject = e.graphic->gameObject();
      r.screenPosition = p;
      r.worldPosition = Vector3(p);
      r.sortingOrder = li->sortingOrder;
      r.depth = depth++;
      out.push_back(r);
    }
  }
  // Keep only the lists' room for the next raycast, nothing that points into the scene.
  for (UILayer& l : layers) {
    l.entries.clear();
    l.canvas = nullptr;
  }
  return out;
}

RaycastResult EventSystem::Raycast(Vector2 p) const {
  auto all = RaycastAll(p);
  return all.empty() ? RaycastResult{} : all.front();
}

bool EventSystem::IsPointerOverGameObject() const { return pressed_ && enter_.get() != nullptr; }

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (UISystem* ui = UISystem::Current()) ui->SetSelected(go);
}

// Drops the state without calling any handler: no exit, up or end drag is sent for a press in
// progress.
void EventSystem::Reset() {
  data_ = {};
  enter_ = press_ = rawPress_ = drag_ = nullptr;
  hovered_.clear();
  pressed_ = false;
  queue_.clear();
}

// Handlers get fresh pointers: a referenced object may have been destroyed since.
void EventSystem::Sync() {
  data_.pointerEnter = enter_.get();
  data_.pointerPress = press_.get();
  data_.rawPointerPress = rawPress_.get();
  data_.pointerDrag = drag_.get();
  data_.hovered.clear();
  for (auto& h : hovered_)
    if (h) data_.hovered.push_back(h.get());
  // The raycast result holds a plain pointer, so it is checked through a temporary Ref and cleared
  // when the object is gone.
  if (data_.pointerCurrentRaycast.gameObject && !Ref<GameObject>(data_.pointerCurrentRaycast.gameObject))
    data_.pointerCurrentRaycast.gameObject = nullptr;
  // Every round of handlers starts with an unused event.
  data_.used = false;
}

// Needed after data_ has been given new targets: without it the next Sync would overwrite them
// with the older Refs.
void EventSystem::Store() {
  enter_ = data_.pointerEnter;
  press_ = data_.pointerPress;
  rawPress_ = data_.rawPointerPress;
  drag_ = data_.pointerDrag;
}

// Exits what the pointer left (deepest first) and enters what it reached, leaving the
// shared ancestors alone, as the pointer crosses targets.
void EventSystem::HandleEnterExit(GameObject* newEnter) {
  // The new target and all its ancestors, target first. An object in both this chain and hovered_
  // gets neither exit nor enter.
  std::vector<GameObject*> chain;
  for (GameObject* t = newEnter; t; t = t->parent()) chain.push_back(t);
  auto inChain = [&](GameObject* g) { return std::find(chain.begin(), chain.end(), g) != chain.end(); };
  // Iterate over a copy: an exit handler may call back into this class and change hovered_.
  auto hovered = hovered_;
  for (auto& r : hovered) {
    GameObject* g = r.get();
    if (!g || inChain(g)) continue;
    Sync();
    ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler* h) { h->OnPointerExit(data_); });
  }
  std::erase_if(hovered_, [&](const Ref<GameObject>& r) { return !r || !inChain(r.get()); });
  // Set after the exits, so exit handlers still see the old target as pointerEnter, and before the
  // enters, so those see the new one.
  enter_ = newEnter;
  for (GameObject* t : chain) {
    if (!Ref<GameObject>(t)) continue;
    bool already = false;
    for (auto& r : hovered_) already = already || r.get() == t;
    if (already) continue;
    // Recorded before the handler runs, so data_.hovered already includes the object being
    // entered.
    hovered_.push_back(t);
    Sync();
    ExecuteEvents::Execute<IPointerEnterHandler>(t,
                                                 [&](IPointerEnterHandler* h) { h->OnPointerEnter(data_); });
  }
}

// Move and Up without a press are ignored, so a stray release cannot produce a click.
void EventSystem::Dispatch(PointerAction action, Vector2 pos) {
  switch (action) {
    case PointerAction::Down:
      if (pressed_) Release(data_.position);  // one pointer: a second press ends the first
      Press(pos);
      break;
    case PointerAction::Move:
      if (pressed_) Move(pos);
      break;
    case PointerAction::Up:
      if (pressed_) Release(pos);
      break;
  }
}

void EventSystem::Press(Vector2 pos) {
  pressed_ = true;
  data_.delta = {};
  data_.position = pos;
  data_.pressPosition = pos;
  Input::SetPointer(pos, true, true, false);
  RaycastResult hit = Raycast(pos);
  data_.pointerCurrentRaycast = hit;
  data_.pointerPressRaycast = hit;
  GameObject* over = hit.gameObject;
  // Handlers called below may destroy the object under the pointer, so it is read again through
  // this Ref after each group of calls.
  Ref<GameObject> overRef(over);
  HandleEnterExit(over);
  over = overRef.get();

  // Selection moves to what takes it, or is cleared.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != currentSelectedGameObject())
    SetSelectedGameObject(nullptr);
  over = overRef.get();

  Sync();
  data_.eligibleForClick = true;
  data_.dragging = false;
  data_.useDragThreshold = true;
  GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      over, [&](IPointerDownHandler* h) { h->OnPointerDown(data_); });
  over = overRef.get();
  // An object that handles clicks but not presses still has to become the pressed one, because
  // Release clicks only what was pressed.
  if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  float now = Time::unscaledTime;
  // Time is measured from press to press on the same object: clicks 0.2 s apart count 1, 2, 3,
  // while a gap of 0.3 s or another object starts again at 1.
  if (newPressed && newPressed == lastClick_.get() && now - lastClickTime_ < 0.3f)
    ++data_.clickCount;
  else
    data_.clickCount = 1;
  data_.clickTime = now;
  data_.pointerPress = newPressed;
  data_.rawPointerPress = over;
  data_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  // The targets just chosen must reach the Refs before the Sync below, which would otherwise undo
  // them.
  Store();
  if (GameObject* d = drag_.get()) {
    Sync();
    // Runs before any movement, so a handler can clear useDragThreshold here and have the drag
    // begin with the first move.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        d, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(data_); });
  }
}

void EventSystem::Move(Vector2 pos) {
  // The step since the last event, so it must be taken before position is overwritten.
  data_.delta = pos - data_.position;
  data_.position = pos;
  Input::SetPointer(pos, true, false, false);
  RaycastResult hit = Raycast(pos);
  data_.pointerCurrentRaycast = hit;
  HandleEnterExit(hit.gameObject);
  Sync();
  GameObject* drag = drag_.get();
  if (!drag) return;
  if (!data_.dragging) {
    float dist = Vector2::Distance(data_.pressPosition, pos);
    // Distance is from the press point, not from the last move: with a threshold of 10, a press at
    // (0, 0) moved to (6, 0) waits, and then (6, 8) begins the drag at exactly 10.
    if (!data_.useDragThreshold || dist >= static_cast<float>(pixelDragThreshold)) {
      ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(data_); });
      data_.dragging = true;
    }
  }
  if (data_.dragging) {
    Sync();
    GameObject* press = press_.get();
    // When the dragged object is not the pressed one, the drag takes over: the pressed object gets
    // its up now and loses the click. If they are the same object, it stays pressed and can still
    // be clicked on release.
    if (press && press != drag_.get()) {
      ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
      data_.eligibleForClick = false;
      press_ = nullptr;
      rawPress_ = nullptr;
      Sync();
    }
    if (GameObject* d = drag_.get())
      ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler* h) { h->OnDrag(data_); });
  }
}

void EventSystem::Release(Vector2 pos) {
  // A release at a new place first counts as a move, so drag, enter and exit handlers see the
  // final position.
  if (!(pos == data_.position)) Move(pos);
  data_.delta = {};
  Input::SetPointer(pos, false, false, true);
  RaycastResult hit = Raycast(pos);
  data_.pointerCurrentRaycast = hit;
  Ref<GameObject> overRef(hit.gameObject);
  Sync();
  if (GameObject* press = press_.get())
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
  Sync();
  // A click needs the same handler under the pointer at release as at press; sliding off before
  // lifting cancels it.
  GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(overRef.get());
  if (GameObject* press = press_.get(); press && press == clickTarget && data_.eligibleForClick) {
    lastClick_ = press;
    lastClickTime_ = data_.clickTime;
    ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                 [&](IPointerClickHandler* h) { h->OnPointerClick(data_); });
  }
  Sync();
  if (drag_.get() && data_.dragging)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(overRef.get(), [&](IDropHandler* h) { h->OnDrop(data_); });
  // The order is up, click, drop, end drag. Sync runs between them because a drop handler may
  // destroy the dragged object, which then gets no end drag.
  Sync();
  if (GameObject* d = drag_.get(); d && data_.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler* h) { h->OnEndDrag(data_); });
  data_.eligibleForClick = false;
  data_.dragging = false;
  // Cleared before the exits below, so exit handlers see a pointer that no longer presses or drags
  // anything.
  press_ = rawPress_ = drag_ = nullptr;
  pressed_ = false;
  // The finger leaves the screen.
  HandleEnterExit(nullptr);
  // The last Sync ran before enter_ became null, so data_ may still name the old target.
  data_.pointerEnter = nullptr;
}

}  // namespace engine
