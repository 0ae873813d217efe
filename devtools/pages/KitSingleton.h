#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// The kit's run-long singletons: the first claims its slot and survives scene loads; a
// later copy removes its own object at once and leaves the first untouched.
struct KitSingleton {
  // True when self now holds the slot.
  template <class T>
  static bool Claim(engine::Ref<T>& slot, T* self) {
    if (slot && slot.get() != self) {
      engine::Destroy(self->gameObject());
      return false;
    }
    slot = self;
    engine::DontDestroyOnLoad(self->gameObject());
    return true;
  }
  template <class T>
  static void Release(engine::Ref<T>& slot, T* self) {
    if (slot.get() == self) slot = nullptr;
  }
};

}  // namespace game
