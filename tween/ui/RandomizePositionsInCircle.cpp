/*
 * Scatters transforms at random local offsets around a stored centre, skipping null entries
 * without using up a draw.
 */
#include "tween/ui/RandomizePositionsInCircle.h"

#include <cmath>

namespace game {

void RandomizePositionsInCircle::Setup(engine::Vector3 position, float r, bool isUniform) {
  centerPosition = position;
  radius = r;
  uniformDistribution = isUniform;
}

void RandomizePositionsInCircle::Randomize(const std::vector<engine::Transform*>& transforms,
                                           engine::RandomStream& random) {
  // A radius of 9 gives a reach of 3 here; fmax turns a negative radius into 0, where sqrt would
  // give NaN.
  const float r = uniformDistribution ? std::sqrt(std::fmax(radius, 0.f)) : radius;
  for (engine::Transform* t : transforms)
    if (t) t->SetLocalPosition(centerPosition + random.InsideUnitSphere() * r);
}

}  // namespace game
