#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

// What the home's sequences share to take their tweens from scene objects and to chain them.
class SequenceParts {
 public:
  // The n-th component of a kind on an object, counting from 0 in the object's order (the
  // order is part of the scene's content); null when there are fewer or no object.
  template <class T>
  static T* Nth(engine::GameObject* object, std::size_t n) {
    if (!object) return nullptr;
    std::vector<T*> all = object->GetComponents<T>();
    return n < all.size() ? all[n] : nullptr;
  }
  // An action for a tween's one-shot list: the given one, or one that does nothing, so a
  // play without an action still replaces the actions of an earlier, interrupted play.
  static std::function<void()> OrNothing(std::function<void()> action) {
    if (action) return action;
    return [] {};
  }
};

}  // namespace game
