#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"

namespace game {

// Shows an image only once its first frame has been laid out.
class DelayImageActivation : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> targetImage;
  void Start() override { StartCoroutine(EnableAtEndOfFrame()); }

 private:
  engine::Routine EnableAtEndOfFrame();
};

}  // namespace game
