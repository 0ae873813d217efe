#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One word list's raw text and an index of it. A word exists when the text
// holds a double quote, the word, a double quote and a colon, with nothing
// between; the index answers exactly that question without scanning the text.
class WordListIndex {
 public:
  WordListIndex() = default;
  explicit WordListIndex(std::string text) { Assign(std::move(text)); }

  void Assign(std::string text);
  void Clear();

  bool Contains(std::string_view word) const;
  // The same test by scanning the raw text, as the index must answer.
  bool ContainsByScan(std::string_view word) const;

  const std::string& Text() const { return text_; }
  bool Loaded() const { return loaded_; }
  std::size_t Count() const { return count_; }
  std::size_t MemoryBytes() const { return text_.capacity() + slots_.capacity() * sizeof(std::uint64_t); }

 private:
  void Insert(std::uint32_t offset, std::uint32_t length, std::uint64_t hash);
  void Grow();

  std::string text_;
  // Open addressing: offset (32 bits) | length (16) | hash tag (16); 0 is empty.
  std::vector<std::uint64_t> slots_;
  std::uint64_t mask_ = 0;
  std::size_t count_ = 0;
  bool loaded_ = false;
};

}  // namespace game
