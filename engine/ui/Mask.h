#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Clips the drawing and the pointer hits of its descendants to its rect.
class RectMask2D : public Behaviour {};

// A mask shaped by its own graphic; drawn as a rect clip as well.
class Mask final : public RectMask2D {
 public:
  bool showMaskGraphic = true;
};

}  // namespace engine
