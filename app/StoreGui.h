#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// The store GUI of the scene in front: the store screen's while it is open, else the scene's
// own. Each scene that opens the store makes its own current again when the store closes.
class StoreGui : public engine::Behaviour {
 public:
  static engine::Ref<StoreGui> i;

  // Blocks input while the store is busy; used by the store screen.
  engine::Ref<engine::GameObject> storeBlocker;
  // Whether grants are animated.
  bool doAnimations = true;
  bool stillPlayAnimation = false;

  void Awake() override { ResetStaticTarget(); }
  void OnDestroy() override;
  // Makes this the current store GUI.
  void ResetStaticTarget() { i = this; }
};

}  // namespace game
