#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Sits on the store's busy spinner: while it is enabled a purchase is in progress, which the
// pause handler records.
class StoreSpinnerDetector : public engine::Behaviour {
 public:
  static bool isActiveObject;

  void OnEnable() override { isActiveObject = true; }
  void OnDisable() override { isActiveObject = false; }
  void OnDestroy() override { isActiveObject = false; }
};

}  // namespace game
