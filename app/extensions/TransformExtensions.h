/*
 * Lists a transform's direct children, or destroys them while leaving the parent in place.
 */
#pragma once
#include <vector>

#include "engine/core/Transform.h"

namespace game {

struct TransformExtensions {
  static std::vector<engine::Transform*> GetDirectChildren(const engine::Transform& parent);
  static void DestroyAllChildren(const engine::Transform& parent);
};

}  // namespace game
