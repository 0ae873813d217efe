/*
 * Cuts a comma-separated word list into runs by first character and writes each run to its own
 * file. Awake does the work once, keeping the runs in wordList; Group only parses and touches no
 * files.
 */
#include "app/extensions/DictionarySplitter.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace game {

std::vector<std::vector<std::string>> DictionarySplitter::Group(const std::string& text) {
  std::vector<std::vector<std::string>> groups;
  std::vector<std::string> current;
  char first = 'A';
  size_t start = 0;
  // The comparison includes the end so that start can step past it: the last piece sets start to
  // size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string piece = text.substr(start, comma - start);
    start = comma + 1;
    if (piece.empty()) continue;  // ",," or a trailing comma: nothing to group
    if (piece[0] == first) {
      current.push_back(piece);
    } else {
      // A list that does not begin with 'A' yields an empty first group: "Bat,Bee,Cat" gives {},
      // {Bat, Bee}, {Cat}. Awake skips empty groups.
      groups.push_back(std::move(current));
      current = {piece};
      first = piece[0];
    }
  }
  groups.push_back(std::move(current));
  return groups;
}

void DictionarySplitter::Awake() {
  wordList = Group(dictJson);
  std::filesystem::path folder = engine::Application::assetsPath;
  for (const auto& group : wordList) {
    if (group.empty()) continue;
    char letter = group.front()[0];
    // The name comes from the data: only a letter may name a file, never a path.
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
      engine::Debug::LogWarning(std::string("DictionarySplitter - skipped a group starting with '") + letter +
                                "'");
      continue;
    }
    std::string joined;
    for (size_t i = 0; i < group.size(); ++i) joined += (i ? "," : "") + group[i];
    std::filesystem::path file = folder / (std::string(1, letter) + "List.txt");
    // Truncation means a later run of the same letter replaces the earlier one, so the list must
    // be sorted by first letter.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << joined;
    if (!out) engine::Debug::LogError("DictionarySplitter - could not write " + file.string());
  }
}

}  // namespace game
