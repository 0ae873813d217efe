#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

// Development tool: on creation splits a comma-separated word list into one file per first
// letter, "<letter>List.txt" in the content folder.
class DictionarySplitter : public engine::Behaviour {
 public:
  std::string dictJson;
  std::vector<std::vector<std::string>> wordList;

  void Awake() override;

  // Runs of pieces that share a first character, in order, starting with 'A'.
  static std::vector<std::vector<std::string>> Group(const std::string& text);
};

}  // namespace game
