#pragma once

#include <utility>
#include <vector>

#include "board/RulesRandom.h"

namespace game {

// In-place shuffle of the game's own form: for m from the length down to 2,
// r below m; swap m-1 with r, or with m-2 when r is m-1. Not uniform (the last
// element never stays), and kept that way because decks depend on it.
template <typename T>
void ShuffleAll(std::vector<T>& list, IRandom& random) {
  for (int m = static_cast<int>(list.size()); m >= 2; --m) {
    const int r = random.Range(0, m);
    const int other = (r == m - 1) ? m - 2 : r;
    std::swap(list[static_cast<std::size_t>(m - 1)], list[static_cast<std::size_t>(other)]);
  }
}

}  // namespace game
