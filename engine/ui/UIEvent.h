#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerHandle = uint64_t;

// A listener list. Adding returns a handle for removal, since a stored function cannot be compared.
// Persistent listeners stand for the ones wired in the scene: RemoveAllListeners keeps them.
template <class... Args>
class UIEvent {
 public:
  using Fn = std::function<void(Args...)>;
  ListenerHandle AddListener(Fn fn) { return Add(std::move(fn), false); }
  ListenerHandle AddPersistentListener(Fn fn) { return Add(std::move(fn), true); }
  void RemoveListener(ListenerHandle h) {
    for (auto& e : entries_)
      if (e.id == h) e.fn = nullptr;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_)
      if (!e.persistent) e.fn = nullptr;
    Compact();
  }
  int GetListenerCount() const {
    int n = 0;
    for (auto& e : entries_) n += e.fn ? 1 : 0;
    return n;
  }
  // Calls over a snapshot: listeners added during the call run from the next one.
  void Invoke(Args... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (e.fn && Contains(e.id)) e.fn(args...);
  }

 private:
  struct Entry {
    ListenerHandle id;
    Fn fn;
    bool persistent;
  };
  ListenerHandle Add(Fn fn, bool persistent) {
    entries_.push_back({next_, std::move(fn), persistent});
    return next_++;
  }
  bool Contains(ListenerHandle id) const {
    for (auto& e : entries_)
      if (e.id == id) return e.fn != nullptr;
    return false;
  }
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
  }
  std::vector<Entry> entries_;
  ListenerHandle next_ = 1;
};

}  // namespace engine
