#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// Parameterless listeners, each kept with the object it belongs to. A listener whose owner
// has gone (its scene was unloaded, or a new copy of the scene replaced it) is never called
// again; one added without an owner lives until it is removed by its handle.
class OwnedListeners {
 public:
  using Handle = uint64_t;

  Handle Add(std::function<void()> listener, engine::GameObject* owner = nullptr);
  void Remove(Handle handle);
  // Calls the live listeners in the order they were added, over a snapshot: a listener may
  // add or remove listeners.
  void Invoke();
  // The listeners that would be called now.
  int Count() const;

 private:
  struct Entry {
    Handle id = 0;
    std::function<void()> listener;
    bool owned = false;
    engine::Ref<engine::GameObject> owner;
    bool Live() const { return listener && (!owned || owner); }
  };
  bool Contains(Handle id) const;
  void DropGone();

  std::vector<Entry> entries_;
  Handle next_ = 1;
};

}  // namespace game
