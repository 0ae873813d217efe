/*
 * Forwards finger events on a hotspot to the tutorial handlers of the board object beneath it.
 * InitTutorialBox looks up the target through TutorialManager and binds one closure per handler
 * type; StepActive and CompleteStep then open and close the gate, isTarget, that the pointer
 * methods check. A box whose target is AdvanceBtn works differently: its release reports the
 * next-step press to the manager. stepTargetObject must be set before InitTutorialBox runs.
 */
#include "level/tutorial/TutorialBox.h"

#include "board/TutorialHandlers.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "level/tutorial/TutorialManager.h"

namespace game {

namespace {

// The first component of the object implementing the handler, held by a handle to its
// component, so a bound event of a gone target does nothing.
template <class Handler>
engine::Ref<engine::Component> FindHandler(engine::GameObject* target, Handler** handler) {
  // Handlers are plain interfaces, not components, so each component is tested with a cast and the
  // first match wins.
  for (engine::Component* c : target->GetComponents<engine::Component>()) {
    if (auto* h = dynamic_cast<Handler*>(c)) {
      *handler = h;
      return engine::Ref<engine::Component>(c);
    }
  }
  return {};
}

template <class Handler, class Call>
TutorialBox::Event Bind(engine::GameObject* target, Call call) {
  Handler* handler = nullptr;
  engine::Ref<engine::Component> owner = FindHandler<Handler>(target, &handler);
  // An empty event means the target lacks this handler; callers test for that before calling.
  if (!owner) return nullptr;
  return [owner, call] {
    // The cast is repeated on the live component. It cannot fail, since this same object passed it
    // in FindHandler.
    if (engine::Component* c = owner.get()) call(*dynamic_cast<Handler*>(c));
  };
}

}  // namespace

void TutorialBox::InitTutorialBox() {
  const TutorialManager* host = TutorialManager::i.get();
  engine::GameObject* target = host ? host->GetRelatedGameobject(stepTargetObject) : nullptr;
  // Without a manager or a registered target the events stay as they were, empty on a new box.
  if (!target) return;
  pointerUp = Bind<ITutorialUpHandler>(target, [](ITutorialUpHandler& h) { h.TutorialUp(); });
  pointerDown = Bind<ITutorialDownHandler>(target, [](ITutorialDownHandler& h) { h.TutorialDown(); });
  pointerEnter = Bind<ITutorialEnterHandler>(target, [](ITutorialEnterHandler& h) { h.TutorialEnter(); });
  pointerExit = Bind<ITutorialExitHandler>(target, [](ITutorialExitHandler& h) { h.TutorialExit(); });
  activeTarget = Bind<ITutorialActiveHandler>(target, [](ITutorialActiveHandler& h) { h.TutorialActive(); });
  // Activation and deactivation come from the same handler interface, so a target has both or
  // neither.
  inactiveTarget =
      Bind<ITutorialActiveHandler>(target, [](ITutorialActiveHandler& h) { h.TutorialInActive(); });
}

void TutorialBox::SetLive(bool live) {
  isTarget = live;
  // A hotspot takes the finger only while live; the next-step button always does.
  if (stepTargetObject == GameSceneObjects::AdvanceBtn) return;
  if (auto* image = GetComponent<engine::Image>()) image->raycastTarget = live;
}

void TutorialBox::StepActive() {
  // The box goes live before the target is told, so the handler already finds it accepting the
  // finger.
  SetLive(true);
  if (activeTarget) activeTarget();
}

void TutorialBox::CompleteStep() {
  // Closed first, so an exit or release that arrives after the step is over no longer reaches the
  // target.
  SetLive(false);
  if (inactiveTarget) inactiveTarget();
}

void TutorialBox::AdvanceStep() {
  if (TutorialManager* host = TutorialManager::i.get())
    host->AdvanceStep(TutorialAdvanceEvent::AdvanceBtnPressed, true);
}

void TutorialBox::OnPointerUp(engine::PointerEventData&) {
  // The next-step target always reports, live or not.
  if (stepTargetObject == GameSceneObjects::AdvanceBtn) {
    AdvanceStep();
    // Returns here, so pointerUp is not called for the next-step button.
    return;
  }
  if (isTarget && pointerUp) pointerUp();
}

void TutorialBox::OnPointerDown(engine::PointerEventData&) {
  if (isTarget && pointerDown) pointerDown();
}

void TutorialBox::OnPointerEnter(engine::PointerEventData&) {
  if (isTarget && pointerEnter) pointerEnter();
}

void TutorialBox::OnPointerExit(engine::PointerEventData&) {
  if (isTarget && pointerExit) pointerExit();
}

}  // namespace game
