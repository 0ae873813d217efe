/*
 * Carries one pointer's hit, press and drag state to the UI handlers as plain data. Handlers get
 * it by reference, so what one writes, such as the used flag, stays in the record. A raycast
 * result with no object means nothing was hit.
 */
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Vector3 worldPosition;
  Vector2 screenPosition;
  int sortingOrder = 0;
  int depth = 0;
  bool isValid() const { return gameObject != nullptr; }
};

// The one pointer's state as handlers see it. Object pointers are valid during the call only.
struct PointerEventData {
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  GameObject* pointerEnter = nullptr;
  GameObject* pointerPress = nullptr;
  GameObject* rawPointerPress = nullptr;
  GameObject* pointerDrag = nullptr;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<GameObject*> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  // Slider clears this in OnInitializePotentialDrag; ScrollRect leaves it alone.
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;
  int pointerId = 0;
  bool used = false;
  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
