/*
 * Keeps callbacks in one vector, in the order they were added, and calls them from a copy of it.
 * Add and Invoke first erase entries that are no longer live; Contains and Count only pass over
 * them.
 */
#include "app/extensions/OwnedListeners.h"

#include <algorithm>

namespace game {

OwnedListeners::Handle OwnedListeners::Add(std::function<void()> listener, engine::GameObject* owner) {
  DropGone();
  // The flag records that an owner was given, since a null reference alone cannot tell "no owner"
  // from "owner gone".
  entries_.push_back({next_, std::move(listener), owner != nullptr, engine::Ref<engine::GameObject>(owner)});
  return next_++;
}

void OwnedListeners::Remove(Handle handle) {
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == handle; }),
      entries_.end());
}

bool OwnedListeners::Contains(Handle id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == id && e.Live(); });
}

void OwnedListeners::DropGone() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.Live(); }),
                 entries_.end());
}

void OwnedListeners::Invoke() {
  DropGone();
  const std::vector<Entry> snapshot = entries_;
  // Looked up again before its call, so an entry removed by an earlier listener in this round is
  // skipped.
  for (const Entry& entry : snapshot)
    if (Contains(entry.id)) entry.listener();
}

int OwnedListeners::Count() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Live(); }));
}

}  // namespace game
