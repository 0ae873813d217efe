/*
 * Turns word lists into a hash table that tells how many card sequences fit a partly known row.
 * The constructor walks each letter's list, splits its words into cards and makes one key for
 * every choice of known cards. Build then sorts the keys, so equal ones form a run whose length is
 * the stored count. Count packs its question with the same Key and follows the same probe path, so
 * the key layout and the hash must stay alike on both sides.
 */
#include "tools/levels/PatternIndex.h"

#include <algorithm>

namespace game {
namespace {

constexpr const char* kTwoLetterCards[] = {"QU", "ER", "TH", "ED", "SH"};

// Every way the word splits into 3 to 6 cards.
void Splits(std::string_view word, std::size_t at, std::array<int, PatternIndex::kMaxCards>& cards, int n,
            const std::function<void(int, const std::array<int, PatternIndex::kMaxCards>&)>& visit) {
  // SHED gives S-H-E-D, SH-E-D and S-H-ED; SH-ED also reaches the end but has only two cards and
  // is dropped.
  if (at == word.size()) {
    if (n >= 3) visit(n, cards);
    return;
  }
  if (n == PatternIndex::kMaxCards) return;
  // A lone Q is never dealt.
  if (word[at] != 'Q') {
    if (auto one = PatternIndex::Symbol(word.substr(at, 1))) {
      cards[static_cast<std::size_t>(n)] = *one;
      Splits(word, at + 1, cards, n + 1, visit);
    }
  }
  if (at + 1 < word.size()) {
    if (auto two = PatternIndex::Symbol(word.substr(at, 2)); two && *two >= 26) {
      cards[static_cast<std::size_t>(n)] = *two;
      Splits(word, at + 2, cards, n + 1, visit);
    }
  }
}

// The members of a list's text: each starts a line with a double quote.
template <typename Visit>
void ForEachWord(const std::string& text, const Dictionary& dictionary, Visit visit) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text[at] == '"') {
      const std::size_t close = text.find('"', at + 1);
      // The closing quote must come before the line's end, or an unclosed quote would pair with
      // one on a later line.
      if (close != std::string::npos && close < end) {
        const std::string_view word(text.data() + at + 1, close - at - 1);
        // Three single letters make the shortest word that fits, six two-letter cards the longest.
        if (word.size() >= 3 && word.size() <= 12 && dictionary.CheckIfWordExist(word)) visit(word);
      }
    }
    at = end + 1;
  }
}

}  // namespace

std::optional<int> PatternIndex::Symbol(std::string_view letters) {
  if (letters.size() == 1 && letters[0] >= 'A' && letters[0] <= 'Z') return letters[0] - 'A';
  for (int i = 0; i < 5; ++i) {
    if (letters == kTwoLetterCards[i]) return 26 + i;
  }
  return std::nullopt;
}

// Bits 0-29 hold five bits per symbol, bits 30-35 flag the known positions and n sits from bit 36.
// The flag tells a known A, symbol 0, from an open position. QU, open, T sets flags 30 and 32,
// with 26 in the lowest five bits and 19 shifted by 10.
std::uint64_t PatternIndex::Key(int n, const std::array<int, kMaxCards>& symbols) {
  std::uint64_t key = static_cast<std::uint64_t>(n) << 36;
  for (int i = 0; i < n; ++i) {
    const int s = symbols[static_cast<std::size_t>(i)];
    if (s == kNoCard) continue;
    key |= std::uint64_t{1} << (30 + i);
    key |= static_cast<std::uint64_t>(s) << (5 * i);
  }
  return key;
}

PatternIndex::PatternIndex(const Dictionary& dictionary) {
  std::vector<std::uint64_t> keys;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const WordListIndex* list = dictionary.List(letter);
    if (!list) continue;
    ForEachWord(list->Text(), dictionary, [&](std::string_view word) {
      std::array<int, kMaxCards> cards{};
      Splits(word, 0, cards, 0, [&](int n, const std::array<int, kMaxCards>& split) {
        // Every subset of known cards but the empty one.
        for (int mask = 1; mask < (1 << n); ++mask) {
          std::array<int, kMaxCards> known;
          known.fill(kNoCard);
          for (int i = 0; i < n; ++i) {
            if (mask & (1 << i)) known[static_cast<std::size_t>(i)] = split[static_cast<std::size_t>(i)];
          }
          keys.push_back(Key(n, known));
        }
      });
    });
  }
  Build(keys);
}

void PatternIndex::Build(const std::vector<std::uint64_t>& keysIn) {
  std::vector<std::uint64_t> keys = keysIn;
  std::sort(keys.begin(), keys.end());
  std::size_t unique = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) unique += (i == 0 || keys[i] != keys[i - 1]) ? 1 : 0;
  // A power of two lets mask_ wrap the probe, and at least half the slots stay empty, so a search
  // for an absent key ends.
  std::size_t size = 16;
  while (size < unique * 2) size <<= 1;
  slots_.assign(size, Slot{});
  mask_ = size - 1;
  used_ = unique;
  for (std::size_t i = 0; i < keys.size();) {
    std::size_t j = i;
    while (j < keys.size() && keys[j] == keys[i]) ++j;
    std::uint64_t at = (keys[i] * 0x9E3779B97F4A7C15ull) >> 20 & mask_;
    while (slots_[at].key != 0) at = (at + 1) & mask_;
    slots_[at] = {keys[i], static_cast<std::uint32_t>(j - i)};
    i = j;
  }
}

std::uint32_t PatternIndex::Count(int n, const std::array<int, kMaxCards>& symbols) const {
  // Since n is at least 3, no key is 0, which is free to mark an empty slot. A fully open row
  // finds nothing, because the constructor skips the empty subset.
  if (n < 3 || n > kMaxCards || slots_.empty()) return 0;
  const std::uint64_t key = Key(n, symbols);
  for (std::uint64_t at = (key * 0x9E3779B97F4A7C15ull) >> 20 & mask_;; at = (at + 1) & mask_) {
    const Slot& slot = slots_[at];
    if (slot.key == key) return slot.count;
    if (slot.key == 0) return 0;
  }
}

}  // namespace game
