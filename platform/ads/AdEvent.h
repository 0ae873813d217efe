#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A listener list; adding returns the handle that removes the listener again.
template <class... Args>
class AdEvent {
 public:
  using Fn = std::function<void(Args...)>;
  uint64_t Add(Fn fn) {
    listeners_.emplace_back(++next_, std::move(fn));
    return next_;
  }
  void Remove(uint64_t handle) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->first == handle) {
        listeners_.erase(it);
        return;
      }
    }
  }
  void Clear() { listeners_.clear(); }
  // Calls a snapshot, so a listener may add or remove listeners.
  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& [h, fn] : snapshot)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<uint64_t, Fn>> listeners_;
  uint64_t next_ = 0;
};

}  // namespace platform
