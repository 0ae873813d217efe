#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Per-object data kept by object slot (ObjectId::index), in fixed chunks: an entry is found with
// a shift and a mask, and references stay valid as the table grows. Entries carry their owner's
// id themselves, since a later object reuses the slot.
template <class T, size_t kChunk = 256>
class SlotTable {
  static_assert((kChunk & (kChunk - 1)) == 0, "chunks are a power of two");

 public:
  // The entry of a slot, made (default-constructed) when missing.
  T& operator[](size_t slot) {
    const size_t c = slot / kChunk;
    if (c >= chunks_.size()) chunks_.resize(c + 1);
    if (!chunks_[c]) chunks_[c] = std::make_unique<std::array<T, kChunk>>();
    return (*chunks_[c])[slot % kChunk];
  }
  // The entry of a slot, or null when it was never made.
  T* Find(size_t slot) {
    const size_t c = slot / kChunk;
    return c < chunks_.size() && chunks_[c] ? &(*chunks_[c])[slot % kChunk] : nullptr;
  }
  void Clear() { chunks_.clear(); }

 private:
  std::vector<std::unique_ptr<std::array<T, kChunk>>> chunks_;
};

}  // namespace engine
