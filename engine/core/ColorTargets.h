#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace engine {

// What every alpha or colour target shares: a token that expires when the target is destroyed,
// so whoever holds one across frames (a tween) can tell that it has gone without touching it.
class TargetLife {
 public:
  TargetLife() = default;
  // A copy is a new target with a life of its own.
  TargetLife(const TargetLife&) {}
  TargetLife& operator=(const TargetLife&) { return *this; }
  virtual ~TargetLife() = default;

  std::weak_ptr<const void> LifeToken() const {
    if (!life_) life_ = std::make_shared<char>(0);
    return life_;
  }

 private:
  mutable std::shared_ptr<const char> life_;  // made on first request
};

// What tweens and effects fade: a group's alpha (CanvasGroup) ...
class IAlphaTarget : public TargetLife {
 public:
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

// ... and a graphic's colour (Image, Text).
class IColorTarget : public TargetLife {
 public:
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace engine
