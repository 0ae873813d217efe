#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/turn/IUndo.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace game {

class Dictionary;
class WordDefinitionHelper;

// One found word and the points it scored, bonus included.
struct WordFound {
  std::string word;
  int point = 0;
};

// The level's words: found words, banned words, the fan's words.
class WordManager : public engine::Behaviour, public IUndo {
 public:
  static engine::Ref<WordManager> instance;

  void Awake() override;
  void OnDestroy() override;

  void AddNewWordToList(const std::string& word, int value);
  bool CheckWordsFoundList(const std::string& word) const;
  bool ContainsBanWord(const std::string& word) const;
  // A fan word not found yet when one is left; empty (with a log line) when the list is empty.
  std::string GetSmashWord();
  std::string GetHighestScoredWord() const;
  std::string GetLastWordFound() const;
  int GetWordsFoundCount() const { return static_cast<int>(wordsFound.size()); }
  void PopulateWordListText();
  void Undo() override;
  bool CheckMainList(const std::string& word) const;
  WordDefinitionHelper* GetWordDefinitionHelper() const;
  // Parses the fan words (a JSON array of texts).
  void SetSmashWords(const std::string& jsonText);

  std::vector<WordFound> wordsFound;
  std::string banList;
  std::string wordListText;
  engine::Ref<engine::Text> wordListLabel;
  std::string smashWordFile;
  std::vector<std::string> smashWordList;
  engine::Ref<WordDefinitionHelper> wordDefinitionHelper;
  // Raised after each word is added; the handle removes the listener.
  int AddWordFoundListener(std::function<void()> listener);
  void RemoveWordFoundListener(int handle);
  std::vector<std::pair<int, std::function<void()>>> OnWordFound;

 private:
  int nextListener_ = 1;
};

}  // namespace game
