#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "level/game/GameSceneObjects.h"

namespace game {

// A tutorial hotspot laid over a board object: while the step has made it live, the finger's
// down, enter, exit and up on it drive that object's tutorial handlers.
class TutorialBox final : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler,
                          public engine::IDropHandler {
 public:
  using Event = std::function<void()>;

  bool isTarget = false;
  GameSceneObjects stepTargetObject = GameSceneObjects::AdvanceBtn;
  Event pointerUp, pointerDown, pointerEnter, pointerExit, activeTarget, inactiveTarget;

  // Binds the events to the handlers of the registered target; inert when it has none.
  void InitTutorialBox();
  void StepActive();
  void CompleteStep();
  // Reports the next-step press.
  void AdvanceStep();

  void OnPointerUp(engine::PointerEventData&) override;
  void OnPointerDown(engine::PointerEventData&) override;
  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
  void OnDrop(engine::PointerEventData&) override {}

 private:
  void SetLive(bool live);
};

}  // namespace game
