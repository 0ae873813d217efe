#pragma once

#include "engine/core/Component.h"

namespace game {

// A board interface that the scene hands over by pointer (a goal box, the row dots, the score's
// presentation) and the board keeps across frames. When a component implements it, its object id
// is checked first, so it reads null once its destruction was asked for; any other implementer (a
// test's stand-in) is kept as given.
template <class I>
class SceneTarget {
 public:
  SceneTarget() = default;
  SceneTarget(I* target) : ptr_(target) {  // NOLINT: set like a pointer field
    if (auto* component = dynamic_cast<engine::Component*>(target)) id_ = component->id();
  }

  I* get() const { return ptr_ && (!id_ || engine::Object::Resolve(id_)) ? ptr_ : nullptr; }

 private:
  I* ptr_ = nullptr;
  engine::ObjectId id_;
};

}  // namespace game
