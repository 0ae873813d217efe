#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// A copy of the graphic drawn behind it, offset and tinted.
class Shadow : public Behaviour {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
};

// Four shadows around the graphic.
class Outline final : public Shadow {};

}  // namespace engine
