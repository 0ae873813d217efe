/*
 * Builds and queries a hash table over one list's raw text, so that a lookup needs no scan. Assign
 * walks the text once and hands each quoted segment before a colon to Insert, which stores only
 * its position, length and part of its hash. Contains probes the same way and compares the bytes
 * in text_, so the slots are meaningful only with the text they were built from. Inputs that the
 * packed slot cannot describe fall back to ContainsByScan.
 */
#include "board/words/WordListIndex.h"

#include <cstring>

namespace game {
namespace {

// The largest length that fits the 16 bits a slot has for it.
constexpr std::uint32_t kMaxIndexedLength = 0xFFFF;

inline std::uint64_t HashOf(const char* data, std::size_t size) {
  // FNV-1a over the bytes, then a final mix so the low bits spread.
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ull;
  }
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 32;
  return h;
}

// The result is never 0, the mark of an empty slot: an indexed segment follows a quote, so its
// offset is at least 1.
inline std::uint64_t Pack(std::uint32_t offset, std::uint32_t length, std::uint64_t hash) {
  return (static_cast<std::uint64_t>(offset) << 32) | (static_cast<std::uint64_t>(length) << 16) |
         ((hash >> 48) & 0xFFFF);
}

}  // namespace

void WordListIndex::Clear() {
  text_.clear();
  slots_.clear();
  mask_ = 0;
  count_ = 0;
  loaded_ = false;
}

void WordListIndex::Assign(std::string text) {
  Clear();
  text_ = std::move(text);
  loaded_ = true;
  // Returning with slots_ empty is what makes Contains scan.
  if (text_.size() >= 0xFFFFFFFFull) {
    // Offsets are 32 bits; such a list is only ever searched by scanning.
    return;
  }

  // About one member a hundred bytes; the table grows if a list is denser.
  std::size_t capacity = 16;
  while (capacity < text_.size() / 50) capacity <<= 1;
  slots_.assign(capacity, 0);
  mask_ = capacity - 1;

  // Every quote-colon pair ends a segment that starts after the quote before it.
  const char* begin = text_.data();
  const char* end = begin + text_.size();
  const char* cursor = begin;
  while (cursor < end) {
    const char* colon =
        static_cast<const char*>(std::memchr(cursor, ':', static_cast<std::size_t>(end - cursor)));
    if (!colon) break;
    cursor = colon + 1;
    if (colon == begin || colon[-1] != '"') continue;
    const char* close = colon - 1;
    const char* open = close;
    // Walks back to the nearest earlier quote. In {"CAT":1} the colon is at 6, close at 5 and open
    // at 1, which gives offset 2 and length 3.
    while (open > begin && *--open != '"') {
    }
    if (open == close || *open != '"') continue;
    const std::size_t length = static_cast<std::size_t>(close - open - 1);
    if (length > kMaxIndexedLength) continue;
    Insert(static_cast<std::uint32_t>(open + 1 - begin), static_cast<std::uint32_t>(length),
           HashOf(open + 1, length));
  }
}

void WordListIndex::Insert(std::uint32_t offset, std::uint32_t length, std::uint64_t hash) {
  // Keeps at least half the slots empty, so every probe loop meets an empty one and ends. With 16
  // slots the ninth segment triggers the growth. It must come before the probe, because Grow
  // changes mask_.
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  const std::uint64_t tag = (hash >> 48) & 0xFFFF;
  for (std::uint64_t i = hash & mask_;; i = (i + 1) & mask_) {
    const std::uint64_t slot = slots_[i];
    if (slot == 0) {
      slots_[i] = Pack(offset, length, hash);
      ++count_;
      return;
    }
    // The tag and length rule out most slots before the bytes are compared. A repeated segment is
    // dropped, so count_ counts distinct ones.
    if ((slot & 0xFFFF) == tag && ((slot >> 16) & 0xFFFF) == length &&
        std::memcmp(text_.data() + (slot >> 32), text_.data() + offset, length) == 0) {
      return;
    }
  }
}

void WordListIndex::Grow() {
  std::vector<std::uint64_t> old = std::move(slots_);
  slots_.assign(old.size() * 2, 0);
  mask_ = slots_.size() - 1;
  for (const std::uint64_t slot : old) {
    if (slot == 0) continue;
    // A slot keeps just the top 16 bits of its hash, so the full value is computed again from the
    // text.
    const std::uint64_t hash = HashOf(text_.data() + (slot >> 32), (slot >> 16) & 0xFFFF);
    for (std::uint64_t i = hash & mask_;; i = (i + 1) & mask_) {
      if (slots_[i] == 0) {
        slots_[i] = slot;
        break;
      }
    }
  }
}

bool WordListIndex::ContainsByScan(std::string_view word) const {
  std::string needle;
  needle.reserve(word.size() + 3);
  needle += '"';
  needle += word;
  needle += "\":";
  return text_.find(needle) != std::string::npos;
}

bool WordListIndex::Contains(std::string_view word) const {
  if (slots_.empty() || word.size() > kMaxIndexedLength || word.find('"') != std::string_view::npos) {
    // A word holding a quote could match across two segments; only the scan can tell.
    return ContainsByScan(word);
  }
  const std::uint64_t hash = HashOf(word.data(), word.size());
  const std::uint64_t tag = (hash >> 48) & 0xFFFF;
  const std::uint64_t length = word.size();
  for (std::uint64_t i = hash & mask_;; i = (i + 1) & mask_) {
    const std::uint64_t slot = slots_[i];
    // Slots are never removed singly, so an empty one proves that the word was not inserted.
    if (slot == 0) return false;
    if ((slot & 0xFFFF) == tag && ((slot >> 16) & 0xFFFF) == length &&
        std::memcmp(text_.data() + (slot >> 32), word.data(), length) == 0) {
      return true;
    }
  }
}

}  // namespace game
