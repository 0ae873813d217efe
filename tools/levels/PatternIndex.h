#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/words/Dictionary.h"

namespace game {

// How many words of the lists a row could still become: for a word of n cards
// (3 to 6) and some of its cards known, the number of card sequences of the
// word lists that fit. A card is one letter or one of the two-letter cards, so
// "QUIT" is the three cards QU, I, T.
class PatternIndex {
 public:
  static constexpr int kMaxCards = 6;
  static constexpr int kNoCard = -1;

  // Every word of the loaded lists, in every way its letters split into cards.
  explicit PatternIndex(const Dictionary& dictionary);

  // The card symbol of a card's letters (0-25 for A-Z, then QU, ER, TH, ED,
  // SH); none for anything else.
  static std::optional<int> Symbol(std::string_view letters);

  // symbols[i] is the known card at position i of an n-card word, kNoCard when open.
  std::uint32_t Count(int n, const std::array<int, kMaxCards>& symbols) const;
  std::size_t Patterns() const { return used_; }
  std::size_t MemoryBytes() const { return slots_.capacity() * sizeof(Slot); }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t count = 0;
  };
  static std::uint64_t Key(int n, const std::array<int, kMaxCards>& symbols);
  void Build(const std::vector<std::uint64_t>& keys);

  std::vector<Slot> slots_;
  std::uint64_t mask_ = 0;
  std::size_t used_ = 0;
};

}  // namespace game
