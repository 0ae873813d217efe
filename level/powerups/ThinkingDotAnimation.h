#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// The dots that bounce on the Revaved's panel while it searches.
class ThinkingDotAnimation : public engine::Behaviour {
 public:
  void Start() override;
  void StartAnim();
  void StopAnim();

  std::vector<engine::Ref<engine::Text>> dots;

 private:
  engine::Routine Loop();
  float restHeight_ = 0;
  bool measured_ = false;
  engine::RoutineHandle loop_;
};

}  // namespace game
