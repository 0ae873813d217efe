/*
 * Loads the board tests' word data from disk and shares one dictionary among its callers.
 */
#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "board/words/Dictionary.h"

namespace game::testing_support {

// A file that cannot be opened gives nullopt, an empty one an empty string.
inline std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The small word lists under tests/board/fixtures/words (tests run from the repo root).
inline const Dictionary& FixtureDictionary() {
  // Loaded on the first call only; later calls return the same object.
  static const Dictionary dictionary = [] {
    Dictionary d;
    d.LoadAll(
        [](const std::string& stem) { return ReadFile("tests/board/fixtures/words/" + stem + ".json"); });
    return d;
  }();
  return dictionary;
}

// A missing file counts as an empty list.
inline std::string FixtureBanList() {
  return ReadFile("tests/board/fixtures/words/BanList.txt").value_or("");
}

}  // namespace game::testing_support
