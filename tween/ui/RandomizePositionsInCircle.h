#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

// Scatters a group of objects around a centre.
class RandomizePositionsInCircle : public engine::Behaviour {
 public:
  engine::Vector3 centerPosition{0, 0, 0};
  float radius = 5;
  bool uniformDistribution = false;

  void Setup(engine::Vector3 position, float r, bool isUniform);
  void SetCenterPosition(engine::Vector3 position) { centerPosition = position; }
  void SetRadius(float r) { radius = r; }
  void SetUniformDistribution(bool isUniform) { uniformDistribution = isUniform; }
  // Each object, in order, goes to the centre plus a point inside the sphere of radius r (r is
  // the square root of radius when uniformDistribution is set), drawn from random.
  void Randomize(const std::vector<engine::Transform*>& transforms,
                 engine::RandomStream& random = engine::Random::Presentation());
};

}  // namespace game
