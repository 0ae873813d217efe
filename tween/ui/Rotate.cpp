/*
 * Fakes a flat object's turn by scaling its width with the cosine of a growing angle.
 */
#include "tween/ui/Rotate.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotate::Start() {
  angle = {0, 0, transform().localEulerZ()};
  width_ = transform().localScale().x;
}

void Rotate::Update() {
  angle.y += 100 * engine::Time::deltaTime;
  engine::Transform& t = transform();
  t.SetLocalEulerZ(angle.z);
  engine::Vector3 s = t.localScale();
  // Scaling from the starting width keeps frames from compounding: 60 degrees gives half, 180 a
  // mirror image.
  s.x = width_ * std::cos(angle.y * engine::Mathf::Deg2Rad);
  t.SetLocalScale(s);
}

}  // namespace game
