#pragma once
#include "engine/core/Math.h"

namespace engine {

// What tweens and effects fade: a group's alpha (CanvasGroup) ...
class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

// ... and a graphic's colour (Image, Text).
class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace engine
