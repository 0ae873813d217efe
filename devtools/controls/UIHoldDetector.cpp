/*
 * Writes a log line for each press, release and drag event while verbose is set, and does nothing
 * else with them.
 */
#include "devtools/controls/UIHoldDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/PointerEventData.h"

namespace game {

void UIHoldDetector::OnPointerDown(engine::PointerEventData& e) {
  if (!verbose) return;
  // The pointer may be over no object, in which case the name is logged as empty.
  engine::GameObject* under = e.pointerCurrentRaycast.gameObject;
  engine::Debug::Log("Hold Down: " + (under ? under->name : std::string()));
}

void UIHoldDetector::OnPointerUp(engine::PointerEventData& /*e*/) {
  if (verbose) engine::Debug::Log("Hold Up");
}

void UIHoldDetector::OnDrag(engine::PointerEventData& /*e*/) {
  if (verbose) engine::Debug::Log("Dragging");
}

}  // namespace game
