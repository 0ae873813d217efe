#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ColorTargets.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

// Something the canvas draws and the pointer can hit: the base of Image and Text.
class Graphic : public Behaviour, public IColorTarget {
 public:
  Color color() const { return color_; }
  virtual void SetColor(Color c) override { color_ = c; }
  Color GetColor() const override { return color_; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  // Whether the pointer stops on this graphic.
  bool raycastTarget = true;
  // Is the screen point on this graphic's rect (rotation and scale included)? The pointer
  // routing makes the same test from the geometry of its frame walk.
  bool Raycast(Vector2 screenPoint) const;

  // Display-only multipliers (selectable tints, toggle marks); the colour itself is untouched.
  Color tint{1, 1, 1, 1};
  float displayAlpha = 1;
  Color DrawColor() const {
    return {color_.r * tint.r, color_.g * tint.g, color_.b * tint.b, color_.a * tint.a * displayAlpha};
  }
  Canvas* canvas() const;
  // Layout input: the natural size of the content (a sprite's pixels, a text's extent).
  virtual float preferredWidth() { return 0; }
  virtual float preferredHeight() { return 0; }

 protected:
  Color color_{1, 1, 1, 1};
};

}  // namespace engine
