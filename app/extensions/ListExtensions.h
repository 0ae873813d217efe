#pragma once
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/extensions/ThreadSafeRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

struct ListExtensions {
  // Both shuffles draw from any stream with Range(min, maxExclusive): the calling thread's
  // generator by default, the board's rules stream for a deal.

  // Fisher-Yates: every order equally likely.
  template <class T, class Random>
  static void Shuffle(std::vector<T>& list, Random& random) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
      int k = random.Range(0, n);
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
    }
  }
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    Shuffle(list, ThreadSafeRandom::ThisThreadsRandom());
  }

  // Every step swaps the position from the back with one strictly below it, so no item stays
  // where it was. A draw of the back position itself takes the one just below it, so that one
  // is drawn twice as often. Not uniform, and kept that way: the deck builder deals with it and
  // a seed must deal the same.
  template <class T, class Random>
  static void ShuffleAll(std::vector<T>& list, Random& random) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
      int k = random.Range(0, n);
      if (k == n - 1) k = n - 2;
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
    }
  }
  template <class T>
  static void ShuffleAll(std::vector<T>& list) {
    ShuffleAll(list, ThreadSafeRandom::ThisThreadsRandom());
  }

  template <class T>
  static void SwapElements(std::vector<T>& list, int idx1, int idx2) {
    int n = static_cast<int>(list.size());
    if (idx1 < 0 || idx2 < 0 || idx1 >= n || idx2 >= n) {
      engine::Debug::LogError(
          fmt::format("SwapElements - index {} or {} is outside a list of {}", idx1, idx2, n));
      return;
    }
    std::swap(list[idx1], list[idx2]);
  }

  template <class T>
  static std::string AsSeparatedString(const std::vector<T>* list, char separator) {
    if (!list) return "list is null";
    std::string out;
    for (size_t i = 0; i < list->size(); ++i) {
      if (i > 0) out += separator;
      out += fmt::format("{}", (*list)[i]);
    }
    return out;
  }
  template <class T>
  static std::string AsSeparatedString(const std::vector<T>& list, char separator) {
    return AsSeparatedString(&list, separator);
  }
};

}  // namespace game
