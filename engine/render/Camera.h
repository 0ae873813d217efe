#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// The view onto the UI. Screen and world coincide (pixels, y up), so conversions are plain;
// the camera is what scenes look up and bind canvases to.
class Camera final : public Behaviour {
 public:
  Color backgroundColor{0.09f, 0.10f, 0.14f, 1};
  float orthographicSize = 960;
  // The enabled camera of an object tagged "MainCamera" (else named "Main Camera"), or null.
  static Camera* main();
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return {screen.x, screen.y, 0}; }
  Vector3 WorldToScreenPoint(Vector3 world) const { return {world.x, world.y, 0}; }
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
