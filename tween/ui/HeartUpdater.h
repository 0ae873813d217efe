#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace game {

// The hearts counter: the count, and "FULL" or the time to the next heart.
class HeartUpdater : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> targettedText, lifeTimerText;
  engine::Ref<engine::GameObject> heartTimerHolder;
  bool displayTimer = false;

  // Refreshes both texts; listens to the hearts while enabled.
  void UpdateHearts();
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::ListenerHandle listener_ = 0;
};

}  // namespace game
