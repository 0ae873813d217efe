#pragma once
#include <memory>

#include "engine/core/ColorTargets.h"
#include "engine/core/Component.h"

namespace engine {

// An alpha or colour target kept across frames. A component target is checked by its object id
// first (it reads null once its destruction was asked for, like a Ref); any other target by its
// life token. get() never returns a target that has gone.
template <class T>
class TargetHandle {
 public:
  TargetHandle() = default;
  explicit TargetHandle(T* target) : ptr_(target) {
    if (!target) return;
    if (auto* comp = dynamic_cast<Component*>(target))
      id_ = comp->id();
    else
      life_ = target->LifeToken();
  }

  T* get() const {
    if (!ptr_) return nullptr;
    if (id_) return Object::Resolve(id_) ? ptr_ : nullptr;
    return life_.expired() ? nullptr : ptr_;
  }
  // Set to a target once, and that target has gone since.
  bool gone() const { return ptr_ && !get(); }

 private:
  T* ptr_ = nullptr;
  ObjectId id_;
  std::weak_ptr<const void> life_;
};

}  // namespace engine
