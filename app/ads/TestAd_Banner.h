#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// A test behaviour that places a banner picture just below the top of its root rectangle.
class TestAd_Banner : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> BannerImage;

  void Start() override;
};

}  // namespace game
