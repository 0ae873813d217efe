#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

// A star that flies from a scoring card to the score display.
class ParticleWithTail final : public engine::Behaviour {
 public:
  void GenerateCurve(engine::Vector3 startPos, engine::Vector3 endPos);
  // Flies the path in 0.09 s per world unit between its ends; callback runs on arrival.
  void Play(std::function<void()> callback);
  // Seconds of the flight along the current path.
  float FlightSeconds() const;

  std::vector<engine::Vector3> curve;
  // Canvas units in one world unit (the board's card flights use the same).
  float unitsPerWorldUnit = 100.f;
};

}  // namespace game
